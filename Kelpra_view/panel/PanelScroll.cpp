/*
 * Two event filters adjust size limits as layouts change: one holds a tab widget's minimum width,
 * the other caps the height of a scroll area's content.
 */
#include "PanelScroll.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <algorithm>

// floor_ is read before apply() first raises the minimum, so the width can come back down: with a
// floor of 500, a hint of 640 gives 640 and a later one of 450 gives 500.
TabWidthFloor::TabWidthFloor(QTabWidget* tabs)
    : QObject(tabs), tabs_(tabs), floor_(tabs->minimumWidth()) {
    tabs->installEventFilter(this);
    apply();
}

bool TabWidthFloor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabs_ &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        apply();
    return false;
}

void TabWidthFloor::apply() {
    const int width = std::max(floor_, tabs_->minimumSizeHint().width());
    if (tabs_->minimumWidth() != width) tabs_->setMinimumWidth(width);
}

NoOuterVerticalScroll::NoOuterVerticalScroll(QScrollArea* area) : QObject(area), area_(area) {
    area->viewport()->installEventFilter(this);
    area->widget()->installEventFilter(this);
    apply();
}

bool NoOuterVerticalScroll::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) apply();
    return false;
}

void NoOuterVerticalScroll::apply() {
    QWidget* content = area_->widget();
    const QLayout* layout = content->layout();
    const int least = layout ? layout->totalMinimumSize().height() : 0;
    // With a least height of 500, a view of 700 caps the content at 700; a view of 400 caps it at
    // 500, taller than the view.
    const int cap = std::max(area_->viewport()->height(), least);
    if (content->maximumHeight() != cap) content->setMaximumHeight(cap);
}
