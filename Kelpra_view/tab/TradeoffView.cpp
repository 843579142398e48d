/*
 * Draws a tab's figures at other ensemble intervals and ping counts, with the current choice
 * marked on each curve. set_inputs() only stores the inputs and marks the view stale; refresh()
 * later builds the charts if needed, computes both curves and fills the three plots. The data plot
 * reuses the interval curve, so two computations serve three charts. Colours are handled apart
 * from the figures, in follow_theme().
 */
#include "TradeoffView.h"

#include <QHBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>

#include "EngineMessages.h"

using kelpra::interval_samples;
using kelpra::ping_samples;
using kelpra::predictor_json_path;
using kelpra::PredictorMessages;
using kelpra::TradeoffCurve;
using kelpra::TradeoffInputs;
using kelpra::TradeoffPoint;
using kelpra::tradeoffs_by_interval;
using kelpra::tradeoffs_by_pings;

using namespace QtCharts;

namespace {

using Figure = std::function<double(const TradeoffPoint&)>;

// The data unit that keeps the largest amount under 1024 of it, as the labels count.
std::pair<double, QString> data_unit(double max_bytes) {
    const char* units[] = {"bytes", "KB", "MB", "GB", "TB"};
    double scale = 1;
    int u = 0;
    // For 5,000,000 bytes the loop divides twice, giving 4882.8 and then 4.77, and returns a scale
    // of 1,048,576 with "MB". The limit on u keeps larger amounts in TB.
    while (u < 4 && max_bytes / scale >= 1024) {
        scale *= 1024;
        ++u;
    }
    return {scale, units[u]};
}

// Puts the curve's figure into `line` and the current choice into `mark`; the axis reaches
// from 0 to a tenth above the largest value (1 when all are 0).
void show_figure(const TradeoffCurve& c, const Figure& figure, double scale, QLineSeries* line,
                 QScatterSeries* mark, QValueAxis* axis) {
    QVector<QPointF> points;
    double top = 0;
    for (const TradeoffPoint& p : c.points) {
        points.append({p.x, figure(p) / scale});
        top = std::max(top, figure(p) / scale);
    }
    line->replace(points);
    mark->clear();
    const double y = figure(c.current) / scale;
    // A logarithmic axis has no place for a setting of 0 or less, and a figure that is not finite
    // would spoil the range, so in both cases the plot goes without its mark.
    if (c.current.x > 0 && std::isfinite(y)) {
        mark->append(c.current.x, y);
        top = std::max(top, y);
    }
    axis->setRange(0, top > 0 ? top * 1.1 : 1);
    // Round ticks, each written with the decimals its step needs, so that every label is
    // whole ("0.02", never "0.0199" cut to "0....").
    axis->applyNiceNumbers();
    // Read after applyNiceNumbers(), which may change both the range and the tick count. A step of
    // 0.02 has a logarithm of about -1.7, floored to -2, which gives 2 decimals and the format
    // "%.2f"; a step of 50 would give -1 and is clamped to 0.
    const double step = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    const int decimals =
        step > 0 ? std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 6) : 0;
    axis->setLabelFormat(QString("%.%1f").arg(decimals));
}

// Takes the first and last points as the limits, so the points must be in ascending order of x. A
// current choice outside them widens the axis: points from 1 to 100 with a choice of 300 give 1 to
// 300. A curve without points leaves the axis as it was.
void set_x_range(QLogValueAxis* axis, const TradeoffCurve& c) {
    if (c.points.empty()) return;
    double low = c.points.front().x;
    double high = c.points.back().x;
    if (c.current.x > 0) {
        low = std::min(low, c.current.x);
        high = std::max(high, c.current.x);
    }
    axis->setRange(low, high);
}

}  // namespace

TradeoffView::TradeoffView(QWidget* parent) : DeferredView(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout is empty until build() runs, so this height holds the place of the charts.
    setMinimumHeight(240);
}

void TradeoffView::set_inputs(const TradeoffInputs& inputs) {
    inputs_ = inputs;
    mark_stale();
}

void TradeoffView::refresh() {
    // The charts are made at the first refresh, so a view that is never refreshed does not pay for
    // them.
    if (!built_) build();
    PredictorMessages messages;
    by_interval_ = tradeoffs_by_interval(inputs_, interval_samples(inputs_.power.CEI.value_or(0)),
                                         predictor_json_path(), &messages);
    by_pings_ = tradeoffs_by_pings(inputs_, ping_samples(), predictor_json_path(), &messages);
    // Both computations report into the same collection, which is printed once.
    print_engine_messages(messages);

    const Figure batteries = [](const TradeoffPoint& p) { return p.batteries; };
    const Figure std_dev = [](const TradeoffPoint& p) { return p.std_m_s; };
    const Figure data = [](const TradeoffPoint& p) { return p.data_bytes; };

    for (auto [plot, curve] :
         {std::pair{&interval_plot_, &by_interval_}, std::pair{&pings_plot_, &by_pings_}}) {
        show_figure(*curve, batteries, 1, plot->left, plot->left_mark, plot->y_left);
        show_figure(*curve, std_dev, 1, plot->right, plot->right_mark, plot->y_right);
        set_x_range(plot->x, *curve);
    }
    // The current choice counts towards the maximum too, because curve and mark are divided by the
    // same scale. The unit can change with each refresh, so the series name and axis title are
    // written again here.
    double most = by_interval_.current.data_bytes;
    for (const TradeoffPoint& p : by_interval_.points) most = std::max(most, p.data_bytes);
    const auto [scale, unit] = data_unit(most);
    data_plot_.left->setName(tr("Data (%1)").arg(unit));
    data_plot_.y_left->setTitleText(unit);
    show_figure(by_interval_, data, scale, data_plot_.left, data_plot_.left_mark,
                data_plot_.y_left);
    set_x_range(data_plot_.x, by_interval_);
}

TradeoffView::Plot TradeoffView::make_plot(const QString& title, const QString& x_title,
                                           bool two_figures) {
    Plot p;
    p.chart = new QChart;
    p.chart->setTitle(title);
    p.chart->legend()->setAlignment(Qt::AlignBottom);
    p.chart->setMargins(QMargins(2, 2, 2, 2));
    p.x = new QLogValueAxis;
    p.x->setTitleText(x_title);
    p.x->setLabelFormat("%g");
    p.x->setBase(10);
    p.chart->addAxis(p.x, Qt::AlignBottom);

    // Fills the pointers of one side of the plot through references. Line and mark share both
    // axes, which puts the mark at the curve's scale.
    const auto add = [&](QLineSeries*& line, QScatterSeries*& mark, QValueAxis*& axis,
                         Qt::Alignment side) {
        line = new QLineSeries;
        mark = new QScatterSeries;
        mark->setMarkerSize(9);
        axis = new QValueAxis;
        axis->setLabelFormat("%.3g");
        // Series and axes must belong to the chart before they are attached to each other; the
        // chart then owns them, and the pointers in Plot only refer to them.
        p.chart->addSeries(line);
        p.chart->addSeries(mark);
        p.chart->addAxis(axis, side);
        for (QXYSeries* s : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(mark)}) {
            s->attachAxis(p.x);
            s->attachAxis(axis);
        }
    };
    add(p.left, p.left_mark, p.y_left, Qt::AlignLeft);
    // With a single figure the three right-hand pointers stay null, which follow_theme() relies on
    // to skip that side.
    if (two_figures) add(p.right, p.right_mark, p.y_right, Qt::AlignRight);

    p.view = new QChartView(p.chart, this);
    p.view->setRenderHint(QPainter::Antialiasing);
    p.view->setMinimumSize(180, 220);
    layout()->addWidget(p.view);
    return p;
}

void TradeoffView::build() {
    interval_plot_ = make_plot(tr("By ensemble interval"), tr("Ensemble interval (s)"), true);
    pings_plot_ = make_plot(tr("By pings per ensemble"), tr("Pings per ensemble"), true);
    data_plot_ = make_plot(tr("Data by ensemble interval"), tr("Ensemble interval (s)"), false);
    // The data plot is left out because its name and title carry the unit that refresh() picks.
    for (Plot* p : {&interval_plot_, &pings_plot_}) {
        p->left->setName(tr("Batteries"));
        p->right->setName(tr("Std. dev. (m/s)"));
        p->y_left->setTitleText(tr("batteries"));
        p->y_right->setTitleText(tr("m/s"));
    }
    // Set before follow_theme(), which returns at once while the charts are not built.
    built_ = true;
    follow_theme();
}

void TradeoffView::follow_theme() {
    if (!built_) return;
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const auto theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    for (Plot* p : {&interval_plot_, &pings_plot_, &data_plot_}) {
        // Setting a theme restyles the whole chart, so it is done only on a change. The marks
        // below are coloured either way: a new chart may already have the right theme while its
        // marks still have colours of their own.
        if (p->chart->theme() != theme) p->chart->setTheme(theme);
        // The markers take the colour of their curve, which the theme sets, and stay out of
        // the legend.
        const std::pair<QLineSeries*, QScatterSeries*> pairs[] = {{p->left, p->left_mark},
                                                                  {p->right, p->right_mark}};
        for (const auto& [line, mark] : pairs) {
            // The data plot has no right-hand line or mark.
            if (!line) continue;
            mark->setColor(line->color());
            mark->setBorderColor(line->color());
            for (QLegendMarker* m : p->chart->legend()->markers(mark)) m->setVisible(false);
        }
    }
}
