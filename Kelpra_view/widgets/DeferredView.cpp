/*
 * Merges repeated changes into one queued refresh, which runs only if the view is still stale and
 * visible by then.
 */
#include "DeferredView.h"

#include <QEvent>

DeferredView::DeferredView(QWidget* parent) : QWidget(parent) {}

void DeferredView::mark_stale() {
    stale_ = true;
    if (isVisible()) schedule();
}

void DeferredView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) schedule();
}

void DeferredView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        follow_theme();
    }
}

void DeferredView::schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the check, so that a view hidden in the meantime can be scheduled
            // again by its next showEvent.
            scheduled_ = false;
            if (!stale_ || !isVisible()) return;
            stale_ = false;
            refresh();
        },
        Qt::QueuedConnection);
}
