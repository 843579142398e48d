#include "ADCP/Evaluation/PlanEval.h"

#include "ADCP/Plan/PlanRules.h"

namespace kelpra {

PlanEvaluation evaluate_plan(const Plan& plan) {
    return evaluate_plan(plan, PredictorDefaults::read());
}

namespace {

// Whether the tabs of `plan` that `before` evaluated in the same place may be taken from it:
// a tab's evaluation depends on the panel, the number of tabs, the tab itself and the defaults
// alone, and messages would have to be said again, so none may have been said.
bool tabs_may_be_kept(const Plan& plan, const PredictorDefaults& defaults,
                      const EvaluatedPlan* before) {
    if (!before) return false;
    const PlanEvaluation& e = before->evaluation;
    return e.messages.lines.empty() && !e.messages.defaults_failed &&
           defaults.same_document(before->defaults) &&
           before->plan.tabs.size() == plan.tabs.size() && e.tabs.size() == plan.tabs.size() &&
           before->plan.panel == plan.panel;
}

PlanEvaluation evaluate(const Plan& given, const PredictorDefaults& defaults,
                        const EvaluatedPlan* before) {
    // A plan whose speed of sound follows the water is evaluated with the speed the window
    // would show.
    Plan plan = given;
    plan.panel = with_sound_speed(given.panel);
    PlanEvaluation e;
    const int count = static_cast<int>(plan.tabs.size());
    std::vector<TabResults> results;
    const bool may_keep = tabs_may_be_kept(given, defaults, before);
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        if (may_keep && before->plan.tabs[i] == given.tabs[i]) {
            const TabEvaluation& kept = before->evaluation.tabs[i];
            results.push_back(kept.results);
            e.tabs.push_back(kept);
            continue;
        }
        const TabPlan& tab = plan.tabs[i];
        TabEvaluation t;
        t.results = predict_tab(plan.panel, count, tab, defaults, &e.messages);
        t.texts = tab_texts(plan.panel, tab, t.results, &e.messages);
        t.commands = tab_commands(tab);
        t.water = water_column(plan.panel, tab, t.results);
        t.expected = expected_water(plan.panel, tab, t.results);
        t.view = tab_view(plan.panel, tab, t.results, t.water);
        results.push_back(t.results);
        e.tabs.push_back(std::move(t));
    }
    e.totals = panel_totals(plan.panel, results, &e.messages);
    e.answers = plan_answers(plan.panel, results, read_battery_model(defaults, &e.messages),
                             plan_idle(plan));
    e.answers.cautions = plan_cautions(plan, results);
    e.answers.conditions = expected_conditions_text(plan.panel);
    for (std::size_t i = 0; i < e.tabs.size(); ++i) {
        if (water_too_fast(e.tabs[i].expected, results[i])) e.answers.velocities_wrap = true;
    }
    e.command_file = command_file_text(
        plan, [&e](std::size_t i) -> const std::vector<AdcpCmd>& { return e.tabs[i].commands; });
    e.view = panel_view(given, e.answers);
    return e;
}

}  // namespace

PlanEvaluation evaluate_plan(const Plan& plan, const PredictorDefaults& defaults) {
    return evaluate(plan, defaults, nullptr);
}

PlanEvaluation evaluate_plan(const Plan& plan, const PredictorDefaults& defaults,
                             const EvaluatedPlan& before) {
    return evaluate(plan, defaults, &before);
}

}  // namespace kelpra
