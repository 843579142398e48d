#pragma once

#include <functional>

#include "ADCP/Evaluation/PlanTradeoffs.h"
#include "ADCP/Plan/Plan.h"
#include "DeferredView.h"

namespace QtCharts {
class QChart;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
}  // namespace QtCharts

// Two plots of the whole plan against the ensemble interval: the batteries needed with the
// packs fitted as a line, and the days the card lasts with the deployment duration as a
// line, each with the chosen interval marked.
//
// It asks its plan source for the plan only while it is shown, after the recalculation that
// made it stale has finished (from the event loop).
class PlanTradeoffView : public DeferredView {
    Q_OBJECT

public:
    explicit PlanTradeoffView(QWidget* parent = nullptr);

    // Where the plan comes from; the view holds no plan of its own.
    void set_plan_source(std::function<kelpra::Plan()> source);
    // The plan has changed; the plots follow once the view is shown and the event loop runs.
    void plan_changed();

    // The figures as last drawn; empty until the view was first shown.
    const kelpra::PlanTradeoff& tradeoff() const { return tradeoff_; }

protected:
    void refresh() override;
    void follow_theme() override;

private:
    struct Plot {
        QtCharts::QChart* chart = nullptr;
        QtCharts::QLogValueAxis* x = nullptr;
        QtCharts::QLogValueAxis* y = nullptr;
        QtCharts::QLineSeries* curve = nullptr;
        QtCharts::QLineSeries* limit = nullptr;
        QtCharts::QLineSeries* chosen = nullptr;
        QtCharts::QScatterSeries* mark = nullptr;
    };

    void build();
    Plot make_plot(const QString& title, const QString& unit, const QString& limit_name);
    void show_plot(Plot& plot,
                   const std::function<double(const kelpra::PlanTradeoffPoint&)>& figure,
                   double limit);

    std::function<kelpra::Plan()> source_;
    kelpra::PlanTradeoff tradeoff_;
    bool built_ = false;
    Plot batteries_;
    Plot card_;
};
