/*
 * Tests the main window from the outside: they set boxes, click buttons and add or close tabs,
 * then read what comes back in the labels, bars, tooltips, status bar, command file text and plan
 * model. Tests on the fixture start from a fresh window without tabs, so none depends on settings
 * another made in its widgets. Inside a test the order does matter: the tables of cases are run
 * top to bottom on one window, and a case starts from the state its predecessors left. Modal
 * dialogs are answered by helpers or timers set up before the call that opens the dialog, because
 * that call returns only after the dialog is gone. The application style sheet outlives a window,
 * so tests that switch to the dark style switch back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Power.h"
#include "AnswersView.h"
#include "CommandFileSave.h"
#include "DeploymentAnswers.h"
#include "DeploymentBox.h"
#include "FitBinsButton.h"
#include "FitPanel.h"
#include "IntervalOffer.h"
#include "MessageBar.h"
#include "PlanModel.h"
#include "TabBreakdownBox.h"
#include "dialog_answerer.h"
#include "home_at.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"
#include "window_reading.h"

using namespace kelpra;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with a non-empty command
// file fails in the calling test instead of stopping here.
QString read_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Tests pick lines by position: without tabs there are nine, with CEPO at 1, CEOUTPUT at 2, CEI at
// 3, CWS at 4, CWSS at 5 and CERECORD at 6. A line break at the end of the text would add an empty
// tenth entry.
QStringList command_lines(const PredictorVM& p) {
    return p.commandFileTextBrowser->toPlainText().split('\n');
}

class Panel : public ::testing::Test {
protected:
    // There is no show() here, although tests read windowHandle() and isVisible(): they rely on
    // the window having shown itself by the time its constructor returns.
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        p = window->predictor();
    }
    // currentMessage() gives the text set by showMessage(), not the text of widgets placed in the
    // status bar.
    QString status() const { return window->statusBar()->currentMessage(); }
    // Takes the path a user takes: select the code in the list, then add. The code has to be the
    // data of a list item, such as "2" or "E"; for any other, findData() gives -1, which leaves
    // the list with no selection.
    void add(const char* code) {
        p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData(code));
        p->add_subsystem();
    }

    std::unique_ptr<MainWindow> window;
    // Not owned here; it is obtained from `window` and must not be used after the window is gone.
    PredictorVM* p = nullptr;
};

}  // namespace

TEST_F(Panel, StartsWithNoTabsAndTheDeploymentWideCommandFile) {
    // The designed 1590 x 1005 where the screen has room; the offscreen screen is smaller.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    EXPECT_EQ(window->windowHandle()->title(), "Corvane Inc. - Kelpra");
    EXPECT_FALSE(window->windowIcon().availableSizes().isEmpty()) << ":cvi.ico loads";
    EXPECT_EQ(p->tabSubsystem->count(), 0) << "placeholder pages removed";
    EXPECT_TRUE(p->tabSubsystem->tabsClosable());
    EXPECT_TRUE(p->model()->plan().tabs.empty());
    EXPECT_EQ(status(), "Add a subsystem to begin configuring...");
    EXPECT_TRUE(p->revLabel->text().endsWith("Rev 1.13"));

    // The whole text is compared once, in order, because later tests index into it. Without tabs
    // CEPO keeps its trailing blank and no codes follow it.
    EXPECT_EQ(command_lines(*p),
              (QStringList{"CDEFAULT", "CEPO ", "CEOUTPUT 1", "CEI 00:00:01.00", "CWS 35",
                           "CWSS 1490.0", "CERECORD 1", "CSAVE", "START"}));
    EXPECT_EQ(p->powerLabel->text(), "0.0 watt*hr");
    EXPECT_EQ(p->numBatteriesLabel->text(), "0.0 batteries");
    EXPECT_EQ(p->dataUsageLabel->text(), "0.0 bytes");
    EXPECT_EQ(p->batteryProgressBar->value(), 0);
    EXPECT_EQ(p->dataUsageProgressBar->value(), 0);
    EXPECT_EQ(p->recordingLabel->text(), "Recording ON");
    EXPECT_EQ(p->salinityLabel->text(), "Salt Water");
    // The transform belongs to PD0 output, and the format at the start is CVB, so its list begins
    // disabled.
    EXPECT_FALSE(p->coordinateTransformComboBox->isEnabled());

    EXPECT_EQ(p->subsystemComboBox->count(), 11);
    // The list runs 2, 3, 4, 6, 7, 8, A, B, C, D, E: eleven codes, with D at index 9 and E last at
    // 10.
    EXPECT_EQ(p->subsystemComboBox->itemData(9).toString(), "D");
    EXPECT_EQ(p->batteryTypeComboBox->currentData().toInt(), 440);
    EXPECT_EQ(p->batteryTypeComboBox->itemData(1).toInt(), 2100);
    EXPECT_TRUE(p->ceiDoubleSpinBox->toolTip().startsWith("CEI")) << "description from the file";
    EXPECT_TRUE(p->ctdSpinBox->toolTip().startsWith("CTD"));
    EXPECT_TRUE(p->dataFormatComboBox->toolTip().startsWith("Select the data format.  CVB"));
}

TEST_F(Panel, FormBoxesListsAndFixedTooltips) {
    // One row serves both kinds of box, so the numbers are doubles even for integer boxes; the
    // limits used here are small enough for a double to hold the integers exactly.
    struct Box {
        QAbstractSpinBox* box;
        const char* caption;
        double min, max, step, value;
        int decimals;  // -1 for integer boxes
    };
    const Box boxes[] = {
        {p->ceiDoubleSpinBox, "Ensemble Interval (s)", 0, 99999.99, 1, 1, 2},
        {p->cwsSpinBox, "Salinity (ppt)", 0, 99, 1, 35, -1},
        {p->cwtSpinBox, "Backup Temperature (C)", -100, 100, 1, 10, -1},
        {p->ctdSpinBox, "ADCP Depth (m)", 0, 10000, 1, 0, -1},
        {p->speedOfSoundSpinBox, "Speed of Sound (m/s)", 1, 20000, 1, 1490, 2},
        {p->deploymentDurationSpinBox, "Deployment Duration (Days)", 1, 9999, 1, 1, -1},
        {p->numBatteriesSpinBox, "Number of Batteries", 0, 99, 1, 2, -1},
        {p->storageSizeSpinBox, "Storage Size (GB)", 0, 99999, 32, 32, -1},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.caption);
        // The caption is looked up through the form layout, which also proves that the box stands
        // in a row of its own with that label. A box moved into a nested widget inside the row
        // would fail here, since its parent would no longer carry the QFormLayout.
        auto* form = qobject_cast<QFormLayout*>(b.box->parentWidget()->layout());
        ASSERT_NE(form, nullptr);
        auto* label = qobject_cast<QLabel*>(form->labelForField(b.box));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), b.caption);
        // QDoubleSpinBox and QSpinBox are siblings under QAbstractSpinBox, so a failed cast to the
        // first leaves the second as the expected type.
        if (auto* d = qobject_cast<QDoubleSpinBox*>(b.box)) {
            EXPECT_EQ(d->decimals(), b.decimals);
            EXPECT_DOUBLE_EQ(d->minimum(), b.min);
            EXPECT_DOUBLE_EQ(d->maximum(), b.max);
            EXPECT_DOUBLE_EQ(d->singleStep(), b.step);
            EXPECT_DOUBLE_EQ(d->value(), b.value);
            EXPECT_TRUE(d->prefix().isEmpty() && d->suffix().isEmpty());
        } else {
            auto* i = qobject_cast<QSpinBox*>(b.box);
            ASSERT_NE(i, nullptr);
            // Catches a row that gives decimals for a box that turned out to be an integer one.
            EXPECT_EQ(b.decimals, -1);
            EXPECT_EQ(i->minimum(), b.min);
            EXPECT_EQ(i->maximum(), b.max);
            EXPECT_EQ(i->singleStep(), b.step);
            EXPECT_EQ(i->value(), b.value);
            EXPECT_TRUE(i->prefix().isEmpty() && i->suffix().isEmpty());
        }
    }

    struct Item {
        QComboBox* list;
        int row;
        const char* text;
        QVariant data;
    };
    const Item items[] = {
        {p->subsystemComboBox, 0, "2 - 1200kHz", "2"},
        {p->subsystemComboBox, 3, "6 - 1200kHz 45 degree offset", "6"},
        {p->subsystemComboBox, 8, "C - 300kHz Vertical", "C"},
        {p->subsystemComboBox, 10, "E - 75kHz Vertical", "E"},
        {p->dataFormatComboBox, 0, "CVB", "CVB"},
        {p->dataFormatComboBox, 1, "PD0", "PD0"},
        {p->coordinateTransformComboBox, 3, "Ship", "Ship"},
        {p->batteryTypeComboBox, 0, "Alkaline [440 W-Hr]", 440},
        {p->batteryTypeComboBox, 1, "Lithium [2100 W-Hr]", 2100},
    };
    for (const Item& it : items) {
        EXPECT_EQ(it.list->itemText(it.row), it.text);
        // Item data is compared as text, so a number and its digits count as equal: 440 matches
        // "440".
        EXPECT_EQ(it.list->itemData(it.row).toString(), it.data.toString()) << it.text;
    }
    EXPECT_EQ(p->coordinateTransformComboBox->count(), 4);

    // The fixed texts keep their two blanks after some full stops.
    const std::pair<QWidget*, QString> tips[] = {
        {p->deploymentDurationSpinBox, "Number of days the ADCP will be deployed."},
        {p->predictionGroupBox,
         "Prediction results from all the subsystem configurations combined."},
        {p->commandFileGroupBox, "Command file generated from all the subsystem configurations."},
        {p->subsystemConfigGroupBox, "Select a subsystem to create a configuration."},
        {p->saveCommandsButton,
         "Save the commands to a text file.\nThe file will be saved to the Desktop folder in your "
         "home folder (" +
             QDir::homePath() + "/Desktop).\nThe file name will be the date and time."},
        {p->dataFormatComboBox,
         "Select the data format.  CVB = Corvane Binary.  PD0 is an industry standard format "
         "used on TRDI systems."},
        {p->coordinateTransformComboBox,
         "Select the coordinate Transform for PD0.  Beam = Raw Data, Instrument = X,Y,Z,Err, "
         "Earth=East,North,Vert,Err"},
        {p->batteryTypeComboBox,
         "Set the battery type to accurately calculate how many batteries will be used.  "
         "Default is an alkaline battery."},
        {p->numBatteriesSpinBox,
         "Set the number of batteries that will be used in the deployment to accurately "
         "calculate how many days the ADCP will last."},
        {p->storageSizeSpinBox,
         "Set size of the internal and external SD cards to accurately calculate the deployment "
         "length.  The default is 32GB."},
    };
    for (const auto& [widget, tip] : tips) {
        EXPECT_EQ(widget->toolTip(), tip) << widget->objectName().toStdString();
    }
    const std::pair<QWidget*, const char*> described[] = {
        {p->ceiDoubleSpinBox, "CEI"},     {p->cwsSpinBox, "CWS"},
        {p->cwtSpinBox, "CWT"},           {p->ctdSpinBox, "CTD"},
        {p->speedOfSoundSpinBox, "CWSS"}, {p->cerecordCheckBox, "CERECORD"},
    };
    for (const auto& [widget, cmd] : described) {
        // The blank after the command matters: without it the tooltip of CWSS would also pass for
        // CWS.
        EXPECT_TRUE(widget->toolTip().startsWith(QString(cmd) + " ")) << cmd;
    }
}

// The tab widget's floor of the form, in px.
constexpr int kTabFloor = 360;

TEST_F(Panel, SmallWindowScrollsInsteadOfSqueezing) {
    window->resize(800, 500);
    // The new size reaches the scroll areas through events, so they are processed before the bars
    // are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->scrollArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(p->panelScrollArea->verticalScrollBar()->isVisible()) << "the panel column scrolls";
    EXPECT_FALSE(p->panelScrollArea->horizontalScrollBar()->isVisible());
    // The panel column keeps its own width of 360 px and leaves the missing room to the outer
    // horizontal bar. It equals kTabFloor in value only; the two are separate limits.
    EXPECT_EQ(p->systemSettingsGroupBox->parentWidget()->width(), 360);
    EXPECT_GE(p->tabSubsystem->width(), kTabFloor);
}

// The tab widget's floor must not hide what a page needs: a page narrower or lower than its
// minimum clips its lists and boxes, where the page's scroll area should scroll.
TEST_F(Panel, SubsystemPageIsNeverSqueezed) {
    // Lists the widgets of the open page that are smaller than their minimum, as text for the
    // failure message; an empty string means none. With no tab open there is no page to judge, so
    // the result is empty too.
    const auto squeezed = [&] {
        QStringList out;
        auto* tab = qobject_cast<SubsystemVM*>(p->tabSubsystem->currentWidget());
        if (!tab) return std::string();
        QWidget* page = tab->tabScrollContents;
        QList<QWidget*> laid_out = page->findChildren<QWidget*>();
        // Keeps visible widgets that sit directly on the page or directly in a group box. Inner
        // parts, such as the line edit within a spin box, have another parent and are dropped:
        // their size is the business of the widget that holds them.
        laid_out.erase(std::remove_if(laid_out.begin(), laid_out.end(),
                                      [&](QWidget* w) {
                                          // A closed group's content is hidden, not squeezed.
                                          return !w->isVisibleTo(page) ||
                                                 (w->parentWidget() != page &&
                                                  !qobject_cast<QGroupBox*>(w->parentWidget()));
                                      }),
                       laid_out.end());
        // The page is added after the filter, which would not have found it among its own
        // descendants.
        laid_out << page;
        for (QWidget* w : laid_out) {
            // A widget without a minimum hint reports -1 x -1, which no real size falls below, so
            // it never counts as squeezed.
            const QSize need = w->minimumSizeHint();
            if (w->width() < need.width() || w->height() < need.height()) {
                out << QString("%1 %2x%3 < %4x%5")
                           .arg(w->objectName())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(need.width())
                           .arg(need.height());
            }
        }
        return out.join(", ").toStdString();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on each other: the small window is tried with two tabs in the dark style,
    // and the last step takes the style back to light with the window still small.
    const Step steps[] = {
        {"one tab at the initial size", [&] { add("2"); }},
        {"a second tab", [&] { add("E"); }},
        {"dark style", [&] { p->darkCheckBox->click(); }},
        {"small window", [&] { window->resize(800, 500); }},
        {"light style again", [&] { p->darkCheckBox->click(); }},
    };
    // A style or size change settles over several passes of the event loop (each layout
    // request may raise the tab widget's minimum, which requests layout again; text views lay
    // out on timers), so give it up to a second to settle before judging.
    const auto settle = [&] {
        // Layout requests are sent first, then up to 10 ms of other events run, which may post new
        // requests for the next round. The body runs at least once, so a step that has not yet
        // taken effect is not judged on the old layout. If the page is still squeezed after a
        // second, the loop gives up and the check that follows prints what is too small.
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        } while (!squeezed().empty() && clock.elapsed() < 1000);
    };
    for (const Step& s : steps) {
        s.act();
        settle();
        EXPECT_EQ(squeezed(), "") << s.what;
        EXPECT_GE(p->tabSubsystem->width(), kTabFloor) << s.what;
    }

    while (p->tabSubsystem->count() > 0) p->tab_close_requested(0);
    // With no page open squeezed() is empty at once, so this makes a single pass; the tab widget's
    // minimum has to be back at the floor by then.
    settle();
    EXPECT_EQ(p->tabSubsystem->minimumWidth(), kTabFloor)
        << "the floor comes back with the pages gone";
}

TEST_F(Panel, DeploymentSettingsReachLabelsAndCommandFile) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int line;  // index in the command file
        QString expected;
    };
    // Run in order on one window. The transforms need the PD0 set by the first case, and going
    // back to CVB must drop the transform altogether: "CEOUTPUT 100,3 " becomes "CEOUTPUT 1". The
    // interval 3661.25 s is 1 h, 1 min and 1.25 s, hence 01:01:01.25.
    const Case cases[] = {
        {"PD0 beam", [&] { p->dataFormatComboBox->setCurrentText("PD0"); }, 2, "CEOUTPUT 100,0 "},
        {"PD0 instrument", [&] { p->coordinateTransformComboBox->setCurrentText("Instrument"); }, 2,
         "CEOUTPUT 100,1 "},
        {"PD0 earth", [&] { p->coordinateTransformComboBox->setCurrentText("Earth"); }, 2,
         "CEOUTPUT 100,2 "},
        {"PD0 ship", [&] { p->coordinateTransformComboBox->setCurrentText("Ship"); }, 2,
         "CEOUTPUT 100,3 "},
        {"back to CVB", [&] { p->dataFormatComboBox->setCurrentText("CVB"); }, 2, "CEOUTPUT 1"},
        {"interval 0", [&] { p->ceiDoubleSpinBox->setValue(0); }, 3, "CEI 00:00:00.00"},
        {"interval", [&] { p->ceiDoubleSpinBox->setValue(3661.25); }, 3, "CEI 01:01:01.25"},
        {"salinity", [&] { p->cwsSpinBox->setValue(5); }, 4, "CWS 5"},
        {"speed of sound alone", [&] { p->speedOfSoundSpinBox->setValue(1500.25); }, 5,
         "CWSS 1500.25"},
        {"recording off", [&] { p->cerecordCheckBox->setChecked(false); }, 6, "CERECORD 0"},
    };
    for (const Case& c : cases) {
        c.change();
        // Stops before the index below could run past the end of the list, and shows that a
        // setting changes its line without adding or removing one.
        ASSERT_EQ(command_lines(*p).size(), 9) << c.what;
        EXPECT_EQ(command_lines(*p)[c.line], c.expected) << c.what;
    }
    EXPECT_EQ(p->recordingLabel->text(), "Recording OFF");
    EXPECT_EQ(p->recordingLabel->styleSheet(), "color: red;");

    p->dataFormatComboBox->setCurrentText("PD0");
    EXPECT_TRUE(p->coordinateTransformComboBox->isEnabled());

    struct Water {
        int salinity;
        const char* text;
        const char* style;
    };
    // 5 and 6 are the two sides of the switch from fresh to salt water. Going 5, 6, 0 also checks
    // that the blue style is taken off for salt water and comes back afterwards.
    for (const Water& w : {Water{5, "Fresh Water", "color: blue;"}, Water{6, "Salt Water", ""},
                           Water{0, "Fresh Water", "color: blue;"}}) {
        p->cwsSpinBox->setValue(w.salinity);
        EXPECT_EQ(p->salinityLabel->text(), w.text) << w.salinity;
        EXPECT_EQ(p->salinityLabel->styleSheet(), w.style) << w.salinity;
    }
}

TEST_F(Panel, StorageOfZeroJumpsBackTo32) {
    // 64 is set first so that the 32 expected below cannot be the previous value restored: a zero
    // must lead to 32 itself.
    p->storageSizeSpinBox->setValue(64);
    p->storageSizeSpinBox->setValue(0);
    EXPECT_EQ(p->storageSizeSpinBox->value(), 32);
    EXPECT_EQ(p->dataUsageProgressBar->value(), 0);
    EXPECT_EQ(command_lines(*p).size(), 9);
}

TEST_F(Panel, SavesIntoDesktopOfHomeOrAsksWhere) {
    QTemporaryDir home;
    const HomeAt home_at(home.path());
    ASSERT_TRUE(QDir(home.path()).mkdir("Desktop"));

    // With no subsystem the CEPO line names none: nothing is written.
    p->save_to_file();
    EXPECT_EQ(status(), "Command file not saved: add a subsystem first.");
    EXPECT_TRUE(QDir(home.path() + "/Desktop").isEmpty());
    // rmdir() removes only an empty folder, so this also depends on the refused save having left
    // nothing behind.
    ASSERT_TRUE(QDir(home.path()).rmdir("Desktop"));

    // Without a Desktop folder the button asks where to save instead of failing.
    add("2");
    const QString chosen = home.path() + "/M3.txt";
    {
        // The answerer must exist before the click, since the save dialog opens and closes within
        // it; `answered` can therefore be read on the next line.
        FileDialogAnswerer answer(chosen);
        p->saveCommandsButton->click();
        EXPECT_TRUE(answer.answered) << "a save dialog opened";
    }
    EXPECT_EQ(status(), "File saved to " + chosen);
    EXPECT_EQ(read_text(chosen), p->command_file_text());
    EXPECT_FALSE(QDir(home.path() + "/Desktop").exists()) << "the folder is not created";

    ASSERT_TRUE(QDir(home.path()).mkdir("Desktop"));
    p->save_to_file();
    p->save_to_file();  // the same second or the next: at most two files, never a temporary
    // entryList() sorts by name, and the names begin with the time from year down to second, so
    // files.last() is the newest file and the one the status bar names.
    const QStringList files = QDir(home.path() + "/Desktop").entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    EXPECT_LE(files.size(), 2);
    for (const QString& name : files) {
        EXPECT_TRUE(QRegularExpression("^\\d{14}_CVI_CFG\\.txt$").match(name).hasMatch())
            << name.toStdString();
    }
    const QString path = home.path() + "/Desktop/" + files.last();
    EXPECT_EQ(status(), "File saved to " + path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), p->commandFileTextBrowser->toPlainText());
}

TEST(CommandFileName, FromThePlanNameItsFileOrTheTime) {
    // A fixed moment makes the fallback name predictable: 2027-10-15 09:30:00 gives
    // 20271015093000.
    const QDateTime now(QDate(2027, 10, 15), QTime(9, 30));
    const struct {
        const char* name;
        const char* plan_file;
        const char* file;
        const char* guards;
    } cases[] = {
        {"Mooring M3 2027", "/plans/old.kelpra", "Mooring M3 2027.txt", "the plan's name first"},
        {"", "/plans/survey 4.kelpra", "survey 4.txt", "else the plan file's name"},
        {"  ", "", "20271015093000_CVI_CFG.txt", "else the time, as on the Desktop"},
        {"A/B: c?", "", "A-B- c-.txt", "characters no file name holds"},
    };
    // The sources are tried in order and the first usable one wins: the plan's name beats a plan
    // file that is also given, and a name of blanks counts as none. In "A/B: c?" the slash, the
    // colon and the question mark each become "-" while the blank stays, giving "A-B- c-".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guards);
        PanelPlan panel;
        panel.name = c.name;
        EXPECT_EQ(command_file_name(panel, c.plan_file, now), c.file);
    }
}

// File > Save Command File As... offers the plan's name in the Desktop folder, writes the
// command file of the evaluation and asks in the folder chosen last time.
TEST_F(Panel, SaveCommandFileAsOffersANameAndKeepsTheFolder) {
    QTemporaryDir home;
    const HomeAt home_at(home.path());
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop"));
    ASSERT_TRUE(QDir(home.path()).mkpath("cruise"));
    add("4");
    // The name is set on a copy of the plan, which is then handed back through replace(), so the
    // model learns of the change.
    Plan named = p->model()->plan();
    named.panel.name = "Mooring M3 2027";
    p->model()->replace("name", named);
    QAction* save_as = nullptr;
    // The action is found by its text, mnemonic "&" included. If the text changes, save_as stays
    // null and the assertion below ends the test before the pointer is used.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->text() == "Save &Command File As...") save_as = a;
    }
    ASSERT_NE(save_as, nullptr);

    const QString first = home.path() + "/cruise/first.txt";
    {
        FileDialogAnswerer answer(first);
        save_as->trigger();
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.offered, home.path() + "/Desktop/Mooring M3 2027.txt");
    }
    EXPECT_EQ(read_text(first), p->command_file_text());
    EXPECT_TRUE(p->command_file_text().contains("CEPO 4")) << p->command_file_text().toStdString();
    EXPECT_EQ(status(), "File saved to " + first);

    {
        // An empty path stands for a cancelled dialog. The dialog still opens and records its
        // offer, which now combines the folder of the accepted save with the plan's name, not with
        // the name "first" chosen then.
        FileDialogAnswerer cancel("");
        save_as->trigger();
        ASSERT_TRUE(cancel.answered);
        EXPECT_EQ(cancel.offered, home.path() + "/cruise/Mooring M3 2027.txt")
            << "the folder chosen last";
    }
    EXPECT_EQ(status(), "File saved to " + first) << "a cancelled dialog says nothing";
}

TEST_F(Panel, DarkModeSwitchesTheApplicationStyleSheet) {
    p->darkCheckBox->click();
    EXPECT_TRUE(qApp->styleSheet().contains("QWidget")) << "dark sheet loaded from resources";
    // Besides checking the way back, this second click clears the style sheet of the whole
    // application, which would otherwise still be dark for the next test in the same process.
    p->darkCheckBox->click();
    EXPECT_EQ(qApp->styleSheet(), "");
}

TEST_F(Panel, CancelOnTheQuitQuestionKeepsEverything) {
    add("3");
    p->cwsSpinBox->setValue(20);
    const QString before = p->commandFileTextBrowser->toPlainText();

    // Queues the answer before the question exists. window->close() blocks in the message box,
    // whose own event loop then runs the timer and presses the button, so this must be called
    // before close(). The assertion in the timer leaves only the timer's function when no box is
    // open.
    const auto answer = [](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Are you sure you want to quit?");
            EXPECT_EQ(box->windowTitle(), "Message");
            box->button(button)->click();
        });
    };
    answer(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(p->tabSubsystem->count(), 1);
    EXPECT_EQ(p->cwsSpinBox->value(), 20);
    EXPECT_EQ(p->commandFileTextBrowser->toPlainText(), before);

    // Escape and the question's own close box answer like Cancel.
    const std::pair<const char*, std::function<void(QMessageBox*)>> dismissals[] = {
        {"Escape",
         [](QMessageBox* box) {
             // The key is sent straight to the box, so the answer does not depend on which window
             // has the keyboard focus.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(box, &escape);
         }},
        {"close box", [](QMessageBox* box) { box->close(); }},
    };
    for (const auto& [what, dismiss] : dismissals) {
        // The reference to `dismiss` lasts long enough because the question is answered inside the
        // close() below, within the same turn of the loop.
        QTimer::singleShot(0, [&dismiss = dismiss] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            dismiss(box);
        });
        EXPECT_FALSE(window->close()) << what;
        EXPECT_TRUE(window->isVisible()) << what;
        EXPECT_EQ(p->commandFileTextBrowser->toPlainText(), before) << what;
    }

    // The one answer that lets the window go. It comes last, since the checks before it need the
    // window visible.
    answer(QMessageBox::Close);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Panel, TabsKeepTheCepoListAndCloseCleanly) {
    add("2");
    add("3");
    add("4");
    EXPECT_EQ(status(), "[4] - 300 kHz added to configuration.");
    EXPECT_EQ(p->tabSubsystem->tabText(0), "[2] - 1200 kHz");
    EXPECT_EQ(p->tabSubsystem->currentIndex(), 0) << "the first tab stays selected";
    EXPECT_EQ(command_lines(*p)[1], "CEPO 234");

    // A QPointer turns null when its widget is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<QWidget> middle = p->tabSubsystem->widget(1);
    p->tab_close_requested(1);
    EXPECT_EQ(command_lines(*p)[1], "CEPO 24");
    // The tab now at index 1 is the former third one, code 4, and it keeps the burst ID 3 it was
    // given when added.
    EXPECT_EQ(p->tabs()[1]->cbiBurstIdSpinBox->value(), 3) << "closing renumbers nothing";
    ASSERT_EQ(p->tabs().size(), 2u);
    EXPECT_EQ(p->tabs()[1]->ss_code, "4");
    // A deferred deletion waits for an event that the test does not otherwise process, so it is
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(middle.isNull()) << "the closed tab is deleted";

    p->tab_close_requested(5);  // no such page: nothing happens
    p->tab_close_requested(-1);
    ASSERT_EQ(p->model()->plan().tabs.size(), 2u);
    EXPECT_EQ(p->model()->plan().tabs[0].code, "2");
    EXPECT_EQ(p->model()->plan().tabs[1].code, "4");

    p->dataFormatComboBox->setCurrentText("PD0");
    for (SubsystemVM* tab : p->tabs()) {
        EXPECT_FALSE(tab->cedWpEngCheckBox->isEnabled());
        EXPECT_FALSE(tab->cedRangeTrackingCheckBox->isEnabled());
    }
    p->tabs()[1]->cbiEnabledCheckBox->click();  // burst pinging: every tab follows
    for (SubsystemVM* tab : p->tabs()) EXPECT_TRUE(tab->cbiEnabledCheckBox->isChecked());

    p->clone_subsystem(p->tabs()[0]);
    // The copy goes to the end, not beside its original: cloning the first tab of 24 gives 242,
    // where an insertion after it would give 224.
    EXPECT_EQ(command_lines(*p)[1], "CEPO 242");

    while (p->tabSubsystem->count() > 0) p->tab_close_requested(0);
    EXPECT_EQ(status(), "Add a subsystem to begin configuring...");
    EXPECT_EQ(command_lines(*p)[1], "CEPO ");
}

// An interleave value of n puts the next n tabs into the same burst, and the first tab beyond it
// takes the next ID. Reaches add up: in {2, 0, 1, 0, 0} the first tab takes in tabs two and three,
// the third extends the burst to tab four, and tab five starts burst 2.
TEST_F(Panel, BurstIdsFollowTheInterleaveValues) {
    struct Case {
        std::vector<int> interleave;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {1, 1, 2}}, {{2, 0, 0, 0}, {1, 1, 1, 2}},
        {{0, 1, 0}, {1, 2, 2}}, {{1, 1, 0}, {1, 1, 1}}, {{2, 0, 1, 0, 0}, {1, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        while (p->tabSubsystem->count() > 0) p->tab_close_requested(0);
        // All tabs are added before any value is set, so a value finds the tabs it reaches over
        // already in place.
        for (std::size_t i = 0; i < c.interleave.size(); ++i) add("2");
        for (std::size_t i = 0; i < c.interleave.size(); ++i) {
            p->tabs()[i]->cbiInterleaveSpinBox->setValue(c.interleave[i]);
        }
        std::vector<int> ids;
        for (SubsystemVM* tab : p->tabs()) ids.push_back(tab->cbiBurstIdSpinBox->value());
        EXPECT_EQ(ids, c.ids) << "case with " << c.interleave.size() << " tabs";
    }
}

TEST_F(Panel, TotalsAndBarsFollowTheTabsTheBatteriesAndTheCard) {
    add("2");
    add("3");
    p->deploymentDurationSpinBox->setValue(30);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each change is applied on top of the earlier ones, for example the year of deployment still
    // holds for the last three cases. The expected figures are computed afresh from the tabs and
    // the boxes after each change.
    const Case cases[] = {
        {"two alkaline packs", [] {}},
        {"lithium", [&] { p->batteryTypeComboBox->setCurrentIndex(1); }},
        {"one battery", [&] { p->numBatteriesSpinBox->setValue(1); }},
        {"99 batteries", [&] { p->numBatteriesSpinBox->setValue(99); }},
        {"no battery", [&] { p->numBatteriesSpinBox->setValue(0); }},
        {"alkaline again", [&] { p->batteryTypeComboBox->setCurrentIndex(0); }},
        {"1 GB card", [&] { p->storageSizeSpinBox->setValue(1); }},
        {"a year on the 1 GB card", [&] { p->deploymentDurationSpinBox->setValue(365); }},
        {"a 99999 GB card", [&] { p->storageSizeSpinBox->setValue(99999); }},
        {"a 0 GB card counts as 32 GB", [&] { p->storageSizeSpinBox->setValue(0); }},
        {"a third tab", [&] { add("E"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        double power = 0.0, batteries = 0.0, data = 0.0;
        for (const SubsystemVM* t : p->tabs()) {
            power += results_of(*p, t).power_wh;
            batteries += results_of(*p, t).num_batteries;
            data += results_of(*p, t).data_bytes;
        }
        EXPECT_EQ(p->powerLabel->text().toStdString(), number_text(power, 2) + " watt*hr");
        EXPECT_EQ(p->numBatteriesLabel->text().toStdString(),
                  number_text(batteries, 2) + " batteries");
        EXPECT_EQ(p->dataUsageLabel->text().toStdString(), bytes_2_human_readable(data));

        const double usage =
            calculate_battery_usage(power, p->numBatteriesSpinBox->value(),
                                    p->batteryTypeComboBox->currentData().toDouble());
        // The share is cut to whole per cents, not rounded, and anything above 1 is held at 100:
        // 0.996 shows 99 and 1.2 shows 100.
        EXPECT_EQ(p->batteryProgressBar->value(),
                  usage > 1.0 ? 100 : static_cast<int>(usage * 100));
        const int card_gb = p->storageSizeSpinBox->value();
        // Guards the division below: the case that sets 0 must already have jumped back to 32.
        EXPECT_NE(card_gb, 0);
        // A GB here is 1024 x 1048576 = 1073741824 bytes, so the 1 GB card holds that many and not
        // 10^9.
        const double card_bytes = card_gb * 1024.0 * 1048576.0;
        EXPECT_EQ(p->dataUsageProgressBar->value(),
                  data > card_bytes ? 100 : static_cast<int>(data / card_bytes * 100));
    }
    EXPECT_EQ(p->dataUsageProgressBar->value(), 100) << "a year does not fit on 32 GB";

    // The battery bar counts whole per cent: just below full shows 99, not a rounded 100. Find
    // the shortest deployment that needs more than 99 lithium packs.
    p->numBatteriesSpinBox->setValue(99);
    p->batteryTypeComboBox->setCurrentIndex(1);
    // Leaves the deployment at `days` as a side effect, and with it the plan, the totals and the
    // battery bar. The bar therefore belongs to the latest call.
    const auto usage_for = [&](int days) {
        p->deploymentDurationSpinBox->setValue(days);
        return calculate_battery_usage(p->model()->evaluation().totals.power_wh, 99, 2100);
    };
    int low = 1, high = 9999;  // usage_for(low) <= 1 < usage_for(high)
    ASSERT_LE(usage_for(low), 1.0);
    ASSERT_GT(usage_for(high), 1.0);
    // Halves the range while keeping usage_for(low) <= 1 < usage_for(high), which relies on the
    // usage growing with the days. It ends with neighbours: `low` is the last duration that fits
    // and `high` the first that does not. From 1 to 9999 that takes at most 14 rounds.
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (usage_for(mid) > 1.0 ? high : low) = mid;
    }
    // This call also sets the duration back to `low`, since the search may have ended on another
    // one; the bar read below depends on it. A usage above 0.99 makes the cut figure 99.
    ASSERT_GT(usage_for(low), 0.99) << "one day more must change the usage by less than 1 %";
    EXPECT_EQ(p->batteryProgressBar->value(), 99) << low << " days";
    // Called only to set the duration to `high`; the bar must then be full.
    usage_for(high);
    EXPECT_EQ(p->batteryProgressBar->value(), 100) << high << " days";
}

// The widgets the views add sit in placeholders of the forms, each in its own view's form, and
// an empty placeholder takes no room: it shows and hides with what it holds.
TEST_F(Panel, AddedWidgetsSitInPlaceholdersThatFollowThem) {
    auto* messages = window->findChild<MessageBar*>();
    ASSERT_NE(messages, nullptr);
    add("3");
    auto* tab = qobject_cast<SubsystemVM*>(p->tabSubsystem->currentWidget());
    ASSERT_NE(tab, nullptr);
    // Pairs the object name of a placeholder with the widget expected directly inside it. The
    // start edit sits within a widget of its own, so its parent is the one listed.
    const std::pair<const char*, QWidget*> placed[] = {
        {"answersSlot", p->answers->view},
        {"calculateSlot", p->answers->calculate_box},
        {"startSlot", p->answers->start_edit->parentWidget()},
        {"deploymentBoxSlot", p->deployment_box},
        {"fitPanelSlot", p->fit_panel},
        {"messageBarSlot", messages},
        {"breakdownSlot", tab->breakdown_box},
        {"fitBinsSlot", tab->fit_bins_button},
        {"profileWarningSlot", tab->profile_warning_label},
        {"intervalOfferSlot", tab->interval_offer},
    };
    for (const auto& [slot, content] : placed) {
        ASSERT_NE(content->parentWidget(), nullptr) << slot;
        EXPECT_EQ(content->parentWidget()->objectName(), slot);
        // isHidden() is compared rather than isVisible(), because it tells a widget's own state
        // even when something further out, such as the window, is not on screen.
        EXPECT_EQ(content->parentWidget()->isHidden(), content->isHidden()) << slot;
    }

    QWidget* bar_slot = messages->parentWidget();
    EXPECT_TRUE(bar_slot->isHidden()) << "no message: no room taken under the tabs";
    messages->show_message("A message.");
    EXPECT_FALSE(bar_slot->isHidden());
    // The message is taken away by the same text it was shown with. It was the only one, so the
    // bar hides, and its placeholder must follow.
    messages->remove_message("A message.");
    EXPECT_TRUE(messages->isHidden());
    EXPECT_TRUE(bar_slot->isHidden());
    QWidget* offer_slot = tab->interval_offer->parentWidget();
    EXPECT_TRUE(offer_slot->isHidden());
    tab->interval_offer->offer("Offer.", 2.0);
    EXPECT_FALSE(offer_slot->isHidden());
}
