#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <optional>
#include <vector>

#include "ADCP/Evaluation/PlanFit.h"
#include "ADCP/Plan/Plan.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// "Make it fit" beside the verdict: the plan that lasts its deployment by the shortest
// ensemble interval or by the most pings per ensemble, its verdict first and always in view,
// then the preview before and after (interval or pings, packs, card, accuracy), taken with
// one Apply. A third choice mends velocities that would wrap in the water expected: each such
// tab's longest lag that keeps up with it (lag, maximum velocity, accuracy).
//
// The search runs on a worker thread from a copy of the plan, so typing goes on while it
// runs; a plan that changed meanwhile is searched again once the running search ends.
class FitPanel : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Interval, Pings, Lag };

    explicit FitPanel(QWidget* parent = nullptr);
    ~FitPanel() override;

    // The fixed tooltip; the panel sets it only with the command descriptions file.
    void set_tooltips();

    // True while the preview is open and wants each new plan.
    bool wants_plan() const;
    // The plan now in the window; searched again while the preview is open.
    void show_plan(const kelpra::Plan& plan);

    QPushButton* toggle() const { return toggle_; }
    QLabel* preview() const { return preview_; }
    // The verdict of the proposed plan (or why nothing fits), above the rows and never
    // scrolled away.
    QLabel* verdict() const { return verdict_; }
    QPushButton* apply_button() const { return apply_; }
    QRadioButton* lag_choice() const { return lag_; }
    // The plan the preview proposes; absent while searching or when nothing fits.
    const std::optional<kelpra::Plan>& proposal() const { return proposal_; }

signals:
    // The preview opened: the plan now in the window is wanted (show_plan).
    void preview_opened();
    // The user applies the proposal: `changes` to the plan searched; `text` names the edit
    // ("Make it fit: interval").
    void apply(const std::vector<kelpra::SettingChange>& changes, const QString& text);
    // A preview is shown (for tests and for anyone waiting on it).
    void previewed();

private:
    struct Result {
        kelpra::Plan from;
        kelpra::PlanEvaluation before;
        kelpra::PlanFit fit;
    };
    Kind kind() const;
    void search();
    void show_result(const Result& r);

    QPushButton* toggle_;
    QWidget* body_;
    QRadioButton* interval_;
    QRadioButton* pings_;
    QRadioButton* lag_;
    QLabel* verdict_;
    QLabel* preview_;
    QPushButton* apply_;
    QFutureWatcher<Result>* watcher_;
    std::optional<kelpra::Plan> plan_;            // the window's plan, as last shown
    std::optional<kelpra::Plan> proposal_;        // the plan Apply takes
    std::vector<kelpra::SettingChange> changes_;  // the changes that lead to it
    bool stale_ = false;                          // the plan or the choice changed while searching
};
