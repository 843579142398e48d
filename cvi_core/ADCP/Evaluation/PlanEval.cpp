#include "ADCP/Evaluation/PlanEval.h"

#include "ADCP/Plan/PlanRules.h"

namespace kelpra {

PlanEvaluation evaluate_plan(const Plan& plan) {
    return evaluate_plan(plan, PredictorDefaults::read());
}

PlanEvaluation evaluate_plan(const Plan& given, const PredictorDefaults& defaults) {
    // A plan whose speed of sound follows the water is evaluated with the speed the window
    // would show.
    Plan plan = given;
    plan.panel = with_sound_speed(given.panel);
    PlanEvaluation e;
    const int count = static_cast<int>(plan.tabs.size());
    std::vector<TabResults> results;
    for (const TabPlan& tab : plan.tabs) {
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
    e.command_file = command_file_text(plan);
    e.view = panel_view(given, e.answers);
    return e;
}

}  // namespace kelpra
