/*
 * Draws two log-log plots side by side, both against the ensemble interval, with one routine that
 * is given a Panel for what differs between them. The routine first finds the decades that the
 * points, the chosen interval and the limit cover, then draws the frame, grid and labels. After
 * that it clips to the plot and adds the limit line, the curve and the mark of the chosen
 * interval. Values that have no logarithm are left out. Sizes follow the painter's font, so the
 * font must be set before the call.
 */
#include "PlanTradeoffPainter.h"

#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "ADCP/NumberText.h"
#include "ReportText.h"

using kelpra::decade_span;
using kelpra::number_text;
using kelpra::PlanTradeoff;
using kelpra::PlanTradeoffPoint;

namespace {

const QColor kLimit(214, 69, 65);  // what is fitted or planned

using Figure = std::function<double(const PlanTradeoffPoint&)>;

// Zero, negative and non-finite values have no place on a logarithmic axis.
bool drawable(double v) { return std::isfinite(v) && v > 0; }

QString decade_text(int exponent) {
    // Gives number_text() as many decimals as the power needs: exponent -2 passes 0.01 with 2,
    // exponent 3 passes 1000 with 0.
    return qs(number_text(std::pow(10.0, exponent), std::max(0, -exponent)));
}

// The limit is drawn as a line across the plot in the units of the figure, and limit_text is its
// label.
struct Panel {
    QString title;
    QString limit_text;
    double limit;
    Figure figure;
    QString none_text;  // when there is no value to draw
};

// One log-log plot: the figure along the intervals, its limit as a line, the chosen interval.
void draw_panel(QPainter& painter, const QRectF& area, const PlanTradeoff& t, const Panel& p,
                const QPalette& palette) {
    const QFontMetricsF fm(painter.font(), painter.device());
    // The unit for line widths and margins: 1 at a font height of 16 or less, 5 at a height of 80
    // on a printer.
    const double u = std::max(1.0, fm.height() / 16);
    const QColor ink = palette.color(QPalette::WindowText);
    const QColor curve = palette.color(QPalette::Highlight);

    painter.setPen(QPen(ink, u));
    painter.drawText(QPointF(area.left(), area.top() + fm.ascent()), p.title);

    std::vector<double> xs, ys;
    for (const PlanTradeoffPoint& pt : t.points) {
        xs.push_back(pt.interval_s);
        ys.push_back(p.figure(pt));
    }
    // The chosen interval and the limit count towards the ranges too, so that they fall inside the
    // plot even when they lie outside the curve.
    xs.push_back(t.current.interval_s);
    ys.push_back(p.figure(t.current));
    ys.push_back(p.limit);
    const auto [xa, xb] = decade_span(xs);
    const auto [ya, yb] = decade_span(ys);

    double label_w = 0;
    for (int e = ya; e <= yb; ++e)
        label_w = std::max(label_w, fm.horizontalAdvance(decade_text(e)));
    const QRectF plot =
        area.adjusted(label_w + 8 * u, 1.5 * fm.height(), -4 * u, -2.5 * fm.height());
    if (plot.width() < 20 * u || plot.height() < 20 * u) return;
    // With exponents 1 to 3, an interval of 100 lies at (2 - 1) / 2, halfway across. The two
    // exponents must differ, as this divides by their distance. y_of() measures up from the bottom
    // because y grows downwards on the device.
    const auto x_of = [&](double x) {
        return plot.left() + (std::log10(x) - xa) / (xb - xa) * plot.width();
    };
    const auto y_of = [&](double y) {
        return plot.bottom() - (std::log10(y) - ya) / (yb - ya) * plot.height();
    };

    // Axes with a tick and a label at every decade.
    painter.drawRect(plot);
    QColor grid = ink;
    grid.setAlpha(50);
    // Far to the left, so that the first label is not held back.
    double last_right = -1e9;
    for (int e = xa; e <= xb; ++e) {
        const double x = x_of(std::pow(10.0, e));
        painter.setPen(QPen(grid, u / 2));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(QPen(ink, u));
        const QString text = decade_text(e);
        const double left = x - fm.horizontalAdvance(text) / 2;
        // Skips the label alone; the grid line of this decade is already drawn.
        if (left < last_right + fm.height() / 2) continue;  // no room at this size
        painter.drawText(QPointF(left, plot.bottom() + fm.height()), text);
        last_right = left + fm.horizontalAdvance(text);
    }
    for (int e = ya; e <= yb; ++e) {
        const double y = y_of(std::pow(10.0, e));
        painter.setPen(QPen(grid, u / 2));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(QPen(ink, u));
        const QString text = decade_text(e);
        // Right-aligned against the axis, with the baseline lowered so that the text is centred on
        // its grid line.
        painter.drawText(QPointF(plot.left() - 4 * u - fm.horizontalAdvance(text),
                                 y + (fm.ascent() - fm.descent()) / 2),
                         text);
    }
    const QString x_title = QObject::tr("Ensemble interval (s)");
    painter.drawText(QPointF(plot.center().x() - fm.horizontalAdvance(x_title) / 2,
                             plot.bottom() + 2.2 * fm.height()),
                     x_title);

    painter.save();
    // Keeps the curve, the mark and the labels below out of the margins. The axis labels lie
    // outside the plot, so they have to be drawn before this.
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    if (drawable(p.limit)) {
        const double y = y_of(p.limit);
        painter.setPen(QPen(kLimit, 1.5 * u, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kLimit);
        const double above = y - fm.descent() - u;
        painter.drawText(QPointF(plot.left() + 4 * u,
                                 above - fm.ascent() > plot.top() ? above : y + fm.ascent() + u),
                         p.limit_text);
    }
    QPainterPath path;
    bool started = false;
    for (const PlanTradeoffPoint& pt : t.points) {
        const double v = p.figure(pt);
        // A point left out does not break the curve: its neighbours are joined by a straight line.
        if (!drawable(v) || !drawable(pt.interval_s)) continue;
        const QPointF at(x_of(pt.interval_s), y_of(v));
        started ? path.lineTo(at) : path.moveTo(at);
        started = true;
    }
    painter.setPen(QPen(curve, 2 * u));
    // drawPath() also fills with the current brush, which would colour the area under the curve.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    if (drawable(t.current.interval_s)) {
        const double x = x_of(t.current.interval_s);
        painter.setPen(QPen(ink, u, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const double v = p.figure(t.current);
        if (drawable(v)) {
            painter.setPen(QPen(ink, u));
            painter.setBrush(curve);
            painter.drawEllipse(QPointF(x, y_of(v)), 3.5 * u, 3.5 * u);
        }
        painter.setPen(ink);
        const QString chosen =
            QObject::tr("chosen %1 s").arg(qs(number_text(t.current.interval_s)));
        const double w = fm.horizontalAdvance(chosen);
        // The label moves to the left of the line when it would pass the right edge. With the edge
        // at 200, x = 180, u = 1 and a text 40 wide, it would end at 223, so it starts at 137.
        const double tx = x + 3 * u + w <= plot.right() ? x + 3 * u : x - 3 * u - w;
        painter.drawText(QPointF(tx, plot.top() + fm.ascent() + u), chosen);
    }
    // Shown when neither the curve nor the chosen interval has a value to draw; the limit line may
    // still be there.
    if (!started && !drawable(p.figure(t.current))) {
        painter.setPen(ink);
        painter.drawText(plot, Qt::AlignCenter, p.none_text);
    }
    painter.restore();
}

}  // namespace

void draw_plan_tradeoff(QPainter& painter, const QRectF& area, const PlanTradeoff& t,
                        const QPalette& palette) {
    const QFontMetricsF fm(painter.font(), painter.device());
    const double gap = fm.height() * 2;
    // An area 420 wide with a font height of 10 gives a gap of 20 and two panels of 200.
    const double w = (area.width() - gap) / 2;
    // draw_panel() leaves its pen changed, also when it returns early for lack of room, so the
    // caller's state is kept here.
    painter.save();
    draw_panel(painter, QRectF(area.left(), area.top(), w, area.height()), t,
               {QObject::tr("Batteries needed"),
                t.packs_fitted == 1 ? QObject::tr("1 pack fitted")
                                    : QObject::tr("%1 packs fitted").arg(t.packs_fitted),
                static_cast<double>(t.packs_fitted),
                [](const PlanTradeoffPoint& p) { return p.batteries_needed; },
                QObject::tr("No energy used")},
               palette);
    draw_panel(
        painter, QRectF(area.left() + w + gap, area.top(), w, area.height()), t,
        {QObject::tr("Days the card lasts"),
         t.duration_days == 1 ? QObject::tr("1 day planned")
                              : QObject::tr("%1 days planned").arg(t.duration_days),
         static_cast<double>(t.duration_days),
         [](const PlanTradeoffPoint& p) { return p.card_days; }, QObject::tr("Nothing recorded")},
        palette);
    painter.restore();
}
