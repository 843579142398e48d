/*
 * Sets a scroll area's width and its parts' least heights in apply(), once on construction and
 * again at each layout request, style change or show that the event filter sees. The content has
 * to be in the scroll area before construction, or its events aren't watched.
 */
#include "PanelColumn.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

PanelColumn::PanelColumn(QScrollArea* column) : QObject(column), column_(column) {
    column->installEventFilter(this);
    if (QWidget* content = column->widget()) {
        content->installEventFilter(this);
        for (QWidget* part : parts(content)) part->installEventFilter(this);
    }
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

QList<QWidget*> PanelColumn::parts(const QWidget* content) {
    return content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void PanelColumn::apply() {
    QWidget* content = column_->widget();
    if (!content) return;
    // The form's floor under the column's height stays; what is added to the column makes it
    // taller, so it scrolls instead of squeezing its groups.
    for (QWidget* part : parts(content)) {
        const QLayout* layout = part->layout();
        if (!layout) continue;
        const int need = layout->minimumSize().height();
        if (part->minimumHeight() < need) part->setMinimumHeight(need);
    }
    const int frame = 2 * column_->frameWidth();
    // The scroll bar's width is counted whether or not the bar shows: a content of 300, a bar of
    // 16 and a frame of 1 give 300 + 16 + 2 = 318.
    const int width = content->minimumSizeHint().width() +
                      column_->verticalScrollBar()->sizeHint().width() + frame;
    // A new size limit causes another layout request, which can lead back here; the comparison
    // ends that loop.
    if (column_->minimumWidth() != width) column_->setMinimumWidth(width);
    if (column_->maximumWidth() != width) column_->setMaximumWidth(width);
}
