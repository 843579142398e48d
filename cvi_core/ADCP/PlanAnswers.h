#pragma once

#include <array>
#include <string>
#include <vector>

#include "ADCP/Plan.h"
#include "ADCP/Predictor/Endurance.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/PowerBreakdown.h"

// What a tab's predictions contribute to the answers of the whole plan.
struct TabFigures {
    double power_wh = 0;       // energy over the tab's share
    double num_batteries = 0;  // batteries, fractional
    double data_bytes = 0;     // data recorded
    PowerBreakdown power_terms;
};

// The deployment's answers: does the plan last, until when, and where the energy goes.
struct PlanAnswers {
    EnduranceInputs inputs;
    Endurance endurance;
    std::string verdict;  // endurance_verdict
    std::string dates;    // "Recovery on ..., batteries out on ..., card full on ..."; empty
                          // without a valid start
    bool battery_warning = false;                      // more packs needed than fitted
    bool card_warning = false;                         // more data recorded than the card holds
    std::string battery_shortfall;                     // tooltip text; empty when the packs suffice
    std::string card_shortfall;                        // tooltip text; empty when the card suffices
    std::array<double, kPowerTerms> power_terms_wh{};  // all tabs, per term
};

// The answers for the tabs' figures (in tab order) under the panel's settings, the battery
// model's constants and a deployment start ("2026-12-15T08:00", local; empty for none).
// Data counts against the card only while recording is on; a storage size of 0 counts as
// 32 GB, as on the panel.
PlanAnswers plan_answers(const PanelPlan& panel, const std::vector<TabFigures>& tabs,
                         const BatteryModel& battery, const std::string& start);
