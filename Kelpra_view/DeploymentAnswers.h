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

    // Shows the answers for the tabs' figures (in tab order) and the panel's settings.
    void show_answers(const std::vector<TabFigures>& tabs);

    // The start as plans keep it: "2026-12-15T08:00", local time.
    std::string start_text() const;

    QDateTimeEdit* start_edit;  // deployment start, local; next full hour at first
    QCheckBox* calculate_box;   // speed of sound from temperature, salinity and ADCP depth
    AnswersView* view;
    PlanAnswers answers;  // as last shown

private:
    // While "Calculate" is checked: the speed box shows the computed speed, read-only.
    void follow_water();

    PredictorVM* panel_;
    QString speed_tooltip_;  // the speed box's own tooltip, back when "Calculate" goes off
};

// The style sheet the battery and storage bars take while the plan needs more than is fitted;
// it wins over the application's (dark) style sheet.
extern const char* const kShortfallBarStyle;
