// The window's plan file: File menu, title and modified mark, saving, opening and importing,
// and the question before unsaved changes are discarded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <memory>

#include "ADCP/Evaluation/PanelEval.h"
#include "ADCP/Plan/PlanFile.h"
#include "MessageBar.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "reader_messages.h"
#include "subsystem_vm.h"

using namespace kelpra;

namespace {

const QString kTitle = "Corvane Inc. - Kelpra";
const QString kDiscardQuestion = "The plan has unsaved changes. Save them?";
const QString kQuitQuestion = "Are you sure you want to quit?";

// `plan` without its deployment start.
Plan without_start(Plan plan) {
    plan.panel.deployment_start.clear();
    return plan;
}

// Answers the next modal message box with `button`, after checking its text with `check`.
void answer(QMessageBox::StandardButton button, std::function<void(const QString&)> check) {
    QTimer::singleShot(0, [button, check] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        check(box->text());
        box->button(button)->click();
    });
}

void answer(QMessageBox::StandardButton button, const QString& expected_text) {
    answer(button, [expected_text](const QString& text) { EXPECT_EQ(text, expected_text); });
}

// Picks `path` in the next file dialog.
void choose_file(const QString& path) {
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void write_file(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A deployment of two tabs that differs from the start state in the panel and the tabs.
Plan two_tab_plan() {
    Plan plan;
    plan.panel.salinity_ppt = 0;
    plan.panel.deployment_duration_days = 40;
    plan.tabs = {default_tab_plan("3"), default_tab_plan("B")};
    plan.tabs[0].cwpbn = 55;
    plan.tabs[1].cbton = true;
    plan.tabs[1].cbi_burst_id = 2;
    plan.tabs[0].cbi_burst_id = 1;
    return plan;
}

class Document : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<MainWindow>();
        p = window->predictor();
        doc = window->document();
    }
    QString path(const char* name) const { return dir.filePath(name); }
    QString status() const { return window->statusBar()->currentMessage(); }
    QStringList messages() const { return window->messages()->messages(); }
    // Dismisses the oldest message shown with its own button.
    void dismiss_first() {
        auto* button = window->messages()->findChild<QToolButton*>("messageDismissButton");
        ASSERT_NE(button, nullptr);
        button->click();
        QApplication::processEvents();  // the dismissed row goes with the event loop
    }
    std::string command_file() const {
        return p->commandFileTextBrowser->toPlainText().toStdString();
    }
    QAction* action(const QString& text) const {
        for (QAction* a : window->menuBar()->actions().front()->menu()->actions()) {
            if (a->text() == text) return a;
        }
        return nullptr;
    }
    // A plan file holding `plan`, opened in the window.
    void open_saved(const Plan& plan, const char* name) {
        write_file(path(name), write_plan(plan));
        ASSERT_TRUE(doc->open_file(path(name)));
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
    PlanDocument* doc = nullptr;
};

}  // namespace

TEST_F(Document, FileMenuActionsAndShortcuts) {
    ASSERT_FALSE(window->menuBar()->actions().isEmpty());
    EXPECT_EQ(window->menuBar()->actions().front()->text(), "&File");
    const struct {
        const char* text;
        const char* keys;
    } actions[] = {
        {"&New Plan", "Ctrl+N"},         {"&Open Plan...", "Ctrl+O"},
        {"&Save Plan", "Ctrl+S"},        {"Save Plan &As...", "Ctrl+Shift+S"},
        {"&Import Command File...", ""}, {"&Quit", "Ctrl+Q"},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.text);
        QAction* found = action(a.text);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->shortcut().toString(), a.keys);
    }
}

TEST_F(Document, TitleNamesThePlanFileAndMarksChanges) {
    // What the title bar shows: Qt's "[*]" placeholder resolved.
    const auto shown_title = [this] { return window->windowHandle()->title(); };
    EXPECT_EQ(shown_title(), kTitle);
    EXPECT_FALSE(window->isWindowModified());
    // An untitled plan is marked too.
    p->cwsSpinBox->setValue(20);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(shown_title(), kTitle + "*");
    p->cwsSpinBox->setValue(35);
    EXPECT_EQ(shown_title(), kTitle);

    ASSERT_TRUE(doc->save_to(path("mooring.kelpra")));
    EXPECT_EQ(window->windowTitle(), "mooring.kelpra[*] - " + kTitle);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(read_file(path("mooring.kelpra")), write_plan(p->model()->plan()));
    EXPECT_EQ(without_start(p->model()->plan()), Plan{});

    // A change that recalculates, and one that does not (the ADCP depth), both mark it; going
    // back to the saved values clears the mark.
    p->cwsSpinBox->setValue(20);
    EXPECT_TRUE(window->isWindowModified());
    p->cwsSpinBox->setValue(35);
    EXPECT_FALSE(window->isWindowModified());
    p->ctdSpinBox->setValue(12);
    EXPECT_TRUE(window->isWindowModified());

    ASSERT_TRUE(doc->save_plan());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(read_plan(read_file(path("mooring.kelpra"))).plan->panel.adcp_depth_m, 12);

    // New Plan has no file: the title is the program's again.
    doc->new_plan();
    EXPECT_EQ(window->windowTitle(), kTitle + "[*]");
    EXPECT_EQ(shown_title(), kTitle);
    EXPECT_EQ(without_start(p->model()->plan()), Plan{});
    EXPECT_FALSE(p->model()->plan().panel.deployment_start.empty())
        << "a new plan starts at the next hour";
    EXPECT_EQ(status(), "Add a subsystem to begin configuring...");
}

TEST_F(Document, SaveWithoutAFileAsksForOneAndAddsTheExtension) {
    p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData("4"));
    p->add_subsystem();
    choose_file(path("survey"));
    action("&Save Plan")->trigger();
    EXPECT_EQ(doc->plan_path(), path("survey.kelpra"));
    EXPECT_EQ(read_file(path("survey.kelpra")), write_plan(p->model()->plan()));
    EXPECT_EQ(window->windowTitle(), "survey.kelpra[*] - " + kTitle);
}

TEST_F(Document, FailedSaveSaysWhyAndLosesNothing) {
    open_saved(two_tab_plan(), "good.kelpra");
    p->cwsSpinBox->setValue(20);
    const std::string before = read_file(path("good.kelpra"));

    EXPECT_FALSE(doc->save_to(path("missing/folder/bad.kelpra")));
    EXPECT_TRUE(
        status().startsWith("Plan not saved to " + path("missing/folder/bad.kelpra") + ": "))
        << status().toStdString();
    EXPECT_GT(status().size(),
              ("Plan not saved to " + path("missing/folder/bad.kelpra") + ": ").size());
    EXPECT_EQ(doc->plan_path(), path("good.kelpra"));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(p->cwsSpinBox->value(), 20);
    EXPECT_EQ(read_file(path("good.kelpra")), before);

    // The failure stays in the window, with what to do, after the status bar has moved on.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(status() + ". ")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("Save Plan As"));
    p->add_subsystem();
    EXPECT_NE(status(), messages()[0]);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(window->messages()->isVisibleTo(window.get()));
    dismiss_first();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(window->messages()->isVisibleTo(window.get())) << "an empty bar takes no room";
}

TEST_F(Document, OpenedPlanIsShownExactly) {
    const Plan plan = two_tab_plan();
    open_saved(plan, "two.kelpra");
    EXPECT_EQ(p->model()->plan(), plan);
    EXPECT_EQ(command_file(), command_file_text(plan));
    EXPECT_EQ(window->windowTitle(), "two.kelpra[*] - " + kTitle);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(status(), "Plan opened: two.kelpra");
}

TEST_F(Document, RefusedFilesChangeNothing) {
    open_saved(two_tab_plan(), "two.kelpra");
    const Plan before = p->model()->plan();
    const std::string text = write_plan(before);
    const auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        const char* what;
        std::string content;
        const char* name;
    } cases[] = {
        {"not JSON", "{\"format\": ", "broken.kelpra"},
        {"wrong type", replaced("\"cwpbn\": 55", "\"cwpbn\": \"55\""), "type.kelpra"},
        {"newer version", replaced("\"version\": 1", "\"version\": 99"), "newer.kelpra"},
        {"unknown code", replaced("\"code\": \"B\"", "\"code\": \"Q\""), "code.kelpra"},
        {"command file without CEPO", "CDEFAULT\nCEI 00:00:01.00\n", "no_cepo.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(path(c.name), c.content);
        const std::string error = open_plan_file(path(c.name).toStdString()).error;
        ASSERT_FALSE(error.empty());
        answer(QMessageBox::Ok, QString(c.name) + ": " + QString::fromStdString(error));
        EXPECT_FALSE(doc->open_file(path(c.name)));
        EXPECT_EQ(p->model()->plan(), before);
        EXPECT_EQ(doc->plan_path(), path("two.kelpra"));
        EXPECT_FALSE(window->isWindowModified());
    }
}

// The window says of a damaged file what every reader of the core says (the table the core,
// kelpra-predict and the page are tested with): a refusal in a dialog, changed values in the
// message bar, each after the file's name.
TEST_F(Document, ReadersSentencesAsTheTableGivesThem) {
    for (const ReaderMessage& m : reader_messages()) {
        if (!m.front_ends) continue;
        SCOPED_TRACE(m.what);
        write_file(path(m.name.c_str()), m.text);
        const QString name = QString::fromStdString(m.name);
        if (!m.error.empty()) {
            answer(QMessageBox::Ok, name + ": " + QString::fromStdString(m.error));
            EXPECT_FALSE(doc->open_file(path(m.name.c_str())));
            continue;
        }
        ASSERT_TRUE(doc->open_file(path(m.name.c_str())));
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_TRUE(messages().last().startsWith(name + ": " + QString::fromStdString(m.notice)))
            << messages().last().toStdString();
        break;  // opening another over changed values would ask about them first
    }
}

TEST_F(Document, ClampedValuesAreListedAfterOpening) {
    std::string text = write_plan(two_tab_plan());
    text.replace(text.find("\"cwpbn\": 55"), 11, "\"cwpbn\": 500");
    write_file(path("wide.kelpra"), text);
    const std::string notice = open_plan_file(path("wide.kelpra").toStdString()).notice;
    ASSERT_FALSE(notice.empty());
    ASSERT_TRUE(doc->open_file(path("wide.kelpra")));
    EXPECT_EQ(p->tabs().front()->cwpbnSpinBox->value(), 200);
    EXPECT_EQ(status(), "Plan opened: wide.kelpra. " + QString::fromStdString(notice));

    // The file no longer holds what is shown: the plan is marked modified and saving is asked
    // about, until it is saved.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(doc->modified());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "wide.kelpra: " + QString::fromStdString(notice) +
                                 " Check them, then save the plan to keep them.");
    p->cwsSpinBox->setValue(20);
    p->cwsSpinBox->setValue(35);
    EXPECT_TRUE(window->isWindowModified()) << "still not what the file holds";
    ASSERT_TRUE(doc->save_plan());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(messages().size(), 1) << "the message stays until dismissed";
}

TEST_F(Document, ImportedCommandFileIsNoPlanFile) {
    const Plan plan = two_tab_plan();
    write_file(path("cfg.txt"), command_file_text(plan));
    ASSERT_TRUE(doc->open_file(path("cfg.txt")));
    EXPECT_EQ(command_file(), command_file_text(plan));
    EXPECT_EQ(window->windowHandle()->title(), kTitle);
    EXPECT_EQ(doc->plan_path(), "");
    EXPECT_EQ(status(), "Command file imported: cfg.txt");
    EXPECT_TRUE(messages().isEmpty()) << "nothing skipped, nothing to say";

    // Work on an import is asked about before quitting.
    p->cwsSpinBox->setValue(3);
    answer(QMessageBox::Cancel, kQuitQuestion);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(p->cwsSpinBox->value(), 3);
}

TEST_F(Document, SkippedImportLinesStayInTheWindowUntilDismissed) {
    write_file(path("cfg.txt"), command_file_text(two_tab_plan()) + "CWPBN[7] 3\nCFOO 1\n");
    const std::string notice = open_plan_file(path("cfg.txt").toStdString()).notice;
    ASSERT_FALSE(notice.empty());
    ASSERT_TRUE(doc->open_file(path("cfg.txt")));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("cfg.txt: " + QString::fromStdString(notice) + " "));
    EXPECT_TRUE(messages()[0].contains("check the settings they were meant for"));

    // Opening it again repeats nothing; other work leaves the message where it is.
    ASSERT_TRUE(doc->open_file(path("cfg.txt")));
    doc->new_plan();
    EXPECT_EQ(messages().size(), 1);
    dismiss_first();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Document, UnsavedChangesAreAskedAboutBeforeNewOpenAndQuit) {
    open_saved(two_tab_plan(), "two.kelpra");
    write_file(path("other.kelpra"), write_plan(Plan{}));
    p->cwsSpinBox->setValue(20);
    const Plan changed = p->model()->plan();

    answer(QMessageBox::Cancel, kDiscardQuestion);
    doc->new_plan();
    EXPECT_EQ(p->model()->plan(), changed);

    answer(QMessageBox::Cancel, kDiscardQuestion);
    EXPECT_FALSE(doc->open_file(path("other.kelpra")));
    EXPECT_EQ(p->model()->plan(), changed);

    answer(QMessageBox::Cancel, kQuitQuestion);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(p->model()->plan(), changed);

    // Save writes the changes, then the new plan starts.
    answer(QMessageBox::Save, kDiscardQuestion);
    doc->new_plan();
    EXPECT_EQ(read_plan(read_file(path("two.kelpra"))).plan, changed);
    EXPECT_EQ(without_start(p->model()->plan()), Plan{});

    // Discard drops them.
    ASSERT_TRUE(doc->open_file(path("two.kelpra")));
    p->cwsSpinBox->setValue(21);
    answer(QMessageBox::Discard, kDiscardQuestion);
    EXPECT_TRUE(doc->open_file(path("other.kelpra")));
    EXPECT_EQ(p->model()->plan(), Plan{});
    EXPECT_EQ(read_plan(read_file(path("two.kelpra"))).plan, changed);
}

// Without changes since the plan file was opened, quitting asks the program's own question.
TEST_F(Document, QuitWithoutChangesAsksThePlainQuestion) {
    open_saved(two_tab_plan(), "two.kelpra");
    answer(QMessageBox::Cancel, "Are you sure you want to quit?");
    EXPECT_FALSE(window->close());
    answer(QMessageBox::Close, "Are you sure you want to quit?");
    QAction* quit = action("&Quit");
    ASSERT_NE(quit, nullptr);
    quit->trigger();
    EXPECT_FALSE(window->isVisible());
}

// Drops `file` on `window`, which opens it once the drop has finished.
void drop_on(QWidget* window, const QString& file) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

TEST_F(Document, DroppedFileOpens) {
    const Plan plan = two_tab_plan();
    write_file(path("dropped.kelpra"), write_plan(plan));
    drop_on(window.get(), path("dropped.kelpra"));
    QApplication::processEvents();
    EXPECT_EQ(p->model()->plan(), plan);
    EXPECT_EQ(doc->plan_path(), path("dropped.kelpra"));
}

// A dropped file replaces unsaved work only after the question, as Open does.
TEST_F(Document, DroppedFileAsksAboutUnsavedWorkFirst) {
    write_file(path("dropped.kelpra"), write_plan(two_tab_plan()));
    p->cwsSpinBox->setValue(20);
    const Plan changed = p->model()->plan();

    for (const auto button : {QMessageBox::Cancel, QMessageBox::Discard}) {
        drop_on(window.get(), path("dropped.kelpra"));
        // Queued after the drop's own opening, so the box it answers is already up.
        answer(button, kDiscardQuestion);
        QApplication::processEvents();
        if (button == QMessageBox::Cancel) {
            EXPECT_EQ(p->model()->plan(), changed);
            EXPECT_EQ(doc->plan_path(), "");
        }
    }
    EXPECT_EQ(p->model()->plan(), two_tab_plan());
    EXPECT_EQ(doc->plan_path(), path("dropped.kelpra"));
}
