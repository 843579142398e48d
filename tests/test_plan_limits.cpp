/*
 * Checks the limits and the rounding a plan is read with against live Qt widgets, so that neither
 * side can change without a test failing. The fixture builds a panel with one tab. The first test
 * walks the settings catalogue and passes its numeric entries to a checker, which finds the box by
 * object name and gives the box and widget_value the same numbers. The second compares the item
 * data of the combo boxes with the plan_limits lists. Doubles are compared exactly, with no
 * tolerance.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMainWindow>
#include <QSpinBox>
#include <cmath>
#include <random>

#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/Settings.h"
#include "PlanModel.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

using namespace kelpra;

// The limits a plan is read with are those of the real widgets, and a value is set exactly as
// the widget sets it.

namespace {

class Limits : public ::testing::Test {
protected:
    void SetUp() override {
        // A subsystem is added before front() is called, so the tab list cannot be empty there.
        panel = new PredictorVM(&window, new PlanModel(fresh_plan(), &window));
        panel->add_subsystem();
        tab = panel->tabs().front();
    }

    // Gives `v` to the box and to widget_value, which must agree to the last bit.
    // A spin box of the catalogue: its object name and the limits the catalogue gives it.
    struct WidgetLimits {
        const char* widget;
        SpinLimits limits;
    };

    static void expect_same(QDoubleSpinBox* box, const WidgetLimits& w, double v) {
        box->setValue(v);
        EXPECT_EQ(box->value(), widget_value(v, w.limits)) << w.widget << " given " << v;
    }

    // Looks for a double spin box first, then an integer one. A name found as neither fails the
    // test, so a renamed widget cannot drop out unnoticed.
    static void check(QWidget* form, const WidgetLimits& w) {
        if (auto* box = form->findChild<QDoubleSpinBox*>(w.widget)) {
            box->blockSignals(true);  // only the box's own rounding is looked at
            EXPECT_EQ(box->minimum(), w.limits.minimum) << w.widget;
            EXPECT_EQ(box->maximum(), w.limits.maximum) << w.widget;
            EXPECT_EQ(box->decimals(), w.limits.decimals) << w.widget;
            // One unit of the last decimal: two decimals give 0.01.
            const double step = std::pow(10.0, -w.limits.decimals);
            // Covers values outside the range, huge values, and decimal ties. 0.125 is an exact
            // binary tie at two decimals, while 2.675 has no exact double, so the order of
            // arithmetic can decide its rounding.
            for (double v : {w.limits.minimum - 1.0, w.limits.maximum + 1.0, 1e300, -1e300, 0.125,
                             0.0625, 2.675, 1.005, 0.045, 9.9951, w.limits.maximum - step / 2,
                             w.limits.minimum + step / 2, w.limits.maximum - step * 0.49}) {
                expect_same(box, w, v);
            }
            std::mt19937 rng(7);
            std::uniform_real_distribution<double> any(w.limits.minimum - 1.0,
                                                       w.limits.maximum + 1.0);
            for (int i = 0; i < 200; ++i) expect_same(box, w, any(rng));
            // A value half a step off the grid, where the rounding direction shows.
            std::uniform_int_distribution<long long> steps(
                0, std::llround((w.limits.maximum - w.limits.minimum) / step));
            for (int i = 0; i < 200; ++i) {
                // With minimum 0 and step 0.01, a draw of 3 gives 0.035, midway between 0.03 and
                // 0.04. The highest draw lands half a step above the maximum.
                expect_same(box, w, w.limits.minimum + (steps(rng) + 0.5) * step);
            }
        } else if (auto* box = form->findChild<QSpinBox*>(w.widget)) {
            box->blockSignals(true);
            EXPECT_EQ(box->minimum(), w.limits.minimum) << w.widget;
            EXPECT_EQ(box->maximum(), w.limits.maximum) << w.widget;
            EXPECT_EQ(w.limits.decimals, 0) << w.widget;
            for (int v : {-2147483647, -101, 0, 1, 99, 100, 201, 256, 5001, 2147483647}) {
                box->setValue(v);
                EXPECT_EQ(box->value(), widget_value(v, w.limits)) << w.widget << " given " << v;
            }
        } else {
            ADD_FAILURE() << "no spin box " << w.widget;
        }
    }

    template <class List>
    static void expect_items(const QComboBox* box, const List& values) {
        // Stops here on a size mismatch, because the loop indexes values by box position. It
        // leaves only this helper, so the caller still checks the remaining boxes.
        ASSERT_EQ(static_cast<std::size_t>(box->count()), values.size())
            << box->objectName().toStdString();
        for (int i = 0; i < box->count(); ++i) {
            const QVariant data = box->itemData(i);
            const auto& v = values[static_cast<std::size_t>(i)];
            // Text codes are compared as strings, since two char pointers would compare by
            // address.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, const char*>) {
                EXPECT_EQ(data.toString().toStdString(), v) << box->objectName().toStdString();
            } else {
                EXPECT_EQ(data.toDouble(), static_cast<double>(v))
                    << box->objectName().toStdString();
            }
        }
    }

    QMainWindow window;
    PredictorVM* panel = nullptr;
    SubsystemVM* tab = nullptr;
};

}  // namespace

TEST_F(Limits, SpinBoxesOfThePanelAndTheTab) {
    for (const Setting& s : settings_catalogue()) {
        const bool box = s.kind == SettingKind::Whole || s.kind == SettingKind::Decimal;
        // Entries with an empty widget name have no box to look up. Tab settings are searched for
        // under the tab, the others from the window down.
        if (box && *s.widget)
            check(s.in_tab ? static_cast<QWidget*>(tab) : &window, {s.widget, s.limits});
    }
}

TEST_F(Limits, ListItemsInListOrder) {
    namespace L = plan_limits;
    expect_items(panel->subsystemComboBox, L::subsystem_codes);
    expect_items(panel->dataFormatComboBox, L::data_formats);
    expect_items(panel->coordinateTransformComboBox, L::coordinate_transforms);
    expect_items(panel->batteryTypeComboBox, L::battery_capacities_wh);
    expect_items(tab->cwpbbComboBox, L::cwpbb_codes);
    expect_items(tab->cbtbbComboBox, L::cbtbb_codes);
    expect_items(tab->rangeTrackingComboBox, L::cwprt_modes);
    expect_items(tab->beamAngleComboBox, L::beam_angles_deg);
    expect_items(tab->beamDiaComboBox, L::beam_diameters_in);
    expect_items(tab->recommendCfgComboBox, L::recommended_setups);
}
