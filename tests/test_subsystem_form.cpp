/*
 * Checks the subsystem form exactly as setupUi() builds it, with no tab logic connected. Each test
 * makes its own Form, looks widgets up by object name or through the Ui_Subsystem members, and
 * compares their group, caption, range and starting state with tables written out in the test.
 * Object names and captions are therefore part of what is fixed here, and renaming one in the form
 * means changing its table row. The last test goes further and sets values, to see what the boxes
 * make of input outside their range or finer than their decimals.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTextBrowser>
#include <QWidget>

#include "ui_subsystem_view.h"

namespace {

// The form on a plain page widget, before any tab logic has run.
struct Form {
    // Creates the widgets as descendants of the page and stores plain pointers to them in ui, so
    // those pointers are valid only as long as the page lives.
    Form() { ui.setupUi(&page); }
    template <class T>
    T* find(const char* name) const {
        // Searches the whole widget tree below the page, and gives null when the name is absent or
        // belongs to a widget of another type. Callers therefore assert on the result before using
        // it.
        return page.findChild<T*>(QString::fromLatin1(name));
    }
    QWidget page;
    Ui_Subsystem ui;
};

// The caption beside `field` in its group's form layout.
QString caption_of(const QWidget* field) {
    // The cast gives null for a group laid out in any other way, or with no layout at all. A
    // readable placeholder is returned then, so the comparison fails with a clear text instead of
    // a crash.
    auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
    if (!form) return "<not in a form layout>";
    // labelForField() takes a non-const pointer, hence the const_cast; the field is only looked
    // up, not changed.
    auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(field)));
    return label ? label->text() : "<no caption>";
}

}  // namespace

// One table covers integer and decimal boxes, with the number of decimals deciding which type a
// row must be. The form is only read here, so a single one serves all rows.
TEST(SubsystemForm, SpinBoxesHaveTheirRangesStepsAndInitialValues) {
    struct Case {
        const char* group;
        const char* caption;
        const char* name;
        // Held as double for both kinds of box; the small whole numbers of the integer rows are
        // exact in a double, so comparing them with EXPECT_EQ is sound.
        double min, max, step, value;
        int decimals;  // -1 for integer boxes
    };
    const Case cases[] = {
        {"groupBox", "First Bin Depth [Blank] (m)", "cwpblDoubleSpinBox", 0, 99.99, 0.25, 0.5, 2},
        {"groupBox", "Bin Size (m)", "cwpbsDoubleSpinBox", 0.01, 200, 0.1, 1.0, 2},
        {"groupBox", "Number of Bins (bins)", "cwpbnSpinBox", 1, 200, 1, 30, -1},
        {"groupBox", "Lag Length (m)", "cwpbbDoubleSpinBox", 0, 99.99, 0.05, 0.5, 3},
        {"groupBox", "Pings to Average (pings)", "cwppSpinBox", 0, 500, 1, 1, -1},
        {"groupBox", "Time Between Average Pings (s)", "cwptbpDoubleSpinBox", 0, 99.99, 0.1, 0.1,
         2},
        {"groupBox_2", "Time After BT (s)", "cbttbpDoubleSpinBox", 0, 99.99, 1.0, 0.01, 2},
        {"groupBox_11", "Range Fraction", "cwprtRangeFractionSpinBox", 0, 99.99, 1.0, 0.5, 2},
        {"groupBox_11", "Minimum Bin", "cwprtMinBinSpinBox", 0, 99, 1, 0, -1},
        {"groupBox_11", "Maximum Bin", "cwprtMaxBinSpinBox", 0, 99, 1, 0, -1},
        {"groupBox_3", "Burst Interval (s)", "cbiBurstIntervalDoubleSpinBox", 0, 86400, 1.0, 3600.0,
         2},
        {"groupBox_3", "Number of Ensembles", "cbiNumEnsSpinBox", 0, 5000, 128, 1024, -1},
        {"groupBox_3", "Interleave", "cbiInterleaveSpinBox", 0, 99, 1, 0, -1},
        {"groupBox_3", "Burst ID", "cbiBurstIdSpinBox", 0, 255, 1, 0, -1},
        {"numBeamsGroupBox", "Number of Beams", "numBeamsSpinBox", 1, 4, 1, 4, -1},
    };
    Form f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = f.find<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        // The parent shows which group the box sits in, so a box moved to another group fails even
        // if its name and caption stay the same.
        EXPECT_EQ(w->parentWidget()->objectName(), c.group);
        EXPECT_EQ(caption_of(w), c.caption);
        // QSpinBox and QDoubleSpinBox do not derive from each other, so the cast also proves that
        // the form uses the right kind of box.
        if (c.decimals < 0) {
            auto* box = qobject_cast<QSpinBox*>(w);
            ASSERT_NE(box, nullptr) << "not an integer spin box";
            EXPECT_EQ(box->minimum(), c.min);
            EXPECT_EQ(box->maximum(), c.max);
            EXPECT_EQ(box->singleStep(), c.step);
            EXPECT_EQ(box->value(), c.value);
        } else {
            auto* box = qobject_cast<QDoubleSpinBox*>(w);
            ASSERT_NE(box, nullptr) << "not a decimal spin box";
            EXPECT_EQ(box->decimals(), c.decimals);
            EXPECT_DOUBLE_EQ(box->minimum(), c.min);
            EXPECT_DOUBLE_EQ(box->maximum(), c.max);
            EXPECT_DOUBLE_EQ(box->singleStep(), c.step);
            EXPECT_DOUBLE_EQ(box->value(), c.value);
        }
    }
    // Three places are kept on screen for the lag length only.
    EXPECT_EQ(f.ui.cwpbbDoubleSpinBox->text(), "0.500");
    // Here 0.5 is shown with two places, against three for the lag. The decimal point follows the
    // widget's locale, so these texts need one that writes a point.
    EXPECT_EQ(f.ui.cwpblDoubleSpinBox->text(), "0.50");
}

// The switches must start unticked and the lists without items, since choices and starting values
// are not part of the bare form. A value seen in a running tab was thus put there afterwards.
TEST(SubsystemForm, SwitchesAndListsStartClearedAndEmpty) {
    struct Case {
        const char* group;
        const char* caption;
        const char* name;
    };
    const Case switches[] = {
        {"groupBox", "ON or OFF", "cwponCheckBox"},
        {"groupBox_2", "ON or OFF", "cbtonCheckBox"},
        {"groupBox_3", "Burst Mode ON or OFF", "cbiEnabledCheckBox"},
    };
    const Case lists[] = {
        {"groupBox", "Pulse Type", "cwpbbComboBox"},
        {"groupBox_2", "Pulse Type", "cbtbbComboBox"},
        {"groupBox_11", "Range Tracking", "rangeTrackingComboBox"},
        {"numBeamsGroupBox", "Beam Diameter", "beamDiaComboBox"},
        {"numBeamsGroupBox", "Beam Angle", "beamAngleComboBox"},
        {"recommendSettingGroupBox", "", "recommendCfgComboBox"},
    };
    Form f;
    for (const auto& c : switches) {
        SCOPED_TRACE(c.name);
        auto* box = f.find<QCheckBox>(c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget()->objectName(), c.group);
        EXPECT_EQ(caption_of(box), c.caption);
        // The wording stands in the label beside the box, which caption_of() has just checked;
        // text on the box itself would show up as a second caption.
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_FALSE(box->isChecked());
    }
    for (const auto& c : lists) {
        SCOPED_TRACE(c.name);
        auto* list = f.find<QComboBox>(c.name);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->parentWidget()->objectName(), c.group);
        // An empty caption marks a list that is not tested for one. caption_of() would return a
        // placeholder in angle brackets for a list without a label, which could never equal the
        // empty string.
        if (*c.caption) {
            EXPECT_EQ(caption_of(list), c.caption);
        }
        EXPECT_EQ(list->count(), 0);
    }
    EXPECT_EQ(f.ui.presetButton->text(), "LOAD");
    EXPECT_EQ(f.ui.cloneButton->text(), "Clone");
}

// Titles are checked apart from the object names, because a name such as groupBox_11 tells nothing
// about the heading the user sees.
TEST(SubsystemForm, GroupsAndTheirTitles) {
    const std::pair<const char*, const char*> groups[] = {
        {"groupBox", "Water Profile"},
        {"groupBox_2", "Bottom Track"},
        {"groupBox_11", "Range Tracking"},
        {"groupBox_3", "Burst Mode"},
        {"recommendSettingGroupBox", "Recommend Setting"},
        {"numBeamsGroupBox", "Beams"},
        {"cedGroupBox", "Data Output"},
        {"predictionGroupBox", "Predictions"},
        {"powerDataGroupBox", "Power and Data"},
        {"rangeGroupBox", "Maximum Range"},
        {"velAccGroupBox", "Velocity and Accuracy"},
        {"statusGroupBox", "Status"},
        {"errorGroupBox", "Errors"},
    };
    Form f;
    for (const auto& [name, title] : groups) {
        auto* g = f.find<QGroupBox>(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->title(), title) << name;
    }
    // With this property off, Qt does not fill the box with its own background colour before
    // painting it.
    EXPECT_FALSE(f.ui.predictionGroupBox->autoFillBackground());
}

// The boxes run down a column of four rows before the next column starts. The position in this
// table is the flag's number counted from 0, so both the order of the rows and the place in the
// grid are fixed.
TEST(SubsystemForm, DataOutputGridIsFilledColumnByColumnInFlagOrder) {
    const std::pair<const char*, const char*> flags[] = {
        {"cedBeamVelCheckBox", "Beam Vel"},
        {"cedInstrVelCheckBox", "Instrument Vel"},
        {"cedEarthVelCheckBox", "Earth Vel"},
        {"cedAmpCheckBox", "Amplitude"},
        {"cedCorrCheckBox", "Correlation"},
        {"cedBeamGoodPingCheckBox", "Beam Good Ping"},
        {"cedEarthGoodPingCheckBox", "Earth Good Ping"},
        {"cedEnsCheckBox", "Ensemble"},
        {"cedAncCheckBox", "Ancillary"},
        {"cedBtCheckBox", "Bottom Track"},
        {"cedNmeaCheckBox", "NMEA"},
        {"cedWpEngCheckBox", "WP Engineering"},
        {"cedBtEngCheckBox", "BT Engineering"},
        {"cedSysSettingCheckBox", "System Settings"},
        {"cedRangeTrackingCheckBox", "Range Tracking"},
    };
    Form f;
    auto* grid = qobject_cast<QGridLayout*>(f.ui.cedGroupBox->layout());
    ASSERT_NE(grid, nullptr);
    // The count takes in every item of the layout, spacers included, so exactly these fifteen
    // boxes and nothing else may be in the grid.
    EXPECT_EQ(grid->count(), 15);
    for (int flag = 0; flag < 15; ++flag) {
        const auto& [name, text] = flags[flag];
        SCOPED_TRACE(name);
        auto* box = f.find<QCheckBox>(name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), text);
        EXPECT_FALSE(box->isChecked());
        int row = -1, column = -1, row_span = 0, column_span = 0;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &row_span, &column_span);
        // Flag 6, for example, belongs in row 6 % 4 = 2 and column 6 / 4 = 1. The last column
        // holds only flags 12 to 14.
        EXPECT_EQ(row, flag % 4);
        EXPECT_EQ(column, flag / 4);
    }
}

// Each result is a pair of labels, a fixed caption and a value that stays empty until something is
// predicted. The space after the colon belongs to the caption and is compared too.
TEST(SubsystemForm, PredictionCaptionsAndEmptyResults) {
    struct Case {
        const char* group;
        const char* caption;
        const char* value_label;
    };
    const Case cases[] = {
        {"powerDataGroupBox", "Power Usage: ", "powerLabel"},
        {"powerDataGroupBox", "Number of Batteries: ", "numBatteriesLabel"},
        {"powerDataGroupBox", "Data Usage: ", "dataUsageLabel"},
        {"rangeGroupBox", "First Bin Position: ", "firstBinPosLabel"},
        {"rangeGroupBox", "Water Profile Range: ", "wpRangeLabel"},
        {"rangeGroupBox", "Bottom Track Range: ", "btRangeLabel"},
        {"velAccGroupBox", "Maximum Velocity: ", "maxVelLabel"},
        {"velAccGroupBox", "Standard Deviation: ", "stdLabel"},
    };
    Form f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value_label);
        auto* value = f.find<QLabel>(c.value_label);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->parentWidget()->objectName(), c.group);
        EXPECT_TRUE(value->text().isEmpty());

        // The caption sits to the left of its value label in the group's grid.
        auto* grid = qobject_cast<QGridLayout*>(value->parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        // The row is not fixed by the table but read from the value label, and then used to find
        // the caption. Reordering the rows of a group therefore passes, while separating a caption
        // from its value does not.
        int row = -1, column = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(value), &row, &column, &rs, &cs);
        EXPECT_EQ(column, 1);
        auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), c.caption);
        // pointSize() gives -1 for a font sized in pixels, so this also requires that the size is
        // set in points.
        EXPECT_EQ(caption->font().pointSize(), 8);
        EXPECT_TRUE(caption->font().bold());
        EXPECT_EQ(caption->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QTextBrowser* text : {f.ui.pingingTextBrowser, f.ui.errorTextBrowser}) {
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(text->toPlainText().isEmpty());
    }
    EXPECT_EQ(f.ui.pingingTextBrowser->parentWidget(), f.ui.statusGroupBox);
    EXPECT_EQ(f.ui.errorTextBrowser->parentWidget(), f.ui.errorGroupBox);
}

// Qt's spin boxes do not refuse a value outside their range: setValue() moves it to the nearest
// limit, and a decimal box also rounds to its number of places. The tables pair what is set with
// what the box must then hold.
TEST(SubsystemForm, BoxesClampToTheirRangeAndRoundToTheirDecimals) {
    // Made before the tables, since their rows take box pointers from it.
    Form f;
    struct IntCase {
        QSpinBox* box;
        int set, held;
    };
    const IntCase ints[] = {
        {f.ui.cwpbnSpinBox, 0, 1},           // at least one bin
        {f.ui.cwpbnSpinBox, 500, 200},       //
        {f.ui.cwprtMaxBinSpinBox, 200, 99},  // cannot follow the bins up to 200
        {f.ui.cwppSpinBox, 0, 0},            // zero pings allowed
        {f.ui.cwppSpinBox, 501, 500},        //
        {f.ui.cbiNumEnsSpinBox, 9999, 5000},
        {f.ui.cbiBurstIdSpinBox, 256, 255},
        {f.ui.cbiInterleaveSpinBox, -1, 0},
        {f.ui.numBeamsSpinBox, 0, 1},
        {f.ui.numBeamsSpinBox, 5, 4},
    };
    // Rows for the same box run in order on one form, each starting from the value the last one
    // left. The beams box starts at 4, is pushed down to 1 by setting 0, and so really has to move
    // when 5 brings it back to 4.
    for (const auto& c : ints) {
        c.box->setValue(c.set);
        EXPECT_EQ(c.box->value(), c.held) << c.box->objectName().toStdString() << " " << c.set;
    }
    struct RealCase {
        QDoubleSpinBox* box;
        double set, held;
    };
    const RealCase reals[] = {
        {f.ui.cwpbbDoubleSpinBox, 0.1234, 0.123},  // three places kept
        {f.ui.cwpbbDoubleSpinBox, 0.125, 0.125},   //
        {f.ui.cwpblDoubleSpinBox, 0.126, 0.13},    // two places elsewhere
        {f.ui.cwpblDoubleSpinBox, -1, 0},          //
        {f.ui.cwpblDoubleSpinBox, 150, 99.99},     //
        {f.ui.cwpbsDoubleSpinBox, 0, 0.01},        // bin size never zero
        {f.ui.cwpbsDoubleSpinBox, 250, 200},       //
        {f.ui.cbiBurstIntervalDoubleSpinBox, 90000, 86400},
        {f.ui.cbiBurstIntervalDoubleSpinBox, 90.504, 90.5},
        {f.ui.cwprtRangeFractionSpinBox, 0.333, 0.33},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last binary place, because rounded values such as
    // 0.13 have no exact double. The burst interval shows both effects: 90000 is cut to 86400, and
    // 90.504 is rounded to 90.5.
    for (const auto& c : reals) {
        c.box->setValue(c.set);
        EXPECT_DOUBLE_EQ(c.box->value(), c.held)
            << c.box->objectName().toStdString() << " " << c.set;
    }
}
