/*
 * Fills the segments from left to right, each as wide as its share of their sum, worked out anew
 * on every paint. When nothing counts, only the outline is drawn.
 */
#include "StackedBar.h"

#include <QPainter>
#include <cmath>

namespace {

// A single NaN or infinity would otherwise spoil the total and with it every width.
double counted(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

}  // namespace

StackedBar::StackedBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StackedBar::set_segments(std::vector<Segment> segments) {
    segments_ = std::move(segments);
    update();
}

QSize StackedBar::sizeHint() const { return {200, 12}; }

QSize StackedBar::minimumSizeHint() const { return {40, 12}; }

void StackedBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    double total = 0;
    for (const Segment& s : segments_) total += counted(s.value);
    if (total > 0) {
        double x = area.left();
        for (const Segment& s : segments_) {
            // Over a width of 200, the values 1, -2 and 3 take 50, 0 and 150.
            const double w = area.width() * counted(s.value) / total;
            if (w > 0) p.fillRect(QRectF(x, area.top(), w, area.height()), s.color);
            x += w;
        }
    }
    // The outline comes last, so that the fills do not cover it.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(area);
}
