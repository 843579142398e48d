#pragma once

#include "ADCP/Evaluation/Tradeoffs.h"
#include "DeferredView.h"

namespace QtCharts {
class QChart;
class QChartView;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;
}  // namespace QtCharts

// Three plots of what a tab's figures would be at other choices: batteries and velocity
// standard deviation against the ensemble interval and against the pings per ensemble, and
// the data volume against the ensemble interval, each with the tab's choice marked.
//
// The tab hands it its calculator inputs at every recalculation. The curves are computed
// only while the view is shown, after the recalculation has finished (from the event loop).
class TradeoffView : public DeferredView {
    Q_OBJECT

public:
    explicit TradeoffView(QWidget* parent = nullptr);

    // Stores the inputs; the curves follow once the view is shown and the event loop runs.
    void set_inputs(const kelpra::TradeoffInputs& inputs);
    const kelpra::TradeoffInputs& inputs() const { return inputs_; }

    // The curves as last drawn; empty until the view was first shown.
    const kelpra::TradeoffCurve& by_interval() const { return by_interval_; }
    const kelpra::TradeoffCurve& by_pings() const { return by_pings_; }

protected:
    void refresh() override;
    void follow_theme() override;

private:
    // One chart: up to two figures on a logarithmic setting axis, each with its marker.
    struct Plot {
        QtCharts::QChartView* view = nullptr;
        QtCharts::QChart* chart = nullptr;
        QtCharts::QLogValueAxis* x = nullptr;
        QtCharts::QValueAxis* y_left = nullptr;
        QtCharts::QValueAxis* y_right = nullptr;  // none for a single figure
        QtCharts::QLineSeries* left = nullptr;
        QtCharts::QScatterSeries* left_mark = nullptr;
        QtCharts::QLineSeries* right = nullptr;
        QtCharts::QScatterSeries* right_mark = nullptr;
    };

    void build();
    Plot make_plot(const QString& title, const QString& x_title, bool two_figures);

    kelpra::TradeoffInputs inputs_;
    kelpra::TradeoffCurve by_interval_;
    kelpra::TradeoffCurve by_pings_;
    bool built_ = false;
    Plot interval_plot_;
    Plot pings_plot_;
    Plot data_plot_;
};
