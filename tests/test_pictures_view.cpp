#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QtGlobal>
#include <functional>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/ProfileGeometry.h"
#include "ADCP/Predictor/PredictorFile.h"
#include "FitPanel.h"
#include "MessageBar.h"
#include "PlanTradeoffView.h"
#include "PlanModel.h"
#include "ProfileDiagram.h"
#include "TradeoffView.h"
#include "test_tabs_fixture.h"
#include "window_reading.h"

using namespace kelpra;

namespace {

QStringList g_messages;

void keep_message(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) g_messages << text;
}

// Pixels of the colour the diagram gives unreachable bins.
int unreachable_pixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            if (qRed(c) > 200 && qGreen(c) > 80 && qGreen(c) < 125 && qBlue(c) < 90) ++n;
        }
    }
    return n;
}

QPalette dark_palette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(25, 35, 45));
    p.setColor(QPalette::WindowText, QColor(224, 225, 227));
    return p;
}

}  // namespace

// The diagram paints at any size, light or dark, without a warning from the painter, and
// shows the unreachable bins only when there are some.
TEST(ProfileDiagramPaint, AnySizeWithoutWarnings) {
    struct Case {
        const char* what;
        ProfileInputs in;
        bool unreachable;
    };
    const Case cases[] = {
        {"a new tab", {0, true, 0.5, 1.0, 30, 1.5, 19.91, false, 0}, true},
        {"200 bins deep down", {10000, true, 5, 8, 200, 9, 400, true, 600}, true},
        {"all bins reached", {0, true, 0.5, 1.0, 10, 1.5, 19.91, true, 40}, false},
        {"nothing on", {0, false, 0.5, 1.0, 30, 1.5, 0, false, 0}, false},
    };
    const QSize sizes[] = {{1, 1}, {12, 9}, {60, 40}, {220, 320}, {1600, 2400}};
    g_messages.clear();
    const QtMessageHandler old = qInstallMessageHandler(keep_message);
    for (const Case& c : cases) {
        for (const QPalette& palette : {QPalette(), dark_palette()}) {
            for (const QSize& size : sizes) {
                ProfileDiagram diagram;
                diagram.setPalette(palette);
                diagram.resize(size);
                diagram.set_profile(profile_geometry(c.in));
                QImage image(size, QImage::Format_ARGB32);
                image.fill(palette.color(QPalette::Window));
                diagram.render(&image);
                if (size.width() >= 220) {
                    EXPECT_EQ(unreachable_pixels(image) > 0, c.unreachable)
                        << c.what << " at " << size.width() << "x" << size.height();
                }
            }
        }
    }
    qInstallMessageHandler(old);
    EXPECT_EQ(g_messages.join("\n").toStdString(), "");
}

// The diagram of a tab follows its recalculations and the panel's ADCP depth.
TEST_F(Tabs, ProfileDiagramFollowsTheTab) {
    SubsystemVM* t = add("2");
    const auto profile = [&] { return t->profileDiagram->profile(); };
    const auto unreachable_by_range = [&] {
        int n = 0;
        for (int i = 0; i < t->cwpbnSpinBox->value(); ++i) {
            const double bin = t->cwpbsDoubleSpinBox->value();
            if (results_of(*p, t).first_bin_m + i * bin + bin / 2 > results_of(*p, t).wp_range_m)
                ++n;
        }
        return n;
    };
    EXPECT_EQ(profile().cells.size(), 30u);
    EXPECT_GT(unreachable_by_range(), 0) << "a new tab configures more bins than it reaches";
    EXPECT_EQ(profile().unreachable_bins, unreachable_by_range());
    EXPECT_DOUBLE_EQ(*profile().wp_range_end_m, results_of(*p, t).wp_range_m);

    t->cwpbnSpinBox->setValue(12);
    EXPECT_EQ(profile().cells.size(), 12u);
    EXPECT_EQ(profile().unreachable_bins, unreachable_by_range());

    t->cbtonCheckBox->setChecked(true);
    ASSERT_TRUE(profile().bt_range_end_m.has_value());
    EXPECT_DOUBLE_EQ(*profile().bt_range_end_m, results_of(*p, t).bt_range_m);

    p->ctdSpinBox->setValue(40);
    EXPECT_DOUBLE_EQ(profile().transducer_m, 40);
    EXPECT_DOUBLE_EQ(*profile().bt_range_end_m, 40 + results_of(*p, t).bt_range_m);

    t->cwponCheckBox->setChecked(false);
    EXPECT_TRUE(profile().cells.empty());
    EXPECT_FALSE(profile().wp_range_end_m.has_value());
}

// A tab shows every evaluation it is given, also one of the same plan from another defaults
// file (edited while the window is open): its labels and its drawing follow, and come back.
TEST_F(Tabs, ATabFollowsANewEvaluationOfTheSamePlan) {
    SubsystemVM* t = add("2");
    add("3");
    const Plan plan = p->model()->plan();
    QFile file(QString::fromStdString(predictor_json_path().string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every block's reference range longer by a hundred metres or more.
    const std::string longer = file.readAll().replace("\"RANGE\": ", "\"RANGE\": 1").toStdString();
    const PlanEvaluation other = evaluate_plan(plan, PredictorDefaults::parse(longer));
    ASSERT_NE(other.tabs[0].texts.wp_range, p->model()->evaluation().tabs[0].texts.wp_range);
    for (const PlanEvaluation* e : {&other, &p->model()->evaluation()}) {
        t->show_plan(plan.panel, 2, plan.tabs[0], e->tabs[0]);
        EXPECT_EQ(t->wpRangeLabel->text().toStdString(), e->tabs[0].texts.wp_range);
        EXPECT_EQ(t->pingingTextBrowser->toPlainText().toStdString(), e->tabs[0].texts.summary);
        EXPECT_TRUE(t->profileDiagram->profile() ==
                    tab_profile(plan.panel, plan.tabs[0], e->tabs[0].results));
    }
}

// The plots are computed only while open, after the recalculation, and their marked choice
// is the tab's own figures, in standard and in burst pinging.
TEST_F(Tabs, TradeoffsOpenOnlyWhenShownAndMatchTheTab) {
    SubsystemVM* t = add("3");
    add("2");
    p->tabSubsystem->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t->tradeoffView->isVisible());
    EXPECT_TRUE(t->tradeoffView->by_interval().points.empty()) << "computed while closed";

    t->tradeoffGroupBox->setChecked(true);
    EXPECT_TRUE(t->tradeoffView->stale()) << "computed before the event loop ran";
    QCoreApplication::processEvents();
    ASSERT_FALSE(t->tradeoffView->stale());

    for (bool burst : {false, true}) {
        t->cbiEnabledCheckBox->setChecked(burst);
        t->cwppSpinBox->setValue(burst ? 7 : 3);
        QCoreApplication::processEvents();
        ASSERT_FALSE(t->tradeoffView->stale()) << burst;
        for (const TradeoffCurve* c :
             {&t->tradeoffView->by_interval(), &t->tradeoffView->by_pings()}) {
            EXPECT_FALSE(c->points.empty()) << burst;
            EXPECT_DOUBLE_EQ(c->current.energy_wh, results_of(*p, t).power_wh) << burst;
            EXPECT_DOUBLE_EQ(c->current.batteries, results_of(*p, t).num_batteries) << burst;
            EXPECT_DOUBLE_EQ(c->current.std_m_s, results_of(*p, t).std_m_s) << burst;
            EXPECT_DOUBLE_EQ(c->current.data_bytes, results_of(*p, t).data_bytes) << burst;
        }
        EXPECT_EQ(t->tradeoffView->by_pings().current.x, burst ? 7 : 3);
        EXPECT_EQ(t->tradeoffView->by_interval().current.x, p->ceiDoubleSpinBox->value());
    }

    // A tab that is not in front keeps its plots stale until it comes forward.
    p->tabSubsystem->setCurrentIndex(1);
    t->cwppSpinBox->setValue(9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t->tradeoffView->stale());
    p->tabSubsystem->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t->tradeoffView->stale());
    EXPECT_EQ(t->tradeoffView->by_pings().current.x, 9);
}

// The whole plan's plots sit in each tab's trade-off group, are computed only while open and
// follow changes made in any tab, marking the figures of the verdict.
TEST_F(Tabs, PlanTradeoffFollowsEveryTab) {
    SubsystemVM* t = add("3");
    SubsystemVM* other = add("2");
    p->tabSubsystem->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t->planTradeoffView->tradeoff().points.empty()) << "computed while closed";

    t->tradeoffGroupBox->setChecked(true);
    QCoreApplication::processEvents();
    ASSERT_FALSE(t->planTradeoffView->stale());
    for (int pings : {7, 40}) {
        other->cwppSpinBox->setValue(pings);
        EXPECT_TRUE(t->planTradeoffView->stale()) << pings;
        QCoreApplication::processEvents();
        ASSERT_FALSE(t->planTradeoffView->stale()) << pings;
        const Plan plan = p->model()->plan();
        const PlanAnswers a = evaluate_plan(plan).answers;
        const PlanTradeoff& shown = t->planTradeoffView->tradeoff();
        EXPECT_FALSE(shown.points.empty());
        EXPECT_EQ(shown.current.interval_s, p->ceiDoubleSpinBox->value());
        EXPECT_DOUBLE_EQ(shown.current.batteries_needed, a.inputs.batteries_needed) << pings;
        EXPECT_DOUBLE_EQ(shown.current.card_days, a.endurance.card_days) << pings;
        EXPECT_EQ(shown.packs_fitted, plan.panel.num_batteries);
    }
}

// A change never moves the box being edited or those above it: the profile warning coming
// or going, a message in the message bar and a longer verdict all leave the tab's settings
// where they were.
TEST_F(Tabs, AChangeMovesNoBoxOfTheForm) {
    SubsystemVM* t = add("2");
    window->show();
    QApplication::setActiveWindow(window.get());
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    const auto y_of = [this](QWidget* w) { return w->mapTo(window.get(), QPoint()).y(); };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a bin size that brings the profile warning", [t] { t->cwpbsDoubleSpinBox->setValue(5); }},
        {"a bin size that takes it away", [t] { t->cwpbsDoubleSpinBox->setValue(0.1); }},
        {"more bins", [t] { t->cwpbnSpinBox->setValue(200); }},
        {"a clamped value said in the message bar",
         [t] {
             t->cwpbsDoubleSpinBox->setFocus();
             t->cwpbsDoubleSpinBox->selectAll();
             QTest::keyClicks(t->cwpbsDoubleSpinBox, "9999");
             QTest::keyClick(t->cwpbsDoubleSpinBox, Qt::Key_Return);
         }},
        {"a plan that no longer fits", [this] { p->deploymentDurationSpinBox->setValue(9999); }},
    };
    // The fit preview open above the tabs: its search and its table come and go at each edit.
    window->findChild<QPushButton*>("makeItFitButton")->click();
    const auto answered = [this, &settle] {
        settle();
        // The verdict line says "Searching..." from a search's start until its answer.
        return !p->fit_panel->verdict()->text().startsWith("Searching");
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(), 20000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int heading = y_of(t->groupBox);
        const int bin_size = y_of(t->cwpbsDoubleSpinBox);
        const int blank = y_of(t->cwpblDoubleSpinBox);
        c.change();
        settle();
        for (const char* when : {"while searching", "with the search's answer"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(y_of(t->groupBox), heading) << "the Water Profile heading";
            EXPECT_EQ(y_of(t->cwpbsDoubleSpinBox), bin_size);
            EXPECT_EQ(y_of(t->cwpblDoubleSpinBox), blank);
            QTRY_VERIFY_WITH_TIMEOUT(answered(), 20000);
        }
    }
    EXPECT_FALSE(window->messages()->messages().isEmpty()) << "the message bar was shown";
}
