// Unsaved work kept through an abnormal end: the autosave that follows the plan's unsaved
// changes, recovery at the next start, damaged autosaves, an unwritable data folder, a plan
// file changed by another program and a plan file another Kelpra has open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLockFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "ADCP/Plan/PlanFile.h"
#include "Autosave.h"
#include "AutosaveFile.h"
#include "MessageBar.h"
#include "PlanDocument.h"
#include "PlanFileWatch.h"
#include "PlanLock.h"
#include "PlanModel.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "wait_until.h"

using namespace kelpra;

namespace {

const QString kTitle = "Corvane Inc. - Kelpra";
const QString kRecoverText = "Kelpra did not close normally while a plan had unsaved changes.";
const QString kChangedText = "The plan file changed on disk.";

// HOME and XDG_DATA_HOME point at `dir` while it lives (the data folder of the test build
// keeps to HOME), and are restored however the test ends.
class OwnHome {
public:
    explicit OwnHome(const QString& dir)
        : home_(qgetenv("HOME")),
          data_(qgetenv("XDG_DATA_HOME")),
          had_data_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("HOME", dir.toUtf8());
        qputenv("XDG_DATA_HOME", (dir + "/data").toUtf8());
    }
    ~OwnHome() {
        qputenv("HOME", home_);
        if (had_data_) {
            qputenv("XDG_DATA_HOME", data_);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }

private:
    QByteArray home_;
    QByteArray data_;
    bool had_data_;
};

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray plan_bytes(const Plan& plan) { return QByteArray::fromStdString(write_plan(plan)); }

// A plan that differs from the start state by `days` of deployment.
Plan plan_of_days(int days, const std::string& name = {}) {
    Plan plan;
    plan.panel.deployment_duration_days = days;
    plan.panel.name = name;
    plan.tabs = {default_tab_plan("3")};
    return plan;
}

// What a message box showed, and the button it was answered with.
struct Answered {
    QString title;
    QString text;
    QString informative;
};

// Answers every message box that opens while it lives with the button labelled by the next
// of `buttons` (the last one again once they run out), keeping what each box showed. A box
// without such a button is closed, and the test fails, rather than left open.
class Answerer : public QObject {
public:
    explicit Answerer(QStringList buttons) : buttons_(std::move(buttons)) {
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(0);
    }
    std::vector<Answered> boxes;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        boxes.push_back({box->windowTitle(), box->text(), box->informativeText()});
        const QString wanted = buttons_.at(std::min<int>(next_++, buttons_.size() - 1));
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove('&') == wanted) return button->click();
        }
        ADD_FAILURE() << "no button " << wanted.toStdString()
                      << " in: " << box->text().toStdString();
        box->reject();
    }

    QStringList buttons_;
    int next_ = 0;
    QTimer timer_;
};

class Autosaving : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        home = std::make_unique<OwnHome>(dir.path());
        window = std::make_unique<MainWindow>();
        doc = window->document();
        // A box that nothing answers fails the test instead of holding it.
        connect_guard();
    }
    void connect_guard() {
        QObject::connect(&guard, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == seen) {
                ADD_FAILURE() << "a dialog left open: " << modal->windowTitle().toStdString();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
            seen = modal;
        });
        guard.start(1000);
    }
    void TearDown() override {
        window.reset();
        home.reset();
    }

    QString path(const char* name) const { return dir.filePath(name); }
    QString folder() const { return autosave_folder(); }
    QStringList autosaves() const { return QDir(folder()).entryList({"*.autosave"}, QDir::Files); }
    PlanModel* model() const { return window->predictor()->model(); }
    const Plan& plan() const { return model()->plan(); }
    QStringList messages() const { return window->messages()->messages(); }
    void edit_days(int days) {
        model()->edit("Days", [days](Plan& p) { p.panel.deployment_duration_days = days; });
    }
    void open(const QString& file, const Plan& content) {
        write_file(file, plan_bytes(content));
        ASSERT_TRUE(doc->open_file(file));
    }
    // An autosave left by a Kelpra that is gone: no lock beside it.
    QString leave_autosave(const char* name, const Plan& content, const QString& original,
                           const QDateTime& saved_at = QDateTime::currentDateTimeUtc()) {
        QDir().mkpath(folder());
        const QString file = folder() + "/" + name + ".autosave";
        write_file(file, autosave_bytes({QString::fromStdString(write_plan(content)), original,
                                         file_sha1(original), saved_at}));
        return file;
    }
    // Clicks the button `label` of the message shown.
    void click_on_message(const QString& label) {
        for (auto* button : window->messages()->findChildren<QToolButton*>()) {
            if (button->text() == label) {
                button->click();
                QApplication::processEvents();  // the dismissed row goes with the event loop
                return;
            }
        }
        ADD_FAILURE() << "no button " << label.toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<OwnHome> home;
    std::unique_ptr<MainWindow> window;
    PlanDocument* doc = nullptr;
    QTimer guard;
    QWidget* seen = nullptr;
};

}  // namespace

TEST_F(Autosaving, FollowsTheUnsavedChangesAndNeverTouchesThePlanFile) {
    open(path("mooring.kelpra"), plan_of_days(10));
    const QByteArray on_disk = read_file(path("mooring.kelpra"));
    EXPECT_TRUE(autosaves().isEmpty()) << "a plan without unsaved changes has no autosave";

    // Edits every 100 ms: the first is on disk within a second (a little more allowed for a
    // slow build), while the edits go on.
    QElapsedTimer clock;
    clock.start();
    int days = 11;
    while (clock.elapsed() < 3000 && autosaves().isEmpty()) {
        edit_days(days++);
        wait_until([] { return false; }, 100);
    }
    ASSERT_EQ(autosaves().size(), 1);
    EXPECT_LT(clock.elapsed(), 1500);
    wait_until([&] {
        const AutosaveRead read = read_autosave(read_file(doc->autosave()->path()));
        return read.content && read.content->plan_text.toStdString() == write_plan(plan());
    });
    const AutosaveRead read = read_autosave(read_file(doc->autosave()->path()));
    ASSERT_TRUE(read.content) << read.error.toStdString();
    EXPECT_EQ(read.content->plan_text.toStdString(), write_plan(plan()));
    EXPECT_EQ(read.content->original_path, path("mooring.kelpra"));
    EXPECT_EQ(read.content->original_sha1, content_sha1(on_disk));
    EXPECT_LT(read.content->saved_at.secsTo(QDateTime::currentDateTimeUtc()), 5);
    // Its lock names this process.
    qint64 pid = 0;
    QString host;
    QString app;
    EXPECT_TRUE(QLockFile(doc->autosave()->path() + ".lock").getLockInfo(&pid, &host, &app));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    EXPECT_EQ(read_file(path("mooring.kelpra")), on_disk);

    // Saving removes it; so does undoing back to the saved plan, and a normal end.
    ASSERT_TRUE(doc->save_plan());
    doc->autosave()->flush();
    EXPECT_TRUE(autosaves().isEmpty());
    EXPECT_FALSE(QFile::exists(doc->autosave()->path() + ".lock"));
    edit_days(3);
    ASSERT_TRUE(wait_until([&] { return !autosaves().isEmpty(); }));
    model()->undo_stack()->undo();
    doc->autosave()->flush();
    EXPECT_TRUE(autosaves().isEmpty());
    edit_days(4);
    ASSERT_TRUE(wait_until([&] { return !autosaves().isEmpty(); }));
    window.reset();
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
}

TEST_F(Autosaving, RecoveredPlanIsModifiedWithItsOwnFileAndUndoStartsThere) {
    open(path("other.kelpra"), plan_of_days(2));
    write_file(path("mooring.kelpra"), plan_bytes(plan_of_days(10)));
    const QString stale = leave_autosave("1-dead", plan_of_days(12), path("mooring.kelpra"),
                                         QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    {
        Answerer answers({"Recover"});
        doc->offer_recovery();
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_EQ(answers.boxes[0].title, "Recover Unsaved Work");
        EXPECT_EQ(answers.boxes[0].text, kRecoverText);
        EXPECT_EQ(answers.boxes[0].informative,
                  "mooring.kelpra, last changed 2026-03-04 05:06:07.");
    }
    EXPECT_EQ(plan(), plan_of_days(12));
    EXPECT_TRUE(doc->modified());
    EXPECT_EQ(window->windowTitle(), "mooring.kelpra[*] - " + kTitle);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_FALSE(model()->undo_stack()->canUndo());
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_EQ(autosaves().size(), 1) << "the window's own autosave holds the recovered plan";
    EXPECT_FALSE(QFile::exists(plan_lock_path(folder(), path("other.kelpra"))));

    // Save writes the original file, without a question.
    ASSERT_TRUE(doc->save_plan());
    EXPECT_EQ(read_file(path("mooring.kelpra")), plan_bytes(plan_of_days(12)));
    doc->autosave()->flush();
    EXPECT_TRUE(autosaves().isEmpty());

    // A file changed by someone else since the autosave was written is told at once.
    leave_autosave("2-dead", plan_of_days(13), path("mooring.kelpra"));
    write_file(path("mooring.kelpra"), plan_bytes(plan_of_days(14)));
    {
        Answerer answers({"Recover"});
        doc->offer_recovery();
    }
    EXPECT_TRUE(wait_until([&] { return messages() == QStringList{kChangedText}; }));
}

// Several are offered one after another, named by the plan's name, else its file, else as
// untitled; Discard deletes each. Autosaves of running Kelpras are not offered.
TEST_F(Autosaving, EachStaleAutosaveIsOfferedOnceAndDiscardDeletesIt) {
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QStringList stale = {
        leave_autosave("1-a", plan_of_days(5, "North mooring"), path("north.kelpra"), time),
        leave_autosave("2-b", plan_of_days(6), path("south.kelpra"), time.addSecs(1)),
        leave_autosave("3-c", plan_of_days(7), QString(), time.addSecs(2)),
    };
    // One whose owner is alive: here a lock this test holds.
    const QString live = leave_autosave("4-live", plan_of_days(8), QString());
    QLockFile live_lock(live + ".lock");
    ASSERT_TRUE(live_lock.tryLock(0));
    const Plan shown = plan();

    Answerer answers({"Discard"});
    doc->offer_recovery();
    ASSERT_EQ(answers.boxes.size(), 3u);
    EXPECT_EQ(answers.boxes[0].informative, "North mooring, last changed 2026-01-02 03:04:05.");
    EXPECT_EQ(answers.boxes[1].informative, "south.kelpra, last changed 2026-01-02 03:04:06.");
    EXPECT_EQ(answers.boxes[2].informative, "Untitled plan, last changed 2026-01-02 03:04:07.");
    for (const QString& file : stale) EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_EQ(plan(), shown);

    doc->offer_recovery();
    EXPECT_EQ(answers.boxes.size(), 3u) << "nothing is offered twice";
}

// Never a crash, never a question: the file is set aside under another name and told.
TEST_F(Autosaving, DamagedAutosavesAreSetAsideAndTold) {
    const QByteArray plan_text = QByteArray::fromStdString(write_plan(plan_of_days(4)));
    const struct {
        const char* what;
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"an empty file", "", "not JSON"},
        {"a file cut short",
         autosave_bytes({QString(plan_text), "", "", QDateTime::currentDateTimeUtc()}).left(120),
         "not JSON"},
        {"JSON that is no autosave", plan_text, "not a Kelpra autosave"},
        {"a key missing", R"({"format": "kelpra-autosave", "version": 1})", "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(folder());
        const QString file = folder() + "/9-damaged.autosave";
        write_file(file, c.bytes);
        Answerer answers({"Discard"});
        doc->offer_recovery();
        EXPECT_TRUE(answers.boxes.empty());
        EXPECT_FALSE(QFile::exists(file));
        const QStringList aside = QDir(folder()).entryList({"9-damaged.autosave.*.damaged"});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(read_file(folder() + "/" + aside[0]), c.bytes);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("An autosave could not be recovered ("));
        EXPECT_TRUE(messages()[0].contains(c.why)) << messages()[0].toStdString();
        EXPECT_TRUE(messages()[0].contains(aside[0]));
        QFile::remove(folder() + "/" + aside[0]);
        window->messages()->remove_message(messages()[0]);
    }
}

TEST_F(Autosaving, UnwritableDataFolderTurnsAutosaveOffWithOneMessage) {
    window.reset();
    // A file where the folder should be (permissions do not stop root).
    QDir(folder()).removeRecursively();
    write_file(folder(), "in the way");
    window = std::make_unique<MainWindow>();
    doc = window->document();
    QApplication::processEvents();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Autosave is off: Kelpra cannot write to "));
    EXPECT_FALSE(doc->autosave()->enabled());

    open(path("mooring.kelpra"), plan_of_days(3));
    EXPECT_EQ(plan(), plan_of_days(3));
    edit_days(9);
    EXPECT_TRUE(window->isWindowModified());
    doc->offer_recovery();
    wait_until([] { return false; }, 900);
    EXPECT_EQ(messages().size(), 1);
}

// Another program rewrites the open plan file in place, replaces it (a new file renamed over
// it) or deletes it. Kelpra's own saves are not told.
TEST_F(Autosaving, PlanFileChangedElsewhereIsToldAndNeverSilentlyOverwritten) {
    const QString file = path("mooring.kelpra");
    const struct {
        const char* what;
        std::function<void()> change;
        bool gone;
    } cases[] = {
        {"rewritten in place", [&] { write_file(file, plan_bytes(plan_of_days(20))); }, false},
        {"replaced",
         [&] {
             write_file(file + ".new", plan_bytes(plan_of_days(20)));
             ::rename(QFile::encodeName(file + ".new"), QFile::encodeName(file));
         },
         false},
        {"deleted", [&] { QFile::remove(file); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(file, plan_of_days(10));
        edit_days(11);
        ASSERT_TRUE(doc->save_plan());
        wait_until([] { return false; }, 400);
        EXPECT_TRUE(messages().isEmpty()) << "Kelpra's own save";

        c.change();
        if (c.gone) {
            ASSERT_TRUE(wait_until([&] { return !messages().isEmpty(); }));
            EXPECT_TRUE(doc->modified());
            // Save writes it again, without a question.
            Answerer none({"Cancel"});
            ASSERT_TRUE(doc->save_plan());
            EXPECT_TRUE(none.boxes.empty());
            EXPECT_EQ(read_file(file), plan_bytes(plan_of_days(11)));
            EXPECT_TRUE(messages().isEmpty());
            continue;
        }
        ASSERT_TRUE(wait_until([&] { return messages() == QStringList{kChangedText}; }));
        {
            // Save asks before overwriting; Cancel keeps the other program's file.
            Answerer cancel({"Cancel"});
            EXPECT_FALSE(doc->save_plan());
            ASSERT_EQ(cancel.boxes.size(), 1u);
            EXPECT_EQ(cancel.boxes[0].title, "Plan File Changed");
            EXPECT_EQ(read_file(file), plan_bytes(plan_of_days(20)));
        }
        click_on_message("Reload");
        EXPECT_EQ(plan(), plan_of_days(20));
        EXPECT_FALSE(doc->modified());
        EXPECT_TRUE(messages().isEmpty());
        // The plan before the reload is one undo away.
        model()->undo_stack()->undo();
        EXPECT_EQ(plan(), plan_of_days(11));
        model()->undo_stack()->redo();
    }

    // Keep Mine keeps the plan shown, now different from the file: Save then overwrites.
    open(file, plan_of_days(10));
    write_file(file, plan_bytes(plan_of_days(30)));
    ASSERT_TRUE(wait_until([&] { return messages() == QStringList{kChangedText}; }));
    click_on_message("Keep Mine");
    EXPECT_EQ(plan(), plan_of_days(10));
    EXPECT_TRUE(doc->modified());
    Answerer none({"Cancel"});
    ASSERT_TRUE(doc->save_plan());
    EXPECT_EQ(read_file(file), plan_bytes(plan_of_days(10)));
}

// A second window stands for another running Kelpra: it holds the same kind of lock.
TEST_F(Autosaving, PlanOpenInAnotherKelpraOpensOnlyReadOnly) {
    const QString file = path("mooring.kelpra");
    open(file, plan_of_days(10));
    MainWindow other;
    PlanDocument* other_doc = other.document();
    {
        Answerer cancel({"Cancel"});
        EXPECT_FALSE(other_doc->open_file(file));
        ASSERT_EQ(cancel.boxes.size(), 1u);
        EXPECT_EQ(cancel.boxes[0].text, "mooring.kelpra is open in another running Kelpra.");
        EXPECT_EQ(other_doc->plan_path(), "");
    }
    {
        Answerer read_only({"Open Read-Only"});
        ASSERT_TRUE(other_doc->open_file(file));
    }
    EXPECT_TRUE(other_doc->read_only());
    EXPECT_EQ(other.windowTitle(), "mooring.kelpra[*] (read-only) - " + kTitle);
    EXPECT_EQ(other.predictor()->model()->plan(), plan_of_days(10));

    // Save goes to Save As; the file itself is refused while the first window has it.
    other.predictor()->model()->edit("Days",
                                     [](Plan& p) { p.panel.deployment_duration_days = 12; });
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path("copy.kelpra"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_TRUE(other_doc->save_plan());
    EXPECT_EQ(other_doc->plan_path(), path("copy.kelpra"));
    EXPECT_FALSE(other_doc->read_only());
    EXPECT_EQ(other.windowTitle(), "copy.kelpra[*] - " + kTitle);
    EXPECT_FALSE(other_doc->save_to(file));
    EXPECT_EQ(read_file(file), plan_bytes(plan_of_days(10)));

    // Once the first window has let it go, it opens as usual.
    doc->new_plan();
    ASSERT_TRUE(other_doc->open_file(file));
    EXPECT_FALSE(other_doc->read_only());
}

// A newer Kelpra's autosave (its own format, or a plan of a newer plan-file version) is no
// damage: it stays where it is for that Kelpra, and the message says so.
TEST_F(Autosaving, ANewerKelprasAutosaveIsKeptForIt) {
    QByteArray newer_plan = plan_bytes(plan_of_days(4));
    newer_plan.replace("\"version\": 1", "\"version\": 2");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a newer autosave format", R"({"format": "kelpra-autosave", "version": 2, "plan": "{}"})"},
        {"a plan of a newer plan-file version",
         autosave_bytes({QString(newer_plan), "", "", QDateTime::currentDateTimeUtc()})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(folder());
        const QString file = folder() + "/9-newer.autosave";
        write_file(file, c.bytes);
        Answerer answers({"Discard"});
        doc->offer_recovery();
        EXPECT_TRUE(answers.boxes.empty());
        EXPECT_EQ(read_file(file), c.bytes);
        EXPECT_TRUE(QDir(folder()).entryList({"*.damaged"}).isEmpty());
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("An autosave of a newer Kelpra is kept for it"))
            << messages()[0].toStdString();
        window->messages()->remove_message(messages()[0]);
        QFile::remove(file);
    }
}

// Recovered work and the file Kelpra was started with (a double-click): the file is opened
// only when it is the recovered plan's own, or when the user asks, with the question.
TEST_F(Autosaving, AStartUpFileNeverReplacesRecoveredWorkUnasked) {
    write_file(path("mooring.kelpra"), plan_bytes(plan_of_days(10)));
    write_file(path("other.kelpra"), plan_bytes(plan_of_days(20)));
    leave_autosave("1-dead", plan_of_days(12), path("mooring.kelpra"));
    {
        Answerer answers({"Recover"});
        doc->start(path("other.kelpra"));
        EXPECT_EQ(answers.boxes.size(), 1u) << "only the recovery is asked";
    }
    EXPECT_EQ(plan(), plan_of_days(12));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(
        "Unsaved work was recovered, so other.kelpra was not opened over it."));
    ASSERT_TRUE(wait_until([&] { return autosaves().size() == 1; }));
    {
        // Asked for: the usual question about unsaved changes comes first; Cancel keeps all.
        Answerer answers({"Cancel"});
        click_on_message("Open other.kelpra");
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_EQ(answers.boxes[0].text, "The plan has unsaved changes. Save them?");
    }
    EXPECT_EQ(plan(), plan_of_days(12));
    EXPECT_EQ(autosaves().size(), 1);

    // The recovered plan's own file: nothing more to open, nothing to say.
    window = std::make_unique<MainWindow>();
    doc = window->document();
    leave_autosave("2-dead", plan_of_days(13), path("mooring.kelpra"));
    {
        Answerer answers({"Recover"});
        doc->start(path("mooring.kelpra"));
        EXPECT_EQ(answers.boxes.size(), 1u);
    }
    EXPECT_EQ(plan(), plan_of_days(13));
    EXPECT_EQ(doc->plan_path(), path("mooring.kelpra"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

namespace {

// Makes the file at `path` look `seconds` old.
void age(const QString& path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

}  // namespace

// A lock file that names no process (empty or cut short, as a crash while writing it leaves
// one) keeps nobody's autosave from being offered once it is older than a moment; the
// leftovers of ended Kelpras are cleaned at start.
TEST_F(Autosaving, LocksThatNameNoProcessAndOldLeftoversDoNotStay) {
    const QString stale = leave_autosave("1-dead", plan_of_days(12), QString());
    write_file(stale + ".lock", "");
    {
        // Just written: perhaps a Kelpra starting this moment.
        Answerer answers({"Discard"});
        doc->offer_recovery();
        EXPECT_TRUE(answers.boxes.empty());
    }
    age(stale + ".lock", 60);
    {
        Answerer answers({"Discard"});
        doc->offer_recovery();
        EXPECT_EQ(answers.boxes.size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_FALSE(QFile::exists(stale + ".lock"));

    // A plan's lock that names no process, an old and a recent set-aside autosave.
    const QString plan_lock = folder() + "/plan-0123456789abcdef.lock";
    write_file(plan_lock, "12");
    age(plan_lock, 60);
    const QString old_aside = folder() + "/5-x.autosave.20260101-000000.damaged";
    const QString new_aside = folder() + "/6-x.autosave.20261201-000000.damaged";
    write_file(old_aside, "x");
    write_file(new_aside, "x");
    age(old_aside, (kDamagedKeptDays + 1) * 24 * 3600);
    doc->offer_recovery();
    EXPECT_FALSE(QFile::exists(plan_lock));
    EXPECT_FALSE(QFile::exists(old_aside));
    EXPECT_TRUE(QFile::exists(new_aside));
}

// The autosave folder removed while Kelpra runs is made again; the failure said meanwhile
// goes once autosaves are written again, and so does a failed save's after a good one.
TEST_F(Autosaving, FoldersComeBackAndMessagesOfPastFailuresGo) {
    open(path("mooring.kelpra"), plan_of_days(10));
    edit_days(11);
    ASSERT_TRUE(wait_until([&] { return autosaves().size() == 1; }));
    QDir(folder()).removeRecursively();
    edit_days(12);
    ASSERT_TRUE(wait_until([&] { return autosaves().size() == 1; }));
    const AutosaveRead read = read_autosave(read_file(doc->autosave()->path()));
    ASSERT_TRUE(read.content);
    EXPECT_EQ(read.content->plan_text.toStdString(), write_plan(plan()));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();

    EXPECT_FALSE(doc->save_to(path("missing/folder/bad.kelpra")));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_FALSE(doc->save_to(path("missing/folder/bad.kelpra")));
    EXPECT_EQ(messages().size(), 1) << "one message for one cause";
    ASSERT_TRUE(doc->save_plan());
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

// A pipe, or a file far larger than any plan, put in place of the plan file: the window never
// waits on it and never reads it whole.
TEST_F(Autosaving, APipeInPlaceOfThePlanFileFreezesNothing) {
    const QString file = path("mooring.kelpra");
    open(file, plan_of_days(10));
    QFile::remove(file);
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // Told as a change on disk (the check does not wait for a writer to the pipe).
    ASSERT_TRUE(wait_until([&] { return messages().contains(kChangedText); }));
    {
        Answerer answers({"OK"});
        EXPECT_FALSE(doc->open_file(file));
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_TRUE(answers.boxes[0].text.contains("it is not a file"))
            << answers.boxes[0].text.toStdString();
    }
    EXPECT_EQ(plan(), plan_of_days(10));
    QFile::remove(file);
}

// A change is looked at once, after it settles; then the watch waits for the next one and
// reads nothing meanwhile (the plan is not read and hashed again and again).
TEST_F(Autosaving, TheFileWatchGoesIdleAfterEachChange) {
    const QString file = path("mooring.kelpra");
    write_file(file, plan_bytes(plan_of_days(10)));
    PlanFileWatch watch;
    int told = 0;
    QObject::connect(&watch, &PlanFileWatch::changed, [&told] { ++told; });
    watch.watch(file, file_sha1(file));
    ASSERT_TRUE(wait_until([&] { return watch.idle(); }));
    for (int days : {20, 30}) {
        write_file(file, plan_bytes(plan_of_days(days)));
        ASSERT_TRUE(wait_until([&] { return told == days / 10 - 1; }));
        EXPECT_TRUE(wait_until([&] { return watch.idle(); }, 1000));
        wait_until([] { return false; }, 400);
        EXPECT_TRUE(watch.idle());
    }
}
