#include "ProfilePainter.h"

#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ADCP/NumberText.h"
#include "ReportText.h"

using kelpra::number_text;
using kelpra::ProfileCell;
using kelpra::ProfileGeometry;

namespace {

// Colours that read on the light and on the dark background alike.
const QColor kBin(58, 143, 217);
const QColor kUnreachable(230, 110, 60);
const QColor kProfileRange(60, 179, 113);
const QColor kBottomTrack(192, 138, 62);
const QColor kSideLobe(200, 80, 160);

// Decimals of the tick labels: enough to tell two ticks apart.
int tick_decimals(double step_m) {
    return step_m >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step_m) - 1e-9));
}

// A label beside the column at a depth; labels are pushed apart so they never overlap.
struct SideLabel {
    double y;
    QString text;
    QColor colour;
};

}  // namespace

void draw_profile(QPainter& painter, const QRectF& area, const ProfileGeometry& g,
                  const QPalette& palette) {
    const QFontMetricsF fm(painter.font(), painter.device());
    // Lengths scale with the font, so a printed page gets the proportions of the screen.
    const double u = std::max(1.0, fm.height() / 16);
    const QColor ink = palette.color(QPalette::WindowText);
    const int decimals = tick_decimals(g.tick_step_m);
    double label_w = 0;
    for (double t : g.ticks_m) {
        label_w = std::max(label_w, fm.horizontalAdvance(qs(number_text(t, decimals))));
    }

    const double pad = fm.height() / 2 + u;
    const QRectF plot = area.adjusted(label_w + 8 * u, pad + fm.height(), -u, -pad);
    if (plot.width() < 8 * u || plot.height() < 8 * u) return;
    const double span = std::max(g.axis_bottom_m - g.axis_top_m, 1e-9);
    const auto y_of = [&](double depth) {
        return plot.top() + (depth - g.axis_top_m) / span * plot.height();
    };

    painter.save();
    painter.setPen(QPen(ink, u));
    painter.drawText(QPointF(area.left(), area.top() + fm.ascent()), QObject::tr("Depth (m)"));

    // The axis with its ticks.
    painter.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    double last_label = -1e9;
    for (double t : g.ticks_m) {
        const double y = y_of(t);
        painter.drawLine(QPointF(plot.left() - 4 * u, y), QPointF(plot.left(), y));
        if (y - last_label < fm.height()) continue;  // no room at this size
        const QString text = qs(number_text(t, decimals));
        painter.drawText(QPointF(plot.left() - 6 * u - fm.horizontalAdvance(text),
                                 y + (fm.ascent() - fm.descent()) / 2),
                         text);
        last_label = y;
    }

    // The water column: a narrow band beside the axis, the labels to its right. It runs from
    // the transducer to the boundary, or to the end of the axis where the boundary is unknown.
    const double column_w = std::clamp(plot.width() * 0.35, 12 * u, 90 * u);
    const double ty = y_of(g.transducer_m);
    const double water_end = g.boundary_m   ? y_of(*g.boundary_m)
                             : g.looking_up ? plot.top()
                                            : plot.bottom();
    const QRectF column(plot.left() + 6 * u, std::min(ty, water_end), column_w,
                        std::abs(water_end - ty));
    QColor water = palette.color(QPalette::Highlight);
    water.setAlpha(28);
    painter.fillRect(column, water);

    // Side-lobe echoes from the boundary spoil the water between the clean range and it.
    if (g.boundary_m && g.clean_end_m) {
        const double a = y_of(*g.clean_end_m);
        const double b = y_of(*g.boundary_m);
        QColor zone = kSideLobe;
        zone.setAlpha(70);
        painter.fillRect(QRectF(column.left(), std::min(a, b), column.width(), std::abs(b - a)),
                         QBrush(zone, Qt::Dense4Pattern));
    }

    QColor blank = ink;
    blank.setAlpha(40);
    const double blank_end = y_of(g.blank_end_m);
    painter.fillRect(
        QRectF(column.left(), std::min(ty, blank_end), column.width(), std::abs(blank_end - ty)),
        QBrush(blank, Qt::Dense6Pattern));

    for (const ProfileCell& cell : g.cells) {
        if (cell.beyond_boundary && !(cell.bottom_m > cell.top_m)) continue;  // above the surface
        const QRectF r(column.left(), y_of(cell.top_m), column.width(),
                       std::max(y_of(cell.bottom_m) - y_of(cell.top_m), 0.5 * u));
        if (cell.beyond_boundary) {
            // Past the surface or seabed there is no water to measure.
            QColor past = ink;
            past.setAlpha(110);
            painter.fillRect(r, QBrush(past, Qt::DiagCrossPattern));
            continue;
        }
        QColor fill = cell.reachable ? kBin : kUnreachable;
        fill.setAlpha(cell.reachable ? 150 : 90);
        painter.fillRect(r, cell.reachable ? QBrush(fill) : QBrush(fill, Qt::BDiagPattern));
        if (r.height() >= 4 * u) {  // outlines only where they leave room for the cell
            painter.setPen(QPen(cell.reachable ? kBin.darker(140) : kUnreachable, u,
                                cell.reachable ? Qt::SolidLine : Qt::DashLine));
            painter.drawRect(r.adjusted(u / 2, u / 2, -u / 2, -u / 2));
        }
    }

    // The transducer: a wedge pointing the way it looks, its tip at the ADCP depth.
    const double back = g.looking_up ? 6 * u : -6 * u;
    QPainterPath wedge;
    wedge.moveTo(column.left() - 4 * u, ty + back);
    wedge.lineTo(column.right() + 4 * u, ty + back);
    wedge.lineTo(column.center().x(), ty);
    wedge.closeSubpath();
    painter.fillPath(wedge, ink);

    std::vector<SideLabel> labels;
    labels.push_back({ty, QObject::tr("ADCP %1 m").arg(qs(number_text(g.transducer_m, 2))), ink});
    // A line at `depth`, labelled with its distance from the transducer (by default the
    // distance to that depth; an end drawn at the surface keeps its own length).
    const auto mark = [&](double depth, const QColor& colour, Qt::PenStyle style,
                          const QString& name, std::optional<double> length = std::nullopt) {
        const double y = y_of(depth);
        painter.setPen(QPen(colour, 2 * u, style));
        painter.drawLine(QPointF(column.left() - 3 * u, y), QPointF(column.right() + 6 * u, y));
        const double metres = length.value_or(std::abs(depth - g.transducer_m));
        labels.push_back({y, name.arg(qs(number_text(metres, 2))), colour});
    };
    if (g.boundary_m) {
        mark(*g.boundary_m, ink, Qt::SolidLine,
             g.looking_up ? QObject::tr("Surface %1 m") : QObject::tr("Seabed %1 m"));
        if (g.clean_end_m && *g.clean_end_m != *g.boundary_m) {
            mark(*g.clean_end_m, kSideLobe, Qt::DotLine, QObject::tr("Clean %1 m"));
        }
    }
    if (g.configured_end_m) {
        mark(*g.configured_end_m, ink, Qt::SolidLine, QObject::tr("Configured %1 m"),
             g.configured_m);
    }
    if (g.wp_range_end_m) {
        mark(*g.wp_range_end_m, kProfileRange, Qt::DashLine, QObject::tr("Profile %1 m"),
             g.wp_range_m);
    }
    if (g.bt_range_end_m) {
        mark(*g.bt_range_end_m, kBottomTrack, Qt::SolidLine, QObject::tr("Bottom track %1 m"),
             g.bt_range_m);
    }
    if (g.unreachable_bins > 0) {
        const auto first = std::find_if(g.cells.begin(), g.cells.end(),
                                        [](const ProfileCell& c) { return !c.reachable; });
        const auto mid = [&](const ProfileCell& c) { return y_of((c.top_m + c.bottom_m) / 2); };
        const double y = (mid(*first) + mid(g.cells.back())) / 2;
        labels.push_back({y,
                          g.unreachable_bins == 1
                              ? QObject::tr("1 bin unreachable")
                              : QObject::tr("%1 bins unreachable").arg(g.unreachable_bins),
                          kUnreachable});
    }
    if (g.beyond_boundary_bins > 0 && g.boundary_m) {
        const int n = g.beyond_boundary_bins;
        labels.push_back({y_of(*g.boundary_m),
                          g.looking_up ? (n == 1 ? QObject::tr("1 bin past surface")
                                                 : QObject::tr("%1 bins past surface").arg(n))
                                       : (n == 1 ? QObject::tr("1 bin past seabed")
                                                 : QObject::tr("%1 bins past seabed").arg(n)),
                          ink});
    }

    // Labels in depth order, centred at their depth where there is room, a line apart and
    // inside the area where there is not.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const SideLabel& a, const SideLabel& b) { return a.y < b.y; });
    const double h = fm.height();
    double above = area.top() - h / 2;
    for (SideLabel& l : labels) above = l.y = std::max(l.y, above + h);
    double below = area.bottom() + h / 2;
    for (auto l = labels.rbegin(); l != labels.rend(); ++l)
        below = l->y = std::min(l->y, below - h);
    const double x = column.right() + 10 * u;
    for (const SideLabel& l : labels) {
        painter.setPen(l.colour == ink ? ink : l.colour.lighter(ink.lightness() > 128 ? 120 : 90));
        const QString text = fm.elidedText(l.text, Qt::ElideRight, area.right() - x);
        painter.drawText(QPointF(x, l.y + (fm.ascent() - fm.descent()) / 2), text);
    }
    painter.restore();
}
