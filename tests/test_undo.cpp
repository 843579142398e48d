// Undo and redo of the plan's edits, from the Edit menu and the keys, and the questions
// before unsaved work is dropped.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <memory>

#include "ADCP/Plan/PlanFile.h"
#include "DeploymentAnswers.h"
#include "DeploymentBox.h"
#include "HelpMenu.h"
#include "MessageBar.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

using namespace kelpra;

namespace {

struct Box {
    QString title, text, informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next modal message box, once it is open, with `button` and notes what it showed.
void answer(QMessageBox::StandardButton button, Box* seen = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, button, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (seen) {
            *seen = {box->windowTitle(), box->text(), box->informativeText(), box->icon(),
                     box->standardButtons()};
        }
        box->button(button)->click();
    });
    timer->start();
}

// Picks `path` in the next file dialog once it is open; an empty path cancels it.
void choose_file(const QString& path) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
}

class Undo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<MainWindow>();
        p = window->predictor();
        stack = p->model()->undo_stack();
    }
    SubsystemVM* add(const char* code) {
        p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData(code));
        p->add_subsystem();
        return p->tabs().back();
    }
    QAction* edit_action(const QKeySequence& keys) const {
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->shortcuts().contains(keys)) return a;
        }
        return nullptr;
    }
    QString command_file() const { return p->commandFileTextBrowser->toPlainText(); }
    QString path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
    QUndoStack* stack = nullptr;
};

}  // namespace

TEST_F(Undo, EditMenuNamesTheEditAndFollowsTheStack) {
    QAction* undo = edit_action(QKeySequence::Undo);
    QAction* redo = edit_action(QKeySequence("Ctrl+Shift+Z"));
    ASSERT_NE(undo, nullptr);
    ASSERT_EQ(redo, edit_action(QKeySequence("Ctrl+Y")));
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(undo->shortcut().toString(), "Ctrl+Z");
    EXPECT_EQ(window->menuBar()->actions().at(1)->text(), "&Edit");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    SubsystemVM* tab = add("3");
    const QString one_tab = command_file();
    EXPECT_EQ(undo->text(), "Undo Add [3] - 600 kHz");

    // Repeated changes of one box are one step.
    for (double size : {2.0, 3.0, 4.5}) tab->cwpbsDoubleSpinBox->setValue(size);
    EXPECT_EQ(undo->text(), "Undo Bin Size");
    EXPECT_EQ(stack->count(), 3) << "the subsystem list, the tab, the bin size";
    undo->trigger();
    EXPECT_EQ(tab->cwpbsDoubleSpinBox->value(), 1.0);
    EXPECT_EQ(command_file(), one_tab);
    EXPECT_EQ(redo->text(), "Redo Bin Size");
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(tab->cwpbsDoubleSpinBox->value(), 4.5);
    EXPECT_NE(command_file().indexOf("CWPBS[0] 4.5"), -1);

    // Dark mode is a view preference, not an edit.
    p->darkCheckBox->click();
    EXPECT_EQ(undo->text(), "Undo Bin Size");
    p->darkCheckBox->click();
    qApp->setStyleSheet("");

    undo->trigger();
    undo->trigger();
    EXPECT_TRUE(p->tabs().empty());
    EXPECT_EQ(undo->text(), "Undo Subsystem");
    undo->trigger();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(command_file().split('\n').value(1), "CEPO ");
}

// The shortcuts box lists every key of undo and redo with a fixed description, not the
// edit the menu names now.
TEST_F(Undo, ShortcutsBoxDescribesUndoAndRedoKeys) {
    add("3");
    const QString text = shortcuts_text(window.get());
    EXPECT_FALSE(text.contains("Undo Add")) << text.toStdString();
    EXPECT_TRUE(text.contains("<b>Ctrl+Z</b></td><td>Undo the last edit<")) << text.toStdString();
    EXPECT_TRUE(text.contains("<b>Ctrl+Shift+Z, Ctrl+Y</b></td><td>Redo the edit undone<"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<b>Ctrl+O</b></td><td>Open Plan<")) << "others keep their text";
}

// Each kind of edit is one step, named; undoing it gives the plan and the window before it.
TEST_F(Undo, EveryEditIsOneNamedStep) {
    struct Case {
        const char* text;
        std::function<void(PredictorVM&)> edit;
    };
    const Case cases[] = {
        {"Add tab 3, [4] - 300 kHz", [](PredictorVM& q) { q.add_subsystem(); }},
        {"Subsystem", [](PredictorVM& q) { q.subsystemComboBox->setCurrentIndex(0); }},
        {"Clone [4] - 300 kHz", [](PredictorVM& q) { q.tabs()[1]->cloneButton->click(); }},
        {"Close [4] - 300 kHz", [](PredictorVM& q) { q.tab_close_requested(1); }},
        // Choosing in the list is no edit; LOAD takes the choice with the setup's values.
        {"Load General Purpose [WM1]",
         [](PredictorVM& q) {
             QComboBox* list = q.tabs()[0]->recommendCfgComboBox;
             list->setCurrentIndex(list->findData("WM1"));
             q.tabs()[0]->presetButton->click();
         }},
        {"Load Default", [](PredictorVM& q) { q.tabs()[0]->presetButton->click(); }},
        {"Burst Mode", [](PredictorVM& q) { q.tabs()[1]->cbiEnabledCheckBox->click(); }},
        {"Calculate", [](PredictorVM& q) { q.answers->calculate_box->click(); }},
        {"Deployment Start",
         [](PredictorVM& q) {
             q.answers->start_edit->setDateTime(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
         }},
        {"Range Tracking",
         [](PredictorVM& q) { q.tabs()[0]->rangeTrackingComboBox->setCurrentIndex(1); }},
        {"Salinity", [](PredictorVM& q) { q.cwsSpinBox->setValue(3); }},
        {"Data Format", [](PredictorVM& q) { q.dataFormatComboBox->setCurrentIndex(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        while (!p->tabs().empty()) p->tab_close_requested(0);
        add("3");
        add("4");
        stack->clear();
        const Plan before = p->model()->plan();
        const QString shown = command_file();
        c.edit(*p);
        const Plan after = p->model()->plan();
        ASSERT_NE(after, before);
        EXPECT_EQ(stack->count(), 1);
        EXPECT_EQ(stack->undoText(), c.text);
        stack->undo();
        EXPECT_EQ(p->model()->plan(), before);
        EXPECT_EQ(command_file(), shown);
        stack->redo();
        EXPECT_EQ(p->model()->plan(), after);
    }
}

// A closed tab comes back at its place with every setting; the page closed is the one asked.
// Two tabs of one code are told apart in the undo texts by their position; the captions stay.
TEST_F(Undo, ClosedTabComesBackWhereItWas) {
    add("2");
    SubsystemVM* middle = add("2");
    add("3");
    middle->cwpbnSpinBox->setValue(77);
    p->tabSubsystem->setCurrentIndex(2);
    const Plan before = p->model()->plan();
    QPointer<SubsystemVM> closed = middle;
    p->tab_close_requested(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    ASSERT_EQ(p->tabs().size(), 2u);
    EXPECT_EQ(p->tabs()[0]->cwpbnSpinBox->value(), 30);
    EXPECT_EQ(stack->undoText(), "Close tab 2, [2] - 1200 kHz") << "clones are named by position";
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "tab 2, [2] - 1200 kHz removed from configuration.");

    stack->undo();
    EXPECT_EQ(p->model()->plan(), before);
    ASSERT_EQ(p->tabs().size(), 3u);
    EXPECT_EQ(p->tabs()[1]->cwpbnSpinBox->value(), 77);
    EXPECT_EQ(p->tabSubsystem->tabText(1), "[2] - 1200 kHz");
    p->tabs()[0]->cloneButton->click();
    EXPECT_EQ(stack->undoText(), "Clone tab 1, [2] - 1200 kHz");
}

// Once a box's edit is finished, Ctrl+Z and the redo keys undo and redo it as a plan edit.
TEST_F(Undo, KeysUndoAFinishedEditOfABox) {
    SubsystemVM* tab = add("3");
    window->show();
    QApplication::setActiveWindow(window.get());
    QSpinBox* bins = tab->cwpbnSpinBox;
    bins->setFocus();
    bins->selectAll();
    QTest::keyClicks(bins, "42");
    QTest::keyClick(bins, Qt::Key_Return);
    EXPECT_EQ(bins->value(), 42);
    EXPECT_EQ(stack->undoText(), "Number of Bins");

    QTest::keyClick(bins, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bins->value(), 30) << "the plan's undo";
    QTest::keyClick(bins, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(bins->value(), 42);
    QTest::keyClick(bins, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(bins, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bins->value(), 42);
}

// Ctrl+Z in a text box undoes the plan's last edit (the typing there, as one step), never an
// older text of the box, and records no edit of its own; a position typed only half keeps its
// own undo until it is a position.
TEST_F(Undo, KeysInTextBoxesUndoThePlan) {
    SubsystemVM* tab = add("3");
    window->show();
    QApplication::setActiveWindow(window.get());
    DeploymentBox* facts = p->deployment_box;
    const struct {
        const char* box;
        QWidget* widget;
        std::function<QString()> text;
    } boxes[] = {
        {"Name", facts->nameLineEdit, [&] { return facts->nameLineEdit->text(); }},
        {"Notes", facts->notesPlainTextEdit,
         [&] { return facts->notesPlainTextEdit->toPlainText(); }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const int bins = tab->cwpbnSpinBox->value();
        tab->cwpbnSpinBox->setValue(bins + 5);
        const Plan before_typing = p->model()->plan();
        b.widget->setFocus();
        QTest::keyClicks(b.widget, "abc");
        const Plan typed = p->model()->plan();
        const int steps = stack->count();

        QTest::keyClick(b.widget, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(p->model()->plan(), before_typing) << "the typing, as one step";
        EXPECT_EQ(b.text(), "");
        EXPECT_EQ(stack->count(), steps) << "no edit of its own";
        QTest::keyClick(b.widget, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(tab->cwpbnSpinBox->value(), bins) << "then the edit before it";
        QTest::keyClick(b.widget, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(b.widget, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(p->model()->plan(), typed);
        EXPECT_EQ(b.text(), "abc");
        stack->clear();
    }

    // "-" is no position yet: Ctrl+Z takes the typing back and leaves the plan.
    const Plan before = p->model()->plan();
    facts->latitudeLineEdit->setFocus();
    QTest::keyClicks(facts->latitudeLineEdit, "-");
    QTest::keyClick(facts->latitudeLineEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(facts->latitudeLineEdit->text(), "");
    EXPECT_EQ(p->model()->plan(), before);
}

// Undo and redo of a tab's value show that tab; tabs of one caption are named by position.
TEST_F(Undo, UndoShowsTheTabItChanges) {
    SubsystemVM* first = add("2");
    add("2");
    first->cwpbnSpinBox->setValue(44);
    EXPECT_EQ(stack->undoText(), "Number of Bins in tab 1, [2] - 1200 kHz");
    p->tabSubsystem->setCurrentIndex(1);
    stack->undo();
    EXPECT_EQ(p->tabSubsystem->currentIndex(), 0);
    EXPECT_EQ(first->cwpbnSpinBox->value(), 30);
    p->tabSubsystem->setCurrentIndex(1);
    stack->redo();
    EXPECT_EQ(p->tabSubsystem->currentIndex(), 0);
    EXPECT_EQ(first->cwpbnSpinBox->value(), 44);
}

// Work never saved to a plan file is asked about before New, Open and Import.
TEST_F(Undo, UnsavedWorkIsAskedAboutBeforeItIsReplaced) {
    Plan other;
    other.tabs = {default_tab_plan("4")};
    QFile file(path("other.kelpra"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(write_plan(other)));
    file.close();
    QFile commands(path("cfg.txt"));
    ASSERT_TRUE(commands.open(QIODevice::WriteOnly));
    commands.write(QByteArray::fromStdString(command_file_text(other)));
    commands.close();

    PlanDocument* doc = window->document();
    EXPECT_FALSE(doc->modified());
    add("2");
    EXPECT_TRUE(doc->modified()) << "also without a plan file";
    EXPECT_EQ(window->windowHandle()->title(), "Corvane Inc. - Kelpra*") << "and marked so";
    const Plan mine = p->model()->plan();

    const std::function<void()> replacing[] = {
        [&] { doc->new_plan(); },
        [&] { doc->open_file(path("other.kelpra")); },
        [&] { doc->open_file(path("cfg.txt")); },
    };
    for (const auto& replace : replacing) {
        Box seen;
        answer(QMessageBox::Cancel, &seen);
        replace();
        EXPECT_EQ(seen.text, "The plan has unsaved changes. Save them?");
        EXPECT_EQ(seen.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(p->model()->plan(), mine) << "Cancel keeps everything";
    }

    // Discard drops the work; the import is one undo step away from it.
    answer(QMessageBox::Discard);
    EXPECT_TRUE(doc->open_file(path("cfg.txt")));
    EXPECT_EQ(p->model()->plan().tabs, other.tabs);
    EXPECT_FALSE(doc->modified());
    EXPECT_EQ(stack->undoText(), "Import Command File");
    stack->undo();
    EXPECT_EQ(p->model()->plan(), mine);
    EXPECT_TRUE(doc->modified());

    // Save asks for a name, saves, then the new plan starts.
    answer(QMessageBox::Save);
    choose_file(path("mine.kelpra"));
    doc->new_plan();
    QFile saved(path("mine.kelpra"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(read_plan(saved.readAll().toStdString()).plan, mine);
    EXPECT_TRUE(p->model()->plan().tabs.empty());
    EXPECT_FALSE(doc->modified());
}

TEST_F(Undo, QuitAsksAsBeforeAndOffersSaveWithUnsavedWork) {
    // Cancel keeps the window; the question is always the same, with the reason and Save
    // beside Close and Cancel only when there is unsaved work.
    const auto cancelled_quit_shows = [this](const QString& informative,
                                             QMessageBox::StandardButtons buttons) {
        Box seen;
        answer(QMessageBox::Cancel, &seen);
        EXPECT_FALSE(window->close());
        EXPECT_EQ(seen.title, "Message");
        EXPECT_EQ(seen.text, "Are you sure you want to quit?");
        EXPECT_EQ(seen.informative, informative);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, buttons);
    };
    cancelled_quit_shows("", QMessageBox::Close | QMessageBox::Cancel);
    add("3");
    cancelled_quit_shows("The plan has unsaved changes.",
                         QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel);
    EXPECT_EQ(p->tabs().size(), 1u);

    // Save with no plan file asks for a name; cancelling that keeps the window.
    answer(QMessageBox::Save);
    choose_file("");
    EXPECT_FALSE(window->close());

    answer(QMessageBox::Save);
    choose_file(path("quit.kelpra"));
    EXPECT_TRUE(window->close());
    QFile saved(path("quit.kelpra"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(read_plan(saved.readAll().toStdString()).plan, p->model()->plan());

    // Close quits without saving.
    MainWindow second;
    second.predictor()->add_subsystem();
    answer(QMessageBox::Close);
    EXPECT_TRUE(second.close());
}

// What the core says of a value it limits or refuses reaches the messages, in its words, and
// leaves with the edit it belongs to.
TEST_F(Undo, TheCoresWordOnAValueSetIsShownAndLeavesWithItsEdit) {
    add("3");
    const auto shown = [this] {
        QApplication::processEvents();
        return window->messages()->messages();
    };
    p->model()->set(0, "cwpbs_m", -5.0);
    EXPECT_EQ(p->model()->plan().tabs[0].cwpbs_m, 0.01);
    EXPECT_EQ(shown(), QStringList{"Bin Size in [3] - 600 kHz: -5.0 is below 0.01; 0.01 is used."});
    stack->undo();
    EXPECT_TRUE(shown().isEmpty());
    // So too when several values are set as one edit.
    p->model()->set_all({{0, "cwpbs_m", -5.0}}, "Make it fit");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].startsWith("Values brought within their limits: Bin Size (m)"))
        << shown()[0].toStdString();
    stack->undo();
    EXPECT_TRUE(shown().isEmpty());

    // A value refused changes nothing and says why.
    const kelpra::Plan before = p->model()->plan();
    p->model()->set(0, "cwpbb", 2);
    EXPECT_TRUE(p->model()->plan() == before);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].contains("Pulse Type")) << shown()[0].toStdString();
}
