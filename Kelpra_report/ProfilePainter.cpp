#include "ProfilePainter.h"

#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ReportText.h"

using kelpra::ProfileCell;
using kelpra::ProfileGeometry;
using kelpra::ProfileLabel;
using kelpra::ProfileMark;

namespace {

// Colours that read on the light and on the dark background alike.
const QColor kBin(58, 143, 217);
const QColor kUnreachable(230, 110, 60);
const QColor kProfileRange(60, 179, 113);
const QColor kBottomTrack(192, 138, 62);
const QColor kSideLobe(200, 80, 160);

// The colour of what a label names.
QColor mark_colour(ProfileMark mark, const QColor& ink) {
    switch (mark) {
        case ProfileMark::clean: return kSideLobe;
        case ProfileMark::profile: return kProfileRange;
        case ProfileMark::bottom_track: return kBottomTrack;
        case ProfileMark::unreachable: return kUnreachable;
        default: return ink;
    }
}

}  // namespace

void draw_profile(QPainter& painter, const QRectF& area, const ProfileGeometry& g,
                  const QPalette& palette) {
    const QFontMetricsF fm(painter.font(), painter.device());
    // Lengths scale with the font, so a printed page gets the proportions of the screen.
    const double u = std::max(1.0, fm.height() / 16);
    const QColor ink = palette.color(QPalette::WindowText);
    double label_w = 0;
    for (const std::string& t : g.tick_texts) label_w = std::max(label_w, fm.horizontalAdvance(qs(t)));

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
    for (std::size_t i = 0; i < g.ticks_m.size(); ++i) {
        const double y = y_of(g.ticks_m[i]);
        painter.drawLine(QPointF(plot.left() - 4 * u, y), QPointF(plot.left(), y));
        if (y - last_label < fm.height()) continue;  // no room at this size
        const QString text = qs(g.tick_texts[i]);
        painter.drawText(QPointF(plot.left() - 6 * u - fm.horizontalAdvance(text),
                                 y + (fm.ascent() - fm.descent()) / 2),
                         text);
        last_label = y;
    }

    // The water column: a narrow band beside the axis, the labels to its right. It runs from
    // the transducer to the boundary, or to the end of the axis where the boundary is unknown.
    // The column gives way to the longest label, down to a narrow band, so that labels are
    // cut only where even that leaves them no room.
    const std::vector<ProfileLabel> labels = profile_labels(g, fm.height() / plot.height() * span);
    double longest = 0;
    for (const ProfileLabel& l : labels) longest = std::max(longest, fm.horizontalAdvance(qs(l.text)));
    const double column_w =
        std::clamp(std::min(plot.width() * 0.35, plot.width() - 22 * u - longest), 12 * u, 90 * u);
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
        if (cell.beyond_boundary || cell.beyond_obstacle) {
            // Past the surface or seabed there is no water to measure; from an obstacle on the
            // echoes are its own.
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

    // The lines the labels name; the labels' texts and places come from the core.
    const auto line = [&](const std::optional<double>& depth, const QColor& colour,
                          Qt::PenStyle style) {
        if (!depth) return;
        const double y = y_of(*depth);
        painter.setPen(QPen(colour, 2 * u, style));
        painter.drawLine(QPointF(column.left() - 3 * u, y), QPointF(column.right() + 6 * u, y));
    };
    if (g.boundary_m) {
        line(g.boundary_m, ink, Qt::SolidLine);
        if (g.clean_end_m && *g.clean_end_m != *g.boundary_m) {
            line(g.clean_end_m, kSideLobe, Qt::DotLine);
        }
    }
    line(g.configured_end_m, ink, Qt::SolidLine);
    line(g.wp_range_end_m, kProfileRange, Qt::DashLine);
    line(g.bt_range_end_m, kBottomTrack, Qt::SolidLine);
    line(g.obstacle_m, ink, Qt::DashDotLine);

    const double x = column.right() + 14 * u;
    for (const ProfileLabel& l : labels) {
        const QColor colour = mark_colour(l.mark, ink);
        const QColor pen = colour == ink ? ink : colour.lighter(ink.lightness() > 128 ? 120 : 90);
        const double y = y_of(l.at_m);
        const double line_y = y_of(l.line_m);
        // A label moved off its line is joined to it.
        painter.setPen(QPen(pen, u));
        if (std::abs(y - line_y) > u) {
            painter.drawLine(QPointF(column.right() + 6 * u, line_y), QPointF(x - 2 * u, y));
        }
        const QString text = fm.elidedText(qs(l.text), Qt::ElideRight, area.right() - x);
        painter.drawText(QPointF(x, y + (fm.ascent() - fm.descent()) / 2), text);
    }
    painter.restore();
}
