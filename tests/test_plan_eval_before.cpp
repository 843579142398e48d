// An evaluation that keeps the tabs an edit left alone gives what a whole evaluation gives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Predictor/PredictorFile.h"
#include "ADCP/Report/PlanJson.h"
#include "test_engine_fixture.h"

using namespace kelpra;

namespace {

// Three tabs of two subsystems, the first two alike.
Plan three_tabs() {
    Plan p = start_plan("2026-12-15T08:00");
    // The plan goes through the rules once, so the unedited plan and an edit that calls the rules
    // itself start from the same settled state.
    p.tabs = {default_tab_plan("3"), default_tab_plan("3"), default_tab_plan("4")};
    apply_plan_rules(p);
    return p;
}

// Every figure, text, command and message of `e` that a front end or a report reads.
void expect_same(const Plan& plan, const PlanEvaluation& got, const PlanEvaluation& want) {
    // The report is compared as one text; the member checks below then show which part of the
    // evaluation differs.
    EXPECT_EQ(plan_report_json(plan, got), plan_report_json(plan, want));
    // Stops here when the counts differ, because the loop runs over `got` and would read past the
    // end of a shorter `want`.
    ASSERT_EQ(got.tabs.size(), want.tabs.size());
    for (std::size_t i = 0; i < got.tabs.size(); ++i) {
        SCOPED_TRACE("tab " + std::to_string(i));
        EXPECT_EQ(got.tabs[i].results, want.tabs[i].results);
        EXPECT_EQ(got.tabs[i].texts, want.tabs[i].texts);
        EXPECT_EQ(got.tabs[i].water, want.tabs[i].water);
        EXPECT_EQ(got.tabs[i].expected, want.tabs[i].expected);
        EXPECT_EQ(got.tabs[i].view, want.tabs[i].view);
    }
    EXPECT_EQ(got.totals, want.totals);
    EXPECT_EQ(got.view, want.view);
    EXPECT_EQ(got.command_file, want.command_file);
    EXPECT_EQ(got.messages.lines, want.messages.lines);
    EXPECT_EQ(got.messages.defaults_failed, want.messages.defaults_failed);
}

TEST(PlanEvalBefore, KeptTabsGiveWhatAWholeEvaluationGives) {
    struct Case {
        const char* what;
        std::function<void(Plan&)> edit;
    };
    // Closing and swapping move tabs, so figures taken over by index alone would belong to another
    // tab. With codes 3, 3, 4, closing the first leaves code 4 at index 1, where a code 3 stood
    // before.
    const Case cases[] = {
        {"one tab's bins", [](Plan& p) { p.tabs[0].cwpbn = 31; }},
        {"the last tab's bin size", [](Plan& p) { p.tabs[2].cwpbs_m = 2.0; }},
        {"the panel's interval, which every tab's share follows",
         [](Plan& p) { p.panel.cei_s = 10.0; }},
        {"the panel's name, which no figure follows", [](Plan& p) { p.panel.name = "Mooring"; }},
        {"a tab added, which changes every share",
         [](Plan& p) { p.tabs.push_back(default_tab_plan("2")); }},
        {"the first tab closed: the others move up", [](Plan& p) { p.tabs.erase(p.tabs.begin()); }},
        {"two tabs swapped", [](Plan& p) { std::swap(p.tabs[1], p.tabs[2]); }},
        {"burst pinging, which the rules give every tab",
         [](Plan& p) {
             // Only the second tab is switched by hand, and the rules carry it to the others. A
             // plan whose tabs disagree on burst pinging is one the plan reader refuses.
             p.tabs[1].cbi = true;
             apply_plan_rules(p);
         }},
        {"nothing", [](Plan&) {}},
    };
    const PredictorDefaults defaults = PredictorDefaults::read();
    const Plan before = three_tabs();
    const PlanEvaluation first = evaluate_plan(before, defaults);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a fresh copy of `before`, so `first` stays the evaluation of the plan
        // handed over with it.
        Plan after = before;
        c.edit(after);
        // The braces hand over the earlier plan, the defaults it was evaluated with and its
        // result. The second call gets none of these and works everything out anew, which makes it
        // the reference.
        expect_same(after, evaluate_plan(after, defaults, {before, defaults, first}),
                    evaluate_plan(after, defaults));
    }
}

// What the tabs' figures were made from counts too: another defaults file, or messages that
// a kept tab would no longer say.
TEST(PlanEvalBefore, NothingIsKeptFromOtherDefaultsOrAnEvaluationThatSaidSomething) {
    const auto file = write_fixture();
    // Each pair gives a piece of the fixture's text and what replaces it; an empty replacement
    // drops the key.
    const auto other_file = write_fixture({{"\"RANGE\": 50", "\"RANGE\": 80"}});
    const auto broken_file = write_fixture({{"\"Beta\": 1,", ""}});
    const PredictorDefaults fixture = PredictorDefaults::read(file);
    // A copy shares its parse: the tabs could be kept but for the messages.
    const PredictorDefaults broken = PredictorDefaults::read(broken_file);
    struct Case {
        const char* what;
        PredictorDefaults before;
        PredictorDefaults now;
    };
    const Case cases[] = {
        {"the file edited between the two", fixture, PredictorDefaults::read(other_file)},
        {"the same text parsed twice", fixture, PredictorDefaults::read(file)},
        {"a file whose key is missing, said by every tab", broken, broken},
    };
    const Plan before = three_tabs();
    Plan after = before;
    // Only the first tab changes, so the other two would be open to keeping. What must prevent it
    // is the difference in defaults or the messages, not an edit.
    after.tabs[0].cwpbn = 31;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanEvaluation first = evaluate_plan(before, c.before);
        // The fixture says nothing; the broken file, something of every tab.
        EXPECT_EQ(first.messages.lines.empty(), c.before.same_document(fixture));
        // Both sides use `c.now`. In the first case, a tab kept from `c.before` would still rest
        // on a RANGE of 50 where the reference uses 80.
        expect_same(after, evaluate_plan(after, c.now, {before, c.before, first}),
                    evaluate_plan(after, c.now));
    }
}

TEST(PlanEvalBefore, AFileReadAgainSharesItsParseOnlyWhileItsTextIsTheSame) {
    const auto file = write_fixture();
    const PredictorDefaults first = PredictorDefaults::read(file);
    // Giving the earlier defaults to the read lets it share their parse when the text is
    // unchanged. Without them, as in the next check, the same file gives a separate document.
    EXPECT_TRUE(PredictorDefaults::read(file, first).same_document(first));
    EXPECT_FALSE(PredictorDefaults::read(file).same_document(first));
    const auto edited = write_fixture({{"\"RANGE\": 50", "\"RANGE\": 51"}});
    EXPECT_FALSE(PredictorDefaults::read(edited, first).same_document(first));
    const PredictorDefaults missing = PredictorDefaults::read(file.string() + ".gone", first);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.same_document(first));
    // Defaults that could not be read match no document, not even their own, so two failed reads
    // never count as the same defaults.
    EXPECT_FALSE(missing.same_document(missing));
}

}  // namespace
