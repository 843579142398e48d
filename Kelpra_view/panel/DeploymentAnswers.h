#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/Plan.h"

class AnswersView;
class PlanModel;
class Ui_CorvanePredictor;
class QCheckBox;
class QDateTimeEdit;

// The deployment panel's answers: a deployment start, the speed of sound computed from the
// water on request, and the verdict, the dates, the energy by term and a warning look on the
// battery and storage bars when the plan does not fit. The start and "Calculate" are sent to
// the panel's plan as edits; everything shown comes from the plan and its evaluation.
class DeploymentAnswers : public QObject {
public:
    // Puts its widgets into the placeholders of the panel's `form`: the start below the
    // storage size, "Calculate" below the speed of sound, the answers below the totals. The
    // start and "Calculate" are sent to `model`.
    DeploymentAnswers(PlanModel* model, Ui_CorvanePredictor* form, QObject* parent);

    // Shows the plan's start and speed-of-sound choice, and the answers of its evaluation `e`
    // in the verdict's tone (the answers are hidden while there is no tab).
    void show_plan(const kelpra::PanelPlan& panel, const kelpra::PlanEvaluation& e, bool any_tab);

    // The start shown: "2026-12-15T08:00", local time; empty while no start is set.
    std::string start_text() const;

    QDateTimeEdit* start_edit;  // deployment start, local; "Not set" without one
    QCheckBox* calculate_box;   // speed of sound from temperature, salinity and ADCP depth
    AnswersView* view;

private:
    PlanModel* model_;
    Ui_CorvanePredictor* form_;
    QString speed_tooltip_;  // the speed box's own tooltip, back when "Calculate" goes off
};
