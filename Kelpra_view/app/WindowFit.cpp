/*
 * Compares the wanted size with the room left inside the frame.
 */
#include "WindowFit.h"

QRect fit_window(QSize wanted, QRect available, QMargins frame) {
    const QSize room = available.marginsRemoved(frame).size();
    if (room.width() >= wanted.width() && room.height() >= wanted.height()) return {};
    // Each side shrinks alone: 800x600 in 1000x500 of room gives 800x500.
    const QSize fitted = wanted.boundedTo(room.expandedTo(QSize(1, 1)));
    return QRect(available.topLeft() + QPoint(frame.left(), frame.top()), fitted);
}
