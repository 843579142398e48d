// What a planner types into a setting's box, read and answered by the core for every front
// end: the numbers a text holds, the box's hint while typing and what is said once the edit
// ends, from the table every front end's tests read.

#include <gtest/gtest.h>

#include <string>

#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Plan/TypedInput.h"
#include "view_cases.h"

using namespace kelpra;

TEST(TypedInput, TheNumbersATextHolds) {
    const struct {
        const char* text;
        std::optional<double> number;
        const char* guards;
    } cases[] = {
        {"12", 12, "a whole number"},
        {" -3.5 ", -3.5, "a sign and blanks around"},
        {"+7", 7, "a plus sign"},
        {"1,5", 1.5, "a comma before the decimals"},
        {".5", 0.5, "no digit before the point"},
        {"5.", 5, "no digit after it"},
        {"2e3", 2000, "an exponent"},
        {"1E-2", 0.01, "a capital exponent with a sign"},
        {"", std::nullopt, "nothing"},
        {"-", std::nullopt, "a sign alone"},
        {".", std::nullopt, "a point alone"},
        {"1.2.3", std::nullopt, "two points"},
        {"1,2,3", std::nullopt, "two commas"},
        {"1.5,2", std::nullopt, "a point and a comma"},
        {"--1", std::nullopt, "two signs"},
        {"1e", std::nullopt, "an exponent without digits"},
        {"0x10", std::nullopt, "hexadecimal"},
        {"inf", std::nullopt, "infinity"},
        {"nan", std::nullopt, "not a number"},
        {"1e400", std::nullopt, "beyond a double"},
        {"12abc", std::nullopt, "letters after the digits"},
        {"1 2", std::nullopt, "a blank inside"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed_number(c.text), c.number) << c.guards;
    }
    // A text cut from a longer one is read as far as it goes.
    const std::string longer = "123456";
    EXPECT_EQ(typed_number(std::string_view(longer).substr(0, 3)), 123);
}

TEST(TypedInput, TextsAreCutAtWholeCharacters) {
    EXPECT_EQ(first_characters("abc", 2), "ab");
    EXPECT_EQ(first_characters("abc", 5), "abc");
    EXPECT_EQ(first_characters("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");  // "été": two characters
    EXPECT_EQ(first_characters("\xF0\x9F\x8C\x8A!", 1), "\xF0\x9F\x8C\x8A");  // a wave emoji
    EXPECT_EQ(first_characters("", 0), "");
}

// Every row of the table every front end's tests read: the hint while the text is typed, and
// once the edit ends the value kept and what is said, as the core's edit gives them.
TEST(TypedInput, WhatEveryFrontEndSaysOfATypedText) {
    for (const TypedCase& c : typed_cases()) {
        SCOPED_TRACE(c.name);
        const Plan plan = typed_case_plan();
        const Setting* s = find_setting(c.key, c.tab.has_value());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(typing_hint(*s, c.typed), c.hint);
        const std::optional<double> number = typed_number(c.typed);
        Plan after = plan;
        std::string said;
        if (number) {
            const PlanEdit e = set_setting(plan, c.tab, c.key, *number);
            ASSERT_TRUE(e.plan) << e.error;
            after = *e.plan;
            said = e.notice;
        } else {
            said = not_a_number_notice(*s, c.typed, number_held(plan, *s));
        }
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(number_held(after, *s), c.kept);
    }
}

// The sentences of the keys a box refuses and of a text cut, naming the setting as the box's
// label does without its unit, and a tab by its caption.
TEST(TypedInput, RefusedKeysAndCutTexts) {
    EXPECT_EQ(refused_key_notice(*find_setting("latitude_deg", false)),
              "Latitude: only a number can be typed here (a comma counts as the point).");
    EXPECT_EQ(refused_key_notice(*find_setting("cwpon", true)),
              "Water Profile: only a number can be typed here (a comma counts as the point).");
    Plan plan = typed_case_plan();
    const PlanEdit e = set_setting(plan, std::nullopt, "notes", std::string(20001, 'n'));
    ASSERT_TRUE(e.plan);
    EXPECT_EQ(e.plan->panel.notes.size(), 20000u);
    EXPECT_EQ(e.notice, "Notes: longer than 20000 characters; the first 20000 are kept.");
}
