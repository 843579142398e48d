// The settings catalogue describes the forms as they are: every box's range, decimals and
// step, every list's items in order, and the values the plan file and the readers take.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <nlohmann/json.hpp>

#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/Settings.h"
#include "test_tabs_fixture.h"

using namespace kelpra;

namespace {

// Checks that `w` has the limits, step and decimals or the list items of `s`.
void expect_described(const Setting& s, QWidget* w) {
    // The widget's class picks the branch, and the branch then demands the matching kind, so a
    // setting described as Whole but shown in a decimal box fails on its kind.
    if (auto* box = qobject_cast<QSpinBox*>(w)) {
        EXPECT_EQ(s.kind, SettingKind::Whole) << s.key;
        EXPECT_EQ(box->minimum(), s.limits.minimum) << s.key;
        EXPECT_EQ(box->maximum(), s.limits.maximum) << s.key;
        EXPECT_EQ(box->singleStep(), s.step) << s.key;
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(w)) {
        EXPECT_EQ(s.kind, SettingKind::Decimal) << s.key;
        // Qt rounds a decimal box's minimum and maximum to its number of decimals, so a catalogue
        // limit with more decimals than the box shows up here as a difference. The limits are
        // compared exactly, the step below with a tolerance of a few units in the last place.
        EXPECT_EQ(real->minimum(), s.limits.minimum) << s.key;
        EXPECT_EQ(real->maximum(), s.limits.maximum) << s.key;
        EXPECT_EQ(real->decimals(), s.limits.decimals) << s.key;
        EXPECT_DOUBLE_EQ(real->singleStep(), s.step) << s.key;
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        EXPECT_EQ(s.kind, SettingKind::Choice) << s.key;
        // The counts must agree before the loop, which indexes the choices by the list's row. A
        // failure here leaves only this helper, and the calling test goes on to its next setting.
        ASSERT_EQ(list->count(), static_cast<int>(s.choices.size())) << s.key;
        for (int i = 0; i < list->count(); ++i) {
            const SettingChoice& c = s.choices[static_cast<std::size_t>(i)];
            EXPECT_EQ(list->itemText(i).toStdString(), c.label) << s.key << " " << i;
            const QVariant data = list->itemData(i);
            // A choice with a text is stored in the list as that text; one whose text is null is
            // stored as its number.
            if (c.text) {
                EXPECT_EQ(data.toString().toStdString(), c.text) << s.key << " " << i;
            } else {
                EXPECT_EQ(data.toDouble(), c.number) << s.key << " " << i;
            }
        }
    } else if (qobject_cast<QLineEdit*>(w)) {
        // A one-line field may hold either a position or free text, so both kinds are accepted.
        EXPECT_TRUE(s.kind == SettingKind::Position || s.kind == SettingKind::Text) << s.key;
    } else if (qobject_cast<QPlainTextEdit*>(w)) {
        EXPECT_EQ(s.kind, SettingKind::Text) << s.key;
    } else {
        // Any other widget has to be a Flag. A null pointer would end up here too, since
        // qobject_cast passes null through, so callers assert that the widget was found first.
        EXPECT_EQ(s.kind, SettingKind::Flag) << s.key << ": " << s.widget;
    }
}

}  // namespace

// A tab is added first because the widgets of tab settings are searched for inside it, and those
// of the other settings in the whole window.
TEST_F(Tabs, CatalogueDescribesTheForms) {
    SubsystemVM* t = add("3");
    int checked = 0;
    for (const Setting& s : settings_catalogue()) {
        // An empty widget name marks a setting that this loop cannot look up. The name is
        // dereferenced, so it must be empty and not null.
        if (!*s.widget) continue;
        QWidget* root = s.in_tab ? static_cast<QWidget*>(t) : static_cast<QWidget*>(window.get());
        QWidget* w = root->findChild<QWidget*>(s.widget);
        ASSERT_NE(w, nullptr) << s.key << ": no widget " << s.widget;
        ++checked;
        expect_described(s, w);
    }
    // This keeps the test from passing on a catalogue whose widget names are mostly empty, where
    // the loop would skip nearly everything.
    EXPECT_GT(checked, 40);
    // The deployment box's own boxes and list.
    const std::pair<const char*, const char*> facts[] = {
        {"water_depth_m", "waterDepthDoubleSpinBox"},
        {"battery_reserve_pct", "batteryReserveDoubleSpinBox"},
        {"orientation", "orientationComboBox"},
    };
    // These are looked up by key and paired with their widget names here. The result of
    // find_setting is dereferenced unchecked, so each key must exist among the settings outside
    // the tabs.
    for (const auto& [key, name] : facts) {
        QWidget* w = window->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        expect_described(*find_setting(key, false), w);
    }
}

// The plan reader's lists and the catalogue's hold the same values in the same order.
TEST(Settings, ChoicesAreThePlanFileValues) {
    namespace L = plan_limits;
    // Gives the numbers of a setting's choices in catalogue order; the flag says whether the key
    // belongs to a tab or to the panel.
    const auto values = [](const char* key, bool tab) {
        std::vector<double> out;
        for (const SettingChoice& c : find_setting(key, tab)->choices) out.push_back(c.number);
        return out;
    };
    // The same for choices kept as text. Each one must have a text, because a null pointer cannot
    // become a string.
    const auto texts = [](const char* key, bool tab) {
        std::vector<std::string> out;
        for (const SettingChoice& c : find_setting(key, tab)->choices) out.push_back(c.text);
        return out;
    };
    // Comparing whole vectors catches a missing, extra or changed value and also a change of
    // order. The reader's lists are copied into vectors of the same type to allow it.
    EXPECT_EQ(texts("subsystem_choice", false),
              std::vector<std::string>(L::subsystem_codes.begin(), L::subsystem_codes.end()));
    EXPECT_EQ(texts("data_format", false),
              std::vector<std::string>(L::data_formats.begin(), L::data_formats.end()));
    EXPECT_EQ(texts("orientation", false),
              std::vector<std::string>(L::orientations.begin(), L::orientations.end()));
    EXPECT_EQ(texts("recommended_setup", true),
              std::vector<std::string>(L::recommended_setups.begin(), L::recommended_setups.end()));
    EXPECT_EQ(values("cwpbb", true),
              std::vector<double>(L::cwpbb_codes.begin(), L::cwpbb_codes.end()));
    EXPECT_EQ(values("beam_diameter_in", true),
              std::vector<double>(L::beam_diameters_in.begin(), L::beam_diameters_in.end()));
    EXPECT_EQ(values("beam_angle_deg", true),
              std::vector<double>(L::beam_angles_deg.begin(), L::beam_angles_deg.end()));
    EXPECT_EQ(
        values("battery_capacity_wh", false),
        std::vector<double>(L::battery_capacities_wh.begin(), L::battery_capacities_wh.end()));

    // The JSON form: every key of a plan file's panel and tab is described, with its default.
    const auto j = nlohmann::json::parse(settings_json());
    // The sum must equal the catalogue's size, so a setting dropped from the JSON or written to
    // both groups changes it. A missing group makes at() throw, which fails the test.
    EXPECT_EQ(j.at("panel").size() + j.at("tab").size(), settings_catalogue().size());
    for (const auto& s : j.at("tab")) EXPECT_FALSE(s.at("default").is_null()) << s.at("key");
    for (const auto& s : j.at("panel")) {
        // The comparison works both ways: a position or start that has a default fails, and so
        // does any other panel setting without one.
        const bool unset = s.at("kind") == "position" || s.at("kind") == "start";
        EXPECT_EQ(s.at("default").is_null(), unset) << s.at("key");
    }
    // The first two values are expected to give their labels, while 999 is expected back as plain
    // digits and not as blank text.
    EXPECT_EQ(choice_label(*find_setting("cwpbb", true), 4), "Pulse-Coherent");
    EXPECT_EQ(choice_label(*find_setting("beam_diameter_in", true), 1.35), "1.35 inch");
    EXPECT_EQ(choice_label(*find_setting("battery_capacity_wh", false), 999), "999");
}
