#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/PlanLimits.h"
#include "random_plan.h"

// Relations that hold for every plan, checked on random plans: 1 to 16 tabs, standard and
// burst pinging, deployment starts from 1970 to 9999.

using namespace kelpra;

namespace {

namespace L = plan_limits;

// Dates are compared in UTC, where a local time is the moment itself.
class Invariants : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    static void TearDownTestSuite() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Plan i of a run: 1 to 16 tabs, burst pinging in every second plan.
    static Plan drawn(std::mt19937& rng, int i) {
        Plan plan;
        do {
            plan = random_plan(rng);
        } while (plan.tabs.empty());
        if (plan.tabs.size() > 16) plan.tabs.resize(16);
        for (TabPlan& tab : plan.tabs) tab.cbi = i % 2 == 1;
        return plan;
    }

    static const PredictorDefaults& defaults() {
        static const PredictorDefaults d = PredictorDefaults::read();
        return d;
    }

    static PlanEvaluation evaluated(const Plan& plan) { return evaluate_plan(plan, defaults()); }

    static constexpr int kPlans = 400;

private:
    static inline std::optional<std::string> saved_;
};

// Minutes since 1970 of "2026-12-15 08:00" or "2026-12-15T08:00", read independently of the
// code under test.
std::optional<long long> minutes_of(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (text.size() != 16 ||
        std::sscanf(text.c_str(), "%d-%d-%d%*c%d:%d", &y, &mo, &d, &h, &mi) != 5) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return static_cast<long long>(sys_days(date).time_since_epoch().count()) * 1440 + h * 60 + mi;
}

// The date after `label` in the dates text ("Recovery on 2026-12-15 08:00, ...").
std::optional<std::string> date_in(const std::string& dates, const std::string& label) {
    const auto at = dates.find(label);
    if (at == std::string::npos) return std::nullopt;
    return dates.substr(at + label.size(), 16);
}

// Every text shown for the plan's answers and totals, and each tab's.
std::vector<std::string> shown_texts(const PlanEvaluation& e) {
    const PlanAnswers& a = e.answers;
    std::vector<std::string> all{a.verdict,
                                 a.dates,
                                 a.reserve,
                                 a.derating,
                                 a.battery_bar,
                                 a.turns,
                                 a.battery_shortfall,
                                 a.card_shortfall,
                                 a.idle_note,
                                 e.totals.power,
                                 e.totals.num_batteries_text,
                                 e.totals.data_usage};
    for (const TabEvaluation& t : e.tabs) {
        for (const std::string* s :
             {&t.texts.power, &t.texts.num_batteries, &t.texts.data_usage, &t.texts.first_bin,
              &t.texts.wp_range, &t.texts.bt_range, &t.texts.max_velocity, &t.texts.std,
              &t.texts.summary, &t.texts.warnings}) {
            all.push_back(*s);
        }
    }
    return all;
}

}  // namespace

// Fitted packs hold the same energy for the same days however it is split between tabs.
TEST_F(Invariants, TheSameEnergySplitOverTabsKeepsTheBatteryDays) {
    std::mt19937 rng(3301);
    const BatteryModel model = read_battery_model(defaults());
    for (int i = 0; i < kPlans; ++i) {
        const Plan plan = drawn(rng, i);
        const PlanEvaluation e = evaluated(plan);
        std::vector<TabResults> tabs;
        for (const TabEvaluation& t : e.tabs) tabs.push_back(t.results);
        TabResults one = tabs.front();
        one.power_wh = e.answers.inputs.energy_wh;
        one.data_bytes = 0;
        for (const TabResults& t : tabs) one.data_bytes += t.data_bytes;
        const PlanAnswers split = plan_answers(plan.panel, tabs, model, plan_idle(plan));
        const PlanAnswers whole = plan_answers(plan.panel, {one}, model, plan_idle(plan));
        EXPECT_EQ(split.endurance.battery_days, whole.endurance.battery_days) << i;
        EXPECT_EQ(split.endurance.fits(), whole.endurance.fits()) << i;
        EXPECT_EQ(split.verdict, whole.verdict) << i;
        EXPECT_EQ(split.reserve, whole.reserve) << i;
        EXPECT_EQ(split.dates, whole.dates) << i;
    }
}

// More packs never fewer battery days; a bigger card never fewer card days; in standard
// pinging, a longer ensemble interval never more energy for a plan that records.
TEST_F(Invariants, MoreOfWhatLastsNeverLastsLess) {
    std::mt19937 rng(3302);
    for (int i = 0; i < kPlans; ++i) {
        const Plan plan = drawn(rng, i);
        const PlanEvaluation e = evaluated(plan);
        const Endurance& before = e.answers.endurance;
        if (plan.panel.num_batteries < L::num_batteries.maximum) {
            Plan more = plan;
            more.panel.num_batteries += 1 + i % 3;
            more.panel.num_batteries =
                std::min<int>(more.panel.num_batteries, static_cast<int>(L::num_batteries.maximum));
            const Endurance after = evaluated(more).answers.endurance;
            EXPECT_GE(after.battery_days, before.battery_days) << i;
            EXPECT_TRUE(!before.batteries_fit || after.batteries_fit) << i;
        }
        if (plan.panel.storage_gb < L::storage_gb.maximum) {
            Plan bigger = plan;
            bigger.panel.storage_gb += 1;
            const Endurance after = evaluated(bigger).answers.endurance;
            EXPECT_GE(after.card_days, before.card_days) << i;
            EXPECT_TRUE(!before.card_fits || after.card_fits) << i;
        }
        // (From 0 s, which records nothing, any interval costs more.)
        if (!plan.tabs.front().cbi && plan.panel.cei_s > 0 && plan.panel.cei_s < L::cei_s.maximum) {
            Plan longer = plan;
            longer.panel.cei_s =
                std::min(L::cei_s.maximum, std::round(plan.panel.cei_s * 150 + 1) / 100);
            EXPECT_LE(evaluated(longer).answers.inputs.energy_wh, e.answers.inputs.energy_wh)
                << i << ": " << plan.panel.cei_s << " s to " << longer.panel.cei_s << " s";
        }
    }
}

// A faster expected current never removes a caution: every tab whose velocities would wrap
// still wraps, whatever the waves add.
TEST_F(Invariants, AFasterCurrentNeverRemovesACaution) {
    std::mt19937 rng(3707);
    std::uniform_real_distribution<double> speed(0, L::expected_current_m_s.maximum / 5);
    for (int i = 0; i < kPlans; ++i) {
        Plan plan = drawn(rng, i);
        if (i % 3 == 0) {
            plan.panel.water_depth_m = 5 + i % 50;
            plan.panel.wave_height_m = 0.5 * (i % 7);
            plan.panel.wave_period_s = 3 + i % 11;
        }
        const double slow = speed(rng);
        plan.panel.expected_current_m_s = slow;
        const PlanEvaluation before = evaluated(plan);
        plan.panel.expected_current_m_s = slow + speed(rng);
        const PlanEvaluation after = evaluated(plan);
        EXPECT_GE(after.answers.cautions.size(), before.answers.cautions.size()) << i;
        EXPECT_TRUE(!before.answers.velocities_wrap || after.answers.velocities_wrap) << i;
        for (std::size_t t = 0; t < before.tabs.size(); ++t) {
            EXPECT_TRUE(!water_too_fast(before.tabs[t].expected, before.tabs[t].results) ||
                        water_too_fast(after.tabs[t].expected, after.tabs[t].results))
                << i << ", tab " << t << ": " << slow << " then "
                << *plan.panel.expected_current_m_s << " m/s";
        }
    }
}

// The dates count from the start: recovery after the duration, batteries out after the
// battery days, card full after the card days, each to the minute; none without a start,
// none but the recovery for a plan that records nothing.
TEST_F(Invariants, DatesAreTheStartPlusTheDays) {
    std::mt19937 rng(3303);
    int dated = 0;
    for (int i = 0; i < kPlans; ++i) {
        Plan plan = drawn(rng, i);
        if (i % 7 == 3) plan.panel.cei_s = 0;  // standard: nothing recorded
        if (i % 7 == 4) {
            for (TabPlan& tab : plan.tabs) tab.cbi_burst_interval_s = 0;  // burst: the same
        }
        const PlanEvaluation e = evaluated(plan);
        const PlanAnswers& a = e.answers;
        const auto start = minutes_of(plan.panel.deployment_start);
        if (!start) {
            EXPECT_EQ(a.dates, "") << i;
            continue;
        }
        const auto minutes_after = [&](double days) { return *start + std::llround(days * 1440); };
        const auto recovery = date_in(a.dates, "Recovery on ");
        const long long last = *minutes_of("9999-12-31 23:59");
        if (minutes_after(plan.panel.deployment_duration_days) > last) {
            EXPECT_EQ(a.dates, "") << i << ": recovery beyond 9999";
            continue;
        }
        ++dated;
        ASSERT_TRUE(recovery) << i << " " << a.dates;
        EXPECT_EQ(minutes_of(*recovery), minutes_after(plan.panel.deployment_duration_days))
            << i << " " << plan.panel.deployment_start << " " << a.dates;
        EXPECT_LE(plan.panel.deployment_start.substr(0, 10), recovery->substr(0, 10)) << i;
        const Endurance& en = a.endurance;
        const struct {
            const char* label;
            double days;
        } ends[] = {{", batteries out on ", en.battery_days}, {", card full on ", en.card_days}};
        for (const auto& end : ends) {
            const auto date = date_in(a.dates, end.label);
            const bool shown = en.records && end.days < 3.7e6 && minutes_after(end.days) <= last;
            ASSERT_EQ(date.has_value(), shown) << i << end.label << a.dates;
            if (date) {
                EXPECT_EQ(minutes_of(*date), minutes_after(end.days)) << i << " " << a.dates;
            }
        }
    }
    EXPECT_GT(dated, kPlans / 3);
}

// The plan fits exactly when it records and both days reach the duration; it is below its
// reserve exactly when the reserve shown is below it.
TEST_F(Invariants, VerdictAndReserveSayWhatTheDaysSay) {
    std::mt19937 rng(3304);
    const std::regex reserve_shown(
        R"(^Battery reserve ([0-9.]+) %: (?:([0-9.]+) % left, [0-9.]+ days|none left)$)");
    int below = 0;
    for (int i = 0; i < kPlans; ++i) {
        Plan plan = drawn(rng, i);
        if (i % 11 == 5) plan.panel.cei_s = 0;
        plan.panel.battery_reserve_pct =
            std::round(std::uniform_real_distribution<double>(0, 50)(rng) * 100) / 100;
        const PlanEvaluation e = evaluated(plan);
        const PlanAnswers& a = e.answers;
        const Endurance& en = a.endurance;
        const double days = plan.panel.deployment_duration_days;
        EXPECT_EQ(en.fits(), en.records && en.battery_days >= days && en.card_days >= days) << i;
        EXPECT_EQ(en.batteries_fit, en.battery_days >= days && en.battery_days > 0) << i;
        const bool lasts_text = a.verdict.starts_with("Batteries last ") ||
                                a.verdict.starts_with("No battery energy is drawn");
        EXPECT_EQ(lasts_text, en.fits()) << i << ": " << a.verdict;
        EXPECT_EQ(a.battery_warning, en.records && !en.batteries_fit) << i;
        // Packs needed, as the verdict says, are more than those fitted exactly when short.
        EXPECT_EQ(en.packs_needed > plan.panel.num_batteries, !en.batteries_fit) << i;

        if (!en.records || en.battery_days == kForever || !(plan.panel.battery_reserve_pct > 0)) {
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(a.reserve, m, reserve_shown)) << i << ": " << a.reserve;
        const double reserve = std::stod(m[1]);
        const double left = m[2].matched ? std::stod(m[2]) : 0.0;
        if (!en.batteries_fit) continue;  // the verdict says they run out, the reserve "none"
        below += a.below_reserve;
        EXPECT_EQ(a.below_reserve, left < reserve) << i << ": " << a.reserve << " / " << a.verdict;
        EXPECT_EQ(a.below_reserve, a.verdict.find("% reserve") != std::string::npos) << i;
    }
    EXPECT_GT(below, 0);
}

// No figure is shown as nan, inf or a negative number, and no line of a summary is cut
// after its last word.
TEST_F(Invariants, NoFigureNanInfiniteOrNegativeAndNoLineCut) {
    std::mt19937 rng(3305);
    const std::regex bad(R"((^|[^0-9A-Za-z_])-[0-9]|\b(nan|inf)\b|\b(every|in|over) (\n|$))",
                         std::regex::icase);
    for (int i = 0; i < kPlans; ++i) {
        Plan plan = drawn(rng, i);
        if (i % 5 == 1) plan.panel.cei_s = 0;
        if (i % 5 == 2) plan.tabs.back().cbi_burst_interval_s = 0;
        const PlanEvaluation e = evaluated(plan);
        for (const std::string& text : shown_texts(e)) {
            EXPECT_FALSE(std::regex_search(text, bad)) << i << ": " << text;
        }
    }
}
