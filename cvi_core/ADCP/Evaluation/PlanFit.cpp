#include "ADCP/Evaluation/PlanFit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Predictor/DataStorage.h"

namespace kelpra {

namespace {

namespace L = plan_limits;

// The averaging of a tab's pings fits inside the interval, as the tab's warning judges it:
// burst pinging warns only when more than one ping is averaged.
bool pings_fit(const PanelPlan& panel, const TabPlan& tab) {
    if (!tab.cwpon) return true;
    const double averaging_s = tab.cwpp * tab.cwptbp_s;
    if (tab.cbi && tab.cwpp <= 1) return true;
    return !(averaging_s > panel.cei_s);
}

// The evaluation of `plan` and its check.
struct Trial {
    PlanEvaluation evaluation;
    FitCheck check;
};

Trial trial(const Plan& plan, const PredictorDefaults& defaults) {
    Trial t{evaluate_plan(plan, defaults), {}};
    t.check = fit_check(plan, t.evaluation);
    return t;
}

// Between `low` (known not to fit, or outside the range) and `high` (known to fit), a step
// that fits next to one that does not, searching by halves: the smallest that fits when
// the plan lasts from some step upwards.
long long boundary(long long low, long long high, const std::function<bool(long long)>& fits) {
    while (high - low > 1) {
        const long long mid = low + (high - low) / 2;
        if (fits(mid)) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return high;
}

std::string reserve_text(const PanelPlan& panel) {
    const double pct = panel.battery_reserve_pct;
    return pct > 0 ? " with " + whole_or_number_text(pct) + " % in reserve" : "";
}

// "the batteries do not last with 10 % in reserve and the card fills"
std::string reasons(const PanelPlan& panel, const FitCheck& c) {
    std::vector<std::string> why;
    if (!c.batteries) why.push_back("the batteries do not last" + reserve_text(panel));
    if (!c.card) why.push_back("the card fills");
    if (!c.pings) why.push_back("the pings do not fit inside the ensemble interval");
    if (!c.records) why.push_back("no ensemble is recorded");
    std::string out;
    for (std::size_t i = 0; i < why.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == why.size() ? " and " : ", ") + why[i];
    }
    return out;
}

// In burst mode the bursts set how often the subsystems wake, so the energy follows the burst
// interval far more than the ensemble interval: the refusal names that setting.
std::string burst_refusal(const Plan& plan, const FitCheck& c) {
    const double every_s = plan.tabs.front().cbi_burst_interval_s;
    const bool one = std::all_of(plan.tabs.begin(), plan.tabs.end(), [&](const TabPlan& t) {
        return t.cbi_burst_interval_s == every_s;
    });
    return "Nothing fits: in burst mode the burst interval drives the energy, and with " +
           (one ? "a burst every " + number_text(every_s) + " s " : "the tabs' burst intervals ") +
           reasons(plan.panel, c) +
           ". Lengthen the Burst Interval or record fewer ensembles per burst.";
}

PlanFit found(Plan plan, Trial t, std::vector<FitChange> changes) {
    // A setting that keeps its value is no change.
    std::erase_if(changes, [](const FitChange& c) { return c.from == c.to; });
    PlanFit f;
    f.plan = std::move(plan);
    f.evaluation = std::move(t.evaluation);
    f.changes = std::move(changes);
    return f;
}

PlanFit refused(std::string why) {
    PlanFit f;
    f.refusal = std::move(why);
    return f;
}

// Without the instrument constants every figure is neutral and anything would seem to last.
std::string unreadable(const PredictorDefaults& defaults) {
    return "Nothing to fit: the defaults file could not be read: " + defaults.error();
}

}  // namespace

FitCheck fit_check(const Plan& plan, const PlanEvaluation& e) {
    FitCheck c;
    c.batteries = e.answers.endurance.batteries_fit && !e.answers.below_reserve;
    c.card = e.answers.endurance.card_fits;
    c.records = e.answers.endurance.records;
    for (const TabPlan& tab : plan.tabs) c.pings = c.pings && pings_fit(plan.panel, tab);
    return c;
}

std::vector<SettingChange> fit_setting_changes(const PlanFit& fit) {
    std::vector<SettingChange> out;
    for (const FitChange& c : fit.changes) {
        // "panel.cei_s" or "tabs[2].cwpp"
        const auto dot = c.key.find('.');
        SettingChange change{std::nullopt, c.key.substr(dot + 1), {}};
        if (c.key.compare(0, 5, "tabs[") == 0) change.tab = std::stoul(c.key.substr(5));
        const Setting* s = find_setting(change.key, change.tab.has_value());
        if (s && s->kind == SettingKind::Whole) {
            change.value = static_cast<long long>(std::llround(c.to));
        } else {
            change.value = c.to;
        }
        out.push_back(std::move(change));
    }
    return out;
}

PlanFit fit_interval(const Plan& plan, const PredictorDefaults& defaults) {
    if (plan.tabs.empty()) return refused("Nothing to fit: the plan has no subsystem.");
    if (!defaults.ok()) return refused(unreadable(defaults));
    const auto hundredths = [](long long k) { return static_cast<double>(k) / 100; };
    const auto with = [&](long long k) {
        Plan p = plan;
        p.panel.cei_s = hundredths(k);
        return p;
    };
    const long long most = std::llround(L::cei_s.maximum * 100);
    Trial longest = trial(with(most), defaults);
    if (!longest.check.fits()) {
        if (plan.tabs.front().cbi) return refused(burst_refusal(plan, longest.check));
        return refused("Nothing fits: even with an ensemble every " +
                       number_text(L::cei_s.maximum) + " s " + reasons(plan.panel, longest.check) +
                       ".");
    }
    const long long k =
        boundary(0, most, [&](long long k) { return trial(with(k), defaults).check.fits(); });
    Plan best = with(k);
    Trial t = trial(best, defaults);
    return found(std::move(best), std::move(t), {{"panel.cei_s", plan.panel.cei_s, hundredths(k)}});
}

PlanFit fit_pings(const Plan& plan, const PredictorDefaults& defaults) {
    bool profiling = false;
    for (const TabPlan& tab : plan.tabs) profiling = profiling || tab.cwpon;
    if (!profiling) return refused("Nothing to fit: no subsystem profiles the water.");
    if (!defaults.ok()) return refused(unreadable(defaults));
    const auto with = [&](long long n) {
        Plan p = plan;
        for (TabPlan& tab : p.tabs) {
            if (tab.cwpon) tab.cwpp = static_cast<int>(n);
        }
        return p;
    };
    Trial fewest = trial(with(1), defaults);
    if (!fewest.check.fits()) {
        return refused("Nothing fits: even with 1 ping per ensemble " +
                       reasons(plan.panel, fewest.check) + ".");
    }
    const long long most = std::llround(L::cwpp.maximum);
    // The largest that fits: the search runs over -n, where fitting lies above the answer.
    const long long n = -boundary(
        -(most + 1), -1, [&](long long m) { return trial(with(-m), defaults).check.fits(); });
    Plan best = with(n);
    Trial t = trial(best, defaults);
    std::vector<FitChange> changes;
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        if (!plan.tabs[i].cwpon) continue;
        changes.push_back({"tabs[" + std::to_string(i) + "].cwpp",
                           static_cast<double>(plan.tabs[i].cwpp), static_cast<double>(n)});
    }
    return found(std::move(best), std::move(t), std::move(changes));
}

PlanFit fit_interval(const Plan& plan) { return fit_interval(plan, PredictorDefaults::read()); }

PlanFit fit_pings(const Plan& plan) { return fit_pings(plan, PredictorDefaults::read()); }

std::vector<FitRow> fit_preview(const Plan& from, const PlanEvaluation& before, const PlanFit& fit,
                                bool pings) {
    if (!fit.plan || !fit.evaluation) return {};
    const PlanEvaluation& after = *fit.evaluation;
    std::vector<FitRow> rows;
    if (!pings) {
        rows.push_back({"Ensemble interval", number_text(from.panel.cei_s) + " s",
                        number_text(fit.plan->panel.cei_s) + " s"});
    }
    // What decides whether the plan lasts comes before the tabs, however many there are.
    const auto packs = [](const PlanAnswers& a) {
        return "needed " + std::to_string(a.endurance.packs_needed) + ", fitted " +
               std::to_string(a.inputs.batteries_fitted);
    };
    const auto card = [](const PlanAnswers& a) {
        return bytes_2_human_readable(a.inputs.data_bytes) + " of " +
               bytes_2_human_readable(a.inputs.card_bytes);
    };
    rows.push_back({"Battery packs", packs(before.answers), packs(after.answers)});
    rows.push_back({"Card", card(before.answers), card(after.answers)});
    for (std::size_t i = 0; i < from.tabs.size() && i < fit.plan->tabs.size(); ++i) {
        const std::string label = tab_name(from, i);
        if (pings && from.tabs[i].cwpon) {
            rows.push_back({label + " pings", std::to_string(from.tabs[i].cwpp),
                            std::to_string(fit.plan->tabs[i].cwpp)});
        }
        if (i < before.tabs.size() && i < after.tabs.size()) {
            rows.push_back(
                {label + " accuracy", before.tabs[i].texts.std, after.tabs[i].texts.std});
        }
    }
    return rows;
}

}  // namespace kelpra
