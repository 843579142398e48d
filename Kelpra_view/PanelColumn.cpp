/*
 * Pins a scroll area to one width: that of its content, its vertical scroll bar and its frame. The
 * width is worked out at construction and again when a layout, style or show event reaches the
 * scroll area or its content.
 */
#include "PanelColumn.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

// The content must already be set in `column`: the filter goes on the widget found here.
PanelColumn::PanelColumn(QScrollArea* column) : QObject(column), column_(column) {
    column->installEventFilter(this);
    if (QWidget* content = column->widget()) content->installEventFilter(this);
    apply();
}

bool PanelColumn::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::StyleChange:
        case QEvent::Show:
            apply();
            break;
        default:
            break;
    }
    return false;
}

void PanelColumn::apply() {
    const QWidget* content = column_->widget();
    if (!content) return;
    const int frame = 2 * column_->frameWidth();
    // For example, a content hint of 300, a bar of 14 and a frame of 1 give 300 + 14 + 2 = 316.
    const int width = content->minimumSizeHint().width() +
                      column_->verticalScrollBar()->sizeHint().width() + frame;
    if (column_->minimumWidth() != width) column_->setMinimumWidth(width);
    if (column_->maximumWidth() != width) column_->setMaximumWidth(width);
}
