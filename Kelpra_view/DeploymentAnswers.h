#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "ADCP/PlanAnswers.h"

class AnswersView;
class PredictorVM;
class QCheckBox;
class QDateTimeEdit;

// The deployment panel's answers: a deployment start, the speed of sound computed from the
// water on request, and, after each recalculation, the verdict, the dates, the energy by
// term and a warning look on the battery and storage bars when the plan does not fit.
class DeploymentAnswers : public QObject {
public:
    // Adds its widgets to the panel: the start below the storage size, "Calculate" below
    // the speed of sound, the answers below the totals.
    explicit DeploymentAnswers(PredictorVM* panel);

    // Shows the answers for the tabs' results (in tab order) under the panel's settings.
    void show_answers(const PanelPlan& panel, const std::vector<TabResults>& tabs);

    // The start shown: "2026-12-15T08:00", local time.
    std::string start_text() const;
    // The start as the plan keeps it: empty until a user or a plan sets one.
    std::string plan_start() const { return start_set_ ? start_text() : std::string(); }
    // Shows a plan's start; an empty one shows the next full hour, not set.
    void set_plan_start(const std::string& start);

    QDateTimeEdit* start_edit;  // deployment start, local; next full hour at first
    QCheckBox* calculate_box;   // speed of sound from temperature, salinity and ADCP depth
    AnswersView* view;
    PlanAnswers answers;  // as last shown

    // While "Calculate" is checked: the speed box shows the computed speed, read-only.
    void follow_water();

private:
    PredictorVM* panel_;
    bool start_set_ = false;
    QString speed_tooltip_;  // the speed box's own tooltip, back when "Calculate" goes off
};

// The style sheet the battery and storage bars take while the plan needs more than is fitted;
// it wins over the application's (dark) style sheet.
extern const char* const kShortfallBarStyle;
// The verdict's colour when the plan does not last, and when it lasts with less than the
// reserve left.
extern const char* const kShortfallVerdictStyle;
extern const char* const kBelowReserveVerdictStyle;
