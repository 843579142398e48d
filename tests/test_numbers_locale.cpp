// Number boxes read and show a point before the decimals whatever the locale, as the results
// and the command file do; a comma typed as the decimal separator counts as a point.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <memory>

#include "ADCP/Plan/PlanFile.h"
#include "PlanModel.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

using namespace kelpra;

namespace {

// Selects the whole text of `box`, types `text` key by key and presses Return.
void type_into(QAbstractSpinBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

class NumbersInLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(GetParam()));
        window = std::make_unique<MainWindow>();
        p = window->predictor();
        p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData("2"));
        p->add_subsystem();
        t = p->tabs().front();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
    SubsystemVM* t = nullptr;
};

}  // namespace

TEST_P(NumbersInLocale, PointAndCommaBothTypeTheDecimalPoint) {
    const struct {
        const char* what;
        QDoubleSpinBox* box;
        const char* typed;
        double value;
        const char* shown;
    } cases[] = {
        {"bin size, point", t->cwpbsDoubleSpinBox, "1.5", 1.5, "1.50"},
        {"bin size, comma", t->cwpbsDoubleSpinBox, "2,25", 2.25, "2.25"},
        {"interval, comma", p->ceiDoubleSpinBox, "2,5", 2.5, "2.50"},
        {"interval, point", p->ceiDoubleSpinBox, "0.75", 0.75, "0.75"},
        {"burst interval, thousands without separator", t->cbiBurstIntervalDoubleSpinBox, "12345.5",
         12345.5, "12345.50"},
        {"lag length, three decimals with a comma", t->cwpbbDoubleSpinBox, "1,125", 1.125, "1.125"},
        {"above the top with a comma, clamped", t->cwpbsDoubleSpinBox, "1234,5", 200, "200.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.box->setEnabled(true);
        type_into(c.box, c.typed);
        EXPECT_DOUBLE_EQ(c.box->value(), c.value);
        EXPECT_EQ(c.box->text(), c.shown);
    }
    // The plan and the command file keep their points.
    type_into(t->cwpbsDoubleSpinBox, "1,5");
    type_into(p->ceiDoubleSpinBox, "2.5");
    const QStringList lines = p->commandFileTextBrowser->toPlainText().split('\n');
    EXPECT_TRUE(lines.contains("CWPBS[0] 1.5")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("CEI 00:00:02.50")) << lines.join('\n').toStdString();
    EXPECT_NE(write_plan(p->model()->plan()).find("\"cwpbs_m\": 1.5"), std::string::npos);
}

TEST_P(NumbersInLocale, NoGroupSeparatorIsShownOrRead) {
    // Integer boxes: a separator typed between digits is refused, so "1.000" or "1,000" is
    // never read as a thousand in one locale and as one in another.
    for (const char* typed : {"1.000", "1,000", "1 000"}) {
        SCOPED_TRACE(typed);
        type_into(p->deploymentDurationSpinBox, typed);
        EXPECT_EQ(p->deploymentDurationSpinBox->value(), 1000);
    }
    EXPECT_EQ(p->deploymentDurationSpinBox->text(), "1000");
    t->cbiBurstIntervalDoubleSpinBox->setValue(86400);
    EXPECT_EQ(t->cbiBurstIntervalDoubleSpinBox->text(), "86400.00");
    // Dates stay ISO.
    EXPECT_EQ(window->findChild<QDateTimeEdit*>("deploymentStartDateTimeEdit")->displayFormat(),
              "yyyy-MM-dd HH:mm");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersInLocale, ::testing::Values("de_DE", "fr_FR", "C"),
                         [](const auto& info) { return std::string(info.param); });
