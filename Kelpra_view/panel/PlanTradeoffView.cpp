/*
 * Draws two charts with logarithmic axes against the ensemble interval, batteries needed and days
 * the card lasts, each with its limit and the chosen interval. set_plan_source() and
 * plan_changed() mark the view stale; refresh() fetches the plan from source_, builds the charts
 * the first time, computes tradeoff_ and has show_plot() fill each chart. Both charts read that
 * one tradeoff_, so it has to be set before show_plot() runs. follow_theme() colours the charts
 * and does nothing until they are built.
 */
#include "PlanTradeoffView.h"

#include <QHBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <cmath>

#include "ADCP/Evaluation/Tradeoffs.h"
#include "EngineMessages.h"

using kelpra::decade_span;
using kelpra::interval_samples;
using kelpra::Plan;
using kelpra::plan_tradeoff;
using kelpra::PlanTradeoffPoint;
using kelpra::PredictorMessages;

using namespace QtCharts;

namespace {

// A logarithmic axis has no place for zero or negative values, so these are left out along with
// infinities and NaN.
bool drawable(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

PlanTradeoffView::PlanTradeoffView(QWidget* parent) : DeferredView(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setMinimumHeight(240);
}

void PlanTradeoffView::set_plan_source(std::function<Plan()> source) {
    source_ = std::move(source);
    mark_stale();
}

void PlanTradeoffView::plan_changed() { mark_stale(); }

void PlanTradeoffView::refresh() {
    if (!source_) return;
    // Comes before the setName calls below, as make_plot() creates the series they use.
    if (!built_) build();
    const Plan plan = source_();
    PredictorMessages messages;
    tradeoff_ = plan_tradeoff(plan, interval_samples(plan.panel.cei_s), &messages);
    print_engine_messages(messages);
    batteries_.limit->setName(tradeoff_.packs_fitted == 1
                                  ? tr("1 pack fitted")
                                  : tr("%1 packs fitted").arg(tradeoff_.packs_fitted));
    card_.limit->setName(tradeoff_.duration_days == 1
                             ? tr("1 day planned")
                             : tr("%1 days planned").arg(tradeoff_.duration_days));
    show_plot(
        batteries_, [](const PlanTradeoffPoint& p) { return p.batteries_needed; },
        tradeoff_.packs_fitted);
    show_plot(
        card_, [](const PlanTradeoffPoint& p) { return p.card_days; }, tradeoff_.duration_days);
}

void PlanTradeoffView::show_plot(Plot& plot,
                                 const std::function<double(const PlanTradeoffPoint&)>& figure,
                                 double limit) {
    QVector<QPointF> points;
    // The limit starts the list, so that its line takes part in the y range even when no point
    // comes near it.
    std::vector<double> xs, ys{limit};
    for (const PlanTradeoffPoint& p : tradeoff_.points) {
        // The interval counts towards the x range even where its figure can't be drawn, so both
        // charts get the same x axis and can be compared side by side.
        xs.push_back(p.interval_s);
        if (!drawable(p.interval_s) || !drawable(figure(p))) continue;
        points.append({p.interval_s, figure(p)});
        ys.push_back(figure(p));
    }
    const PlanTradeoffPoint& now = tradeoff_.current;
    xs.push_back(now.interval_s);
    ys.push_back(figure(now));
    const auto [xa, xb] = decade_span(xs);
    const auto [ya, yb] = decade_span(ys);
    // decade_span() gives exponents of ten: 1 and 3 make an axis from 10 to 1000.
    const double x0 = std::pow(10.0, xa), x1 = std::pow(10.0, xb);
    const double y0 = std::pow(10.0, ya), y1 = std::pow(10.0, yb);
    plot.x->setRange(x0, x1);
    plot.y->setRange(y0, y1);
    plot.curve->replace(points);
    // Cleared before the check, so that a limit that can't be drawn leaves no line from the
    // previous plan; the chosen interval and the mark below work the same way.
    plot.limit->clear();
    if (drawable(limit)) plot.limit->append({QPointF(x0, limit), QPointF(x1, limit)});
    plot.chosen->clear();
    plot.mark->clear();
    if (drawable(now.interval_s)) {
        plot.chosen->append({QPointF(now.interval_s, y0), QPointF(now.interval_s, y1)});
        if (drawable(figure(now))) plot.mark->append(now.interval_s, figure(now));
    }
}

PlanTradeoffView::Plot PlanTradeoffView::make_plot(const QString& title, const QString& unit,
                                                   const QString& limit_name) {
    Plot p;
    p.chart = new QChart;
    p.chart->setTitle(title);
    p.chart->legend()->setAlignment(Qt::AlignBottom);
    p.chart->setMargins(QMargins(2, 2, 2, 2));
    const auto axis = [&](Qt::Alignment side, const QString& name) {
        auto* a = new QLogValueAxis;
        a->setTitleText(name);
        a->setLabelFormat("%g");
        a->setBase(10);
        p.chart->addAxis(a, side);
        return a;
    };
    p.x = axis(Qt::AlignBottom, tr("Ensemble interval (s)"));
    // The plot's title names the figure; the axis gives its unit, short enough to stand whole
    // beside a low plot.
    p.y = axis(Qt::AlignLeft, unit);
    p.curve = new QLineSeries;
    p.curve->setName(title);
    p.limit = new QLineSeries;
    p.limit->setName(limit_name);
    p.chosen = new QLineSeries;
    p.chosen->setName(tr("Chosen interval"));
    p.mark = new QScatterSeries;
    p.mark->setMarkerSize(9);
    // A series must be in the chart before attachAxis() can link it to the chart's axes. The casts
    // give the list one element type.
    for (QXYSeries* s : {static_cast<QXYSeries*>(p.curve), static_cast<QXYSeries*>(p.limit),
                         static_cast<QXYSeries*>(p.chosen), static_cast<QXYSeries*>(p.mark)}) {
        p.chart->addSeries(s);
        s->attachAxis(p.x);
        s->attachAxis(p.y);
    }
    // The view owns the chart, which owns its series and axes, so the pointers kept in Plot last
    // as long as the view does.
    auto* view = new QChartView(p.chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(180, 220);
    layout()->addWidget(view);
    return p;
}

void PlanTradeoffView::build() {
    batteries_ = make_plot(tr("Batteries needed"), tr("batteries"), tr("Packs fitted"));
    card_ = make_plot(tr("Days the card lasts"), tr("days"), tr("Days planned"));
    // Set before follow_theme(), which returns at once while built_ is false.
    built_ = true;
    follow_theme();
}

void PlanTradeoffView::follow_theme() {
    if (!built_) return;
    // A window colour of grey 32 counts as dark, one of grey 240 as light.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const auto theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    for (Plot* p : {&batteries_, &card_}) {
        // setTheme() overwrites the pens and colours of the series, so it comes first and the
        // settings below are applied again on each call. The mark copies the curve's colour, which
        // is right only once the theme has set it.
        if (p->chart->theme() != theme) p->chart->setTheme(theme);
        // The limit dashed in red, the chosen interval dotted in the text colour, the mark in
        // the colour of its curve and out of the legend.
        p->limit->setPen(QPen(QColor(214, 69, 65), 2, Qt::DashLine));
        p->chosen->setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p->mark->setColor(p->curve->color());
        p->mark->setBorderColor(p->curve->color());
        // The title names the curve; the legend keeps room for the limit and the choice.
        for (QXYSeries* s : {static_cast<QXYSeries*>(p->mark), static_cast<QXYSeries*>(p->curve)}) {
            for (QLegendMarker* m : p->chart->legend()->markers(s)) m->setVisible(false);
        }
    }
}
