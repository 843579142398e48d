// The window on a laptop screen (1366x768) and a desktop one (1920x1080): the verdict, the
// totals and the open tab's predictions are on screen whole without scrolling, with one tab
// and with sixteen; on the larger screen also the tab's summary, errors and profile. Runs in a
// virtual display of the screen's size (see CMakeLists.txt), as a first start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <memory>

#include "AnswersView.h"
#include "DeploymentAnswers.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

namespace {

// True when all of `w` is drawn: inside the screen, and not clipped by a parent or hidden by
// scrolling. A widget's visible region leaves out its opaque children, so theirs count too.
::testing::AssertionResult shown_whole(QWidget* w) {
    const QString name = w->objectName();
    if (!w->isVisible()) return ::testing::AssertionFailure() << name.toStdString() << " hidden";
    QRegion seen = w->visibleRegion();
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (child->isVisible())
            seen += child->visibleRegion().translated(child->mapTo(w, QPoint()));
    }
    const QRect on_screen(w->mapToGlobal(QPoint()), w->size());
    if (!w->screen()->geometry().contains(on_screen)) {
        return ::testing::AssertionFailure() << name.toStdString() << " off the screen";
    }
    if (QRegion(w->rect()).subtracted(seen).isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << name.toStdString() << ": " << seen.boundingRect().width() << "x"
           << seen.boundingRect().height() << " of " << w->width() << "x" << w->height()
           << " visible";
}

// A label shows all its text: as wide as its one line, or as high as its wrapped lines.
::testing::AssertionResult text_whole(QLabel* label) {
    const bool whole = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                         : label->width() >= label->sizeHint().width();
    if (whole) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << label->objectName().toStdString() << " cut: \""
                                         << label->text().toStdString() << "\"";
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        p = window->predictor();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void add(const char* code) {
        p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData(code));
        p->add_subsystem();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QTest::qWait(50);
    }
    bool large_screen() const {
        const QSize s = window->screen()->size();
        return s.width() >= 1920 && s.height() >= 1080;
    }
    void expect_answers_in_view() {
        settle();
        SCOPED_TRACE(std::to_string(p->tabs().size()) + " tabs on " +
                     std::to_string(window->screen()->size().width()) + "x" +
                     std::to_string(window->screen()->size().height()));
        EXPECT_TRUE(shown_whole(p->answers->view->verdict()));
        EXPECT_TRUE(text_whole(p->answers->view->verdict()));
        EXPECT_TRUE(shown_whole(p->predictionGroupBox));
        for (QLabel* label : p->predictionGroupBox->findChildren<QLabel*>()) {
            EXPECT_TRUE(shown_whole(label));
            EXPECT_TRUE(text_whole(label));
        }
        auto* tab = qobject_cast<SubsystemVM*>(p->tabSubsystem->currentWidget());
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(shown_whole(tab->predictionGroupBox));
        for (QLabel* label : tab->predictionGroupBox->findChildren<QLabel*>()) {
            EXPECT_TRUE(shown_whole(label));
            EXPECT_TRUE(text_whole(label));
        }
        if (large_screen()) {
            EXPECT_TRUE(shown_whole(tab->pingingTextBrowser));
            EXPECT_TRUE(shown_whole(tab->errorTextBrowser));
            EXPECT_TRUE(shown_whole(tab->profileDiagram));
        }
    }

    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
};

}  // namespace

TEST_F(Layout, TheScreenIsTheOneAskedFor) {
    const QByteArray wanted = qgetenv("KELPRA_SCREEN");
    ASSERT_FALSE(wanted.isEmpty()) << "run through ctest, which starts the virtual display";
    const QSize s = window->screen()->size();
    EXPECT_EQ(QString("%1x%2").arg(s.width()).arg(s.height()), QString(wanted));
}

TEST_F(Layout, OneTabItsAnswersAreInView) {
    add("3");
    expect_answers_in_view();
}

TEST_F(Layout, SixteenTabsTheOpenOnesAnswersAreInView) {
    const char* codes = "234678ABCDE23467";
    for (int i = 0; i < 16; ++i) add(std::string(1, codes[i]).c_str());
    p->tabSubsystem->setCurrentIndex(0);
    expect_answers_in_view();
    p->tabSubsystem->setCurrentIndex(15);
    expect_answers_in_view();
}

TEST_F(Layout, TheTabScrollsAndTheVerdictAndTotalsStay) {
    add("2");
    settle();
    auto* tab = p->tabs().front();
    QScrollBar* bar = tab->tabScrollArea->verticalScrollBar();
    if (bar->maximum() == 0) GTEST_SKIP() << "the whole tab fits on this screen";
    bar->setValue(bar->maximum());
    settle();
    EXPECT_TRUE(shown_whole(p->answers->view->verdict()));
    EXPECT_TRUE(shown_whole(p->predictionGroupBox));
    EXPECT_TRUE(shown_whole(tab->cedGroupBox)) << "the last settings scroll into view";
    EXPECT_EQ(p->scrollArea->verticalScrollBar()->value(), 0) << "the panel column stays";
}

// The wheel at the end of a tab's own scroll area scrolls nothing else: there is no outer
// area that could take the totals and the verdict out of view.
TEST_F(Layout, TheWheelAtTheEndOfTheTabMovesNeitherTotalsNorVerdict) {
    add("2");
    settle();
    auto* tab = p->tabs().front();
    QScrollBar* bar = tab->tabScrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
    QWidget* under = tab->tabScrollArea->viewport();
    for (int i = 0; i < 10; ++i) {
        const QPointF at = QRectF(under->rect()).center();
        QWheelEvent wheel(at, QPointF(under->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel);
    }
    settle();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(p->scrollArea->verticalScrollBar()->maximum(), 0) << "nothing to scroll outside";
    EXPECT_TRUE(shown_whole(p->answers->view->verdict()));
    EXPECT_TRUE(shown_whole(p->predictionGroupBox));
}

// Every label of the trade-off plots stands whole: each tick of a value axis is written with
// the decimals its step needs (never cut to "0...."), and an axis title is no longer than the
// side of the plot it stands beside.
TEST_F(Layout, TradeoffLabelsAreWhole) {
    add("2");
    SubsystemVM* t = p->tabs().front();
    t->tradeoffGroupBox->setChecked(true);
    settle();
    const QList<QtCharts::QChartView*> views = t->findChildren<QtCharts::QChartView*>();
    ASSERT_EQ(views.size(), 5);
    for (QtCharts::QChartView* view : views) {
        QtCharts::QChart* chart = view->chart();
        SCOPED_TRACE(chart->title().toStdString());
        for (QtCharts::QAbstractAxis* axis : chart->axes()) {
            const bool vertical = axis->orientation() == Qt::Vertical;
            const double side = vertical ? chart->plotArea().height() : chart->plotArea().width();
            EXPECT_LE(QFontMetricsF(axis->titleFont()).horizontalAdvance(axis->titleText()), side)
                << axis->titleText().toStdString();
            auto* values = qobject_cast<QtCharts::QValueAxis*>(axis);
            if (!values) continue;
            const double step = (values->max() - values->min()) / (values->tickCount() - 1);
            for (int k = 0; k < values->tickCount(); ++k) {
                const double tick = values->min() + k * step;
                const QString label =
                    QString::asprintf(values->labelFormat().toLatin1().constData(), tick);
                EXPECT_NEAR(label.toDouble(), tick, step * 1e-6) << label.toStdString();
                EXPECT_LE(label.size(), 6) << label.toStdString();
            }
        }
    }
}

// Every list of the deployment panel and of a tab shows each of its items whole in its box
// ("Alkaline [440 W-Hr]", not "Alkaline [440 W-H").
TEST_F(Layout, EveryListShowsItsItemsWhole) {
    add("2");
    settle();
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!list->isVisibleTo(window.get())) continue;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const int room = list->style()
                             ->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, list)
                             .width();
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)), room)
                << list->objectName().toStdString() << ": \""
                << list->itemText(i).toStdString() << "\"";
        }
    }
}
