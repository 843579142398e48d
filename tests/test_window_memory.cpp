// The Help menu, File > Open Recent, what the window keeps between runs, and the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ADCP/Plan/PlanFile.h"
#include "BreakdownView.h"
#include "DeploymentAnswers.h"
#include "HelpMenu.h"
#include "MessageBar.h"
#include "PlanDocument.h"
#include "RecentPlans.h"
#include "TabBreakdownBox.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

using namespace kelpra;

namespace {

// Finds a menu of the menu bar by its exact title, the & of the shortcut letter included. Gives
// null if there is none, and the window keeps ownership.
QMenu* menu(const QMainWindow& window, const QString& title) {
    for (QAction* a : window.menuBar()->actions()) {
        if (a->text() == title) return a->menu();
    }
    return nullptr;
}

// The same search within one menu. `m` must not be null; the result is null if no entry has
// exactly this text.
QAction* item(const QMenu* m, const QString& text) {
    for (QAction* a : m->actions()) {
        if (a->text() == text) return a;
    }
    return nullptr;
}

// Runs `check` on the next modal message box, then closes it.
void on_next_box(std::function<void(QMessageBox*)> check) {
    // Call this before the action that opens the box. A modal box holds up its caller until it is
    // closed, so the check has to run from the box's own event loop, where the timer fires.
    // `check` is captured by copy because this function has returned by then.
    QTimer::singleShot(0, [check] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, and the test goes on after it.
        ASSERT_NE(box, nullptr);
        check(box);
        box->accept();
    });
}

// Opening the window is apart from SetUp so that a test can end one run and start the next:
// window.reset(), then open_window().
class Window : public ::testing::Test {
protected:
    void SetUp() override { open_window(); }
    void open_window() {
        // The new window is built before the assignment destroys an old one, so a restart needs
        // the reset() first. Otherwise the new window would read what is kept before the old one
        // had gone.
        window = std::make_unique<MainWindow>();
        p = window->predictor();
    }
    // Picks the subsystem by its code, adds it and returns the new tab, which is the last. The
    // pointer ends with the window.
    SubsystemVM* add(const char* code) {
        p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData(code));
        p->add_subsystem();
        return p->tabs().back();
    }
    QString write(const char* name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(write_plan(Plan{}).c_str());
        return path;
    }

    // Declared before the window so that it is destroyed after it. The plans' files are deleted
    // with it.
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    // Belongs to the window: it dangles after window.reset() until open_window() sets it again.
    PredictorVM* p = nullptr;
};

}  // namespace

TEST_F(Window, HelpMenuShowsShortcutsAndAbout) {
    QMenu* help = menu(*window, "&Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(window->menuBar()->actions().back()->menu(), help) << "Help comes last";
    QAction* keys = item(help, "&Keyboard Shortcuts");
    ASSERT_NE(keys, nullptr);
    // Compared with the platform's standard help key, which need not be the same everywhere.
    EXPECT_EQ(keys->shortcut(), QKeySequence(QKeySequence::HelpContents));
    on_next_box([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Keyboard Shortcuts");
        for (const char* listed : {"Ctrl+O", "Open Plan", "Ctrl+Shift+S", "Save Plan As", "Ctrl+Q",
                                   "Quit", "Tab, Shift+Tab"}) {
            EXPECT_TRUE(box->text().contains(listed)) << listed;
        }
    });
    // Returns only once the box has been checked and closed.
    keys->trigger();

    QAction* about = item(help, "&About Kelpra");
    ASSERT_NE(about, nullptr);
    on_next_box([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "About Kelpra");
        EXPECT_EQ(box->text(), about_text());
    });
    about->trigger();

    const QString text = about_text();
    EXPECT_TRUE(text.contains("<h3>Kelpra " + QString(KELPRA_VERSION) + "</h3>"))
        << text.toStdString();
    // The test runs beside the data files, as the program does.
    const QString here = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(text.contains("AdcpCommands.json: " + here + "/cvi_core/ADCP/AdcpCommands.json") ||
                text.contains("AdcpCommands.json: " + here))
        << text.toStdString();
    EXPECT_TRUE(text.contains("predictor.json: " + here)) << text.toStdString();
    EXPECT_TRUE(text.contains("Copyright Corvane Inc."));
}

TEST_F(Window, OpenRecentListsTheLastEightPlansAndDropsMissingOnes) {
    QMenu* file = menu(*window, "&File");
    ASSERT_NE(file, nullptr);
    QAction* recent_item = item(file, "Open &Recent");
    ASSERT_NE(recent_item, nullptr);
    QMenu* recent = recent_item->menu();
    EXPECT_FALSE(recent->isEnabled()) << "nothing opened yet";

    QStringList saved;
    for (int i = 0; i < 10; ++i) {
        // Prepending keeps the newest first, as the menu does: plan9 is saved[0], plan4 is
        // saved[5] and plan0 comes last. Saving alone is enough to enter a plan in the list.
        saved.prepend(dir.filePath(QString("plan%1.kelpra").arg(i)));
        ASSERT_TRUE(window->document()->save_to(saved.front()));
    }
    // Opening one moves it to the top.
    ASSERT_TRUE(window->document()->open_file(saved[5]));
    // The last eight saved are plan9 to plan2. With plan4 moved to the top the list is plan4, 9,
    // 8, 7, 6, 5, 3, 2, still eight.
    QStringList expected = saved.mid(0, 8);
    expected.removeAll(saved[5]);
    expected.prepend(saved[5]);
    expected = expected.mid(0, 8);
    EXPECT_EQ(window->recent()->paths(), expected);
    ASSERT_EQ(recent->actions().size(), 8);
    // The number before the name is also the entry's shortcut key.
    EXPECT_EQ(recent->actions()[0]->text(), "&1 plan4.kelpra");

    // The list outlives the window.
    window.reset();
    open_window();
    // The old menu went with its window, so it has to be looked up again.
    recent = item(menu(*window, "&File"), "Open &Recent")->menu();
    EXPECT_EQ(window->recent()->paths(), expected);

    // A plan that has gone leaves the list with a message; one that is there opens.
    ASSERT_TRUE(QFile::remove(expected[1]));
    // The second entry is plan9, whose file has just been deleted.
    recent->actions()[1]->trigger();
    EXPECT_EQ(window->recent()->paths().size(), 7);
    EXPECT_FALSE(window->recent()->paths().contains(expected[1]));
    ASSERT_EQ(window->messages()->messages().size(), 1);
    EXPECT_TRUE(window->messages()->messages()[0].contains(QFileInfo(expected[1]).fileName() +
                                                           " no longer exists"));
    // The failed opening must leave the document without a path.
    EXPECT_EQ(window->document()->plan_path(), "");
    // With plan9 gone, the entries have moved up and the second is now plan8, expected[2].
    recent->actions()[1]->trigger();
    EXPECT_EQ(window->document()->plan_path(), expected[2]);
    EXPECT_EQ(window->recent()->paths().front(), expected[2]);
}

TEST_F(Window, GroupsOpenedAndTheWindowPlaceAreKeptFirstStartIsTheDesignedOne) {
    // First start: today's window and closed groups.
    const QRect first = window->geometry();
    // Destroyed without close(), so the window's place must not have been kept.
    window.reset();
    open_window();
    EXPECT_EQ(window->geometry(), first) << "nothing kept before a window is closed";
    SubsystemVM* t = add("3");
    EXPECT_FALSE(t->breakdown_box->isChecked());
    // The window is not shown, so isVisible() would say false in any case. isVisibleTo(t) tells
    // whether the view would appear if the tab did.
    EXPECT_FALSE(t->breakdown_box->energy_view()->isVisibleTo(t));
    EXPECT_FALSE(t->tradeoffGroupBox->isChecked());
    EXPECT_FALSE(t->tradeoffView->isVisibleTo(t));

    // Opened in one tab, a group opens in the tabs added later and in the next run.
    t->breakdown_box->setChecked(true);
    EXPECT_TRUE(t->breakdown_box->energy_view()->isVisibleTo(t));
    EXPECT_TRUE(add("4")->breakdown_box->isChecked());
    // Each group is remembered by itself, so opening the breakdown must not open the trade-off.
    EXPECT_FALSE(p->tabs().back()->tradeoffGroupBox->isChecked());

    // Differs from the first start in both position and height, so that each has to be restored.
    const QRect moved(first.topLeft() + QPoint(7, 5), first.size() - QSize(0, 30));
    window->setGeometry(moved);
    // Closing with tabs added may ask about the unsaved plan. The timer is set first because that
    // box would hold up close(), and it does nothing if no box appears.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Close)->click();
        }
    });
    // True only if the window accepted the closing, which is when its place is kept.
    ASSERT_TRUE(window->close());
    window.reset();
    open_window();
    EXPECT_EQ(window->geometry(), moved);
    EXPECT_TRUE(add("2")->breakdown_box->isChecked());
    EXPECT_FALSE(p->tabs().back()->tradeoffGroupBox->isChecked());

    // Closed again, the next tab starts closed.
    p->tabs().back()->breakdown_box->setChecked(false);
    EXPECT_FALSE(add("2")->breakdown_box->isChecked());
}

TEST_F(Window, TabKeyFollowsTheReadingOrder) {
    SubsystemVM* t = add("2");
    auto* start = window->findChild<QDateTimeEdit*>("deploymentStartDateTimeEdit");
    auto* calculate = window->findChild<QCheckBox*>("speedOfSoundCalculateCheckBox");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(calculate, nullptr);
    // Panel column top to bottom, then the tabs; in a tab the answers, then the settings row
    // by row.
    const std::vector<QWidget*> reading = {
        p->ceiDoubleSpinBox,
        p->cwsSpinBox,
        p->speedOfSoundSpinBox,
        calculate,
        p->dataFormatComboBox,
        p->cerecordCheckBox,
        p->subsystemComboBox,
        p->addSubsystemButton,
        p->deploymentDurationSpinBox,
        p->storageSizeSpinBox,
        start,
        p->saveCommandsButton,
        p->darkCheckBox,
        t->cwponCheckBox,
        t->cwptbpDoubleSpinBox,
        t->cbtonCheckBox,
        t->cwprtMaxBinSpinBox,
        t->cbiEnabledCheckBox,
        t->cbiBurstIdSpinBox,
        t->presetButton,
        t->beamAngleComboBox,
        t->cedBeamVelCheckBox,
        t->tradeoffGroupBox,
    };
    // Where each widget first comes in the Tab chain from the first.
    std::map<const QWidget*, int> place;
    QWidget* w = p->ceiDoubleSpinBox;
    // The focus chain is a ring, so 3000 steps may go round more than once. try_emplace keeps the
    // first place found and ignores later laps.
    for (int i = 0; i < 3000; ++i, w = w->nextInFocusChain()) place.try_emplace(w, i);
    for (std::size_t i = 1; i < reading.size(); ++i) {
        // Checked before the lookups below, since operator[] would enter a missing widget at place
        // 0.
        ASSERT_TRUE(place.count(reading[i])) << reading[i]->objectName().toStdString();
        // Only the order counts; other widgets may lie between two neighbours of the list.
        EXPECT_LT(place[reading[i - 1]], place[reading[i]])
            << reading[i - 1]->objectName().toStdString() << " before "
            << reading[i]->objectName().toStdString();
    }
}

TEST_F(Window, DeploymentStartTakesTypedDigitsAtOnce) {
    window->show();
    // Keyboard focus needs an active window; without one hasFocus() would be false.
    QApplication::setActiveWindow(window.get());
    auto* start = window->findChild<QDateTimeEdit*>("deploymentStartDateTimeEdit");
    ASSERT_NE(start, nullptr);
    // Reached with the keyboard, and reached with the mouse in the middle of the text.
    p->storageSizeSpinBox->setFocus();
    // The storage size comes just before the start in the Tab order, so one Tab must arrive there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(start->hasFocus());
    // No part is selected by hand: the digits must go to the year as soon as the field has focus.
    QTest::keyClicks(start, "2031");
    EXPECT_EQ(start->date().year(), 2031);
    // A click in a part selects it: the year at the left, the minutes at the right.
    QLineEdit* line = start->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(6, line->height() / 2));
    QTest::keyClicks(start, "2032");
    EXPECT_EQ(start->date().year(), 2032) << start->text().toStdString();
    // The width of the text less 3 pixels, which lands on the last digit, in the minutes.
    const int end = line->fontMetrics().horizontalAdvance(line->text()) - 3;
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(end, line->height() / 2));
    QTest::keyClicks(start, "45");
    EXPECT_EQ(start->time().minute(), 45) << start->text().toStdString();
}
