// Every file Kelpra writes for the user (the plan, its autosave, the command file, the
// report) is written whole or not at all: on a disk that fills up during the write the old
// file keeps its bytes, the write says it failed and why in plain words, and nothing is
// reported as saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Report/ReportOfPlan.h"
#include "Autosave.h"
#include "CheckedSave.h"
#include "CommandFileSave.h"
#include "MessageBar.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "ReportPdf.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "wait_until.h"

using namespace kelpra;

namespace {

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder whose disk is full once fill() is called: a small tmpfs mounted over it where the
// test may mount (as root, in CI), otherwise a limit on the size of any file this process
// writes (the write then fails with "file too large" instead of "no space left"). Old files
// are written before fill(); every later write that adds bytes fails.
class FullFolder {
public:
    explicit FullFolder(const QString& dir) : dir_(dir) {
        mounted_ =
            mount("kelpra-full", dir.toLocal8Bit().constData(), "tmpfs", 0, "size=512k") == 0;
    }
    ~FullFolder() {
        if (limited_) setrlimit(RLIMIT_FSIZE, &old_limit_);
        if (mounted_) umount2(dir_.toLocal8Bit().constData(), MNT_DETACH);
    }
    void fill() {
        if (mounted_) {
            QFile filler(dir_ + "/filler");
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
            return;
        }
        // No mount: any file grown past 64 KiB fails, and the signal that would end the
        // process is ignored so that the write returns an error instead.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_limit_);
        rlimit small = old_limit_;
        small.rlim_cur = 64 * 1024;
        limited_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
        ASSERT_TRUE(limited_);
    }
    // The reason the writes must give.
    QString reason() const {
        return mounted_ ? "the disk is full" : "the file would be larger than this system allows";
    }
    QString path(const char* name) const { return dir_ + "/" + QString(name); }
    // Files other than `kept` and the filler: a temporary file left behind would be one.
    QStringList strays(const QStringList& kept) const {
        QStringList all = QDir(dir_).entryList(QDir::Files | QDir::Hidden);
        all.removeAll("filler");
        for (const QString& k : kept) all.removeAll(k);
        return all;
    }

private:
    QString dir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit old_limit_{};
};

// Larger than the space left on the full disk or the size limit, whichever the test has.
QByteArray big_text() { return QByteArray(600 * 1024, 'c'); }

Plan sixteen_tabs() {
    Plan plan;
    plan.panel.name = "Sixteen";
    for (int i = 0; i < 16; ++i) plan.tabs.push_back(default_tab_plan("3"));
    return plan;
}

class FailedWrites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(home.filePath("full")));
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        full = std::make_unique<FullFolder>(home.filePath("full"));
    }
    void TearDown() override { full.reset(); }

    QTemporaryDir home;
    std::unique_ptr<FullFolder> full;
};

}  // namespace

// One row a writer: what it writes over `old` on the full disk, and the failure it reports.
TEST_F(FailedWrites, TheOldFileStaysAndTheUserIsToldWhy) {
    struct Row {
        const char* writer;
        const char* file;
        // Writes over `path` once the disk is full; the message the user is shown.
        std::function<QString(FullFolder&, const QString& path)> write;
    };
    const QByteArray old = "the last good bytes\n";
    const std::vector<Row> rows = {
        {"command file", "mooring.txt",
         [](FullFolder& f, const QString& path) {
             f.fill();
             return write_command_file(path, QString::fromLatin1(big_text()));
         }},
        {"report", "mooring.pdf",
         [](FullFolder& f, const QString& path) {
             const Plan plan = sixteen_tabs();
             const Report report = report_of_plan(plan, evaluate_plan(plan), "", "");
             f.fill();
             return QString::fromStdString(write_report_pdf(report, path));
         }},
        {"autosave", "mooring.autosave",
         [&old](FullFolder& f, const QString&) {
             // This process's own autosave: its last good write is made before the disk
             // fills; a larger one then fails. (Removed with the Autosave at the end.)
             Autosave autosave(f.path(""));
             QString why;
             QObject::connect(&autosave, &Autosave::failed, [&why](const QString& w) { why = w; });
             autosave.write(old);
             autosave.flush();
             f.fill();
             autosave.write(big_text());
             autosave.flush();
             wait_until([&why] { return !why.isEmpty(); }, 5000);
             EXPECT_EQ(read_file(autosave.path()), old) << "the last good autosave stays";
             return why;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.writer);
        TearDown();
        SetUp();
        const QString path = full->path(row.file);
        write_file(path, old);
        const QString said = row.write(*full, path);
        EXPECT_TRUE(said.contains(full->reason())) << said.toStdString();
        EXPECT_EQ(read_file(path), old);
        EXPECT_EQ(full->strays({row.file}), QStringList()) << "no temporary file is left";
    }
}

// The plan on a full disk: not saved, still marked modified, its autosave kept, and the user
// told what happened and what to do.
TEST_F(FailedWrites, APlanSavedOnAFullDiskStaysUnsavedAndGuarded) {
    MainWindow window;
    PlanDocument* doc = window.document();
    const QString path = full->path("mooring.kelpra");
    Plan plan;
    plan.tabs = {default_tab_plan("3")};
    const QByteArray old = QByteArray::fromStdString(write_plan(plan));
    write_file(path, old);
    ASSERT_TRUE(doc->open_file(path));

    PlanModel* model = window.predictor()->model();
    model->edit("Tabs", [](Plan& p) { p = sixteen_tabs(); });
    const QString autosaves =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/autosave";
    const auto autosave_count = [&] {
        return QDir(autosaves).entryList({"*.autosave"}, QDir::Files).size();
    };
    ASSERT_TRUE(wait_until([&] { return autosave_count() == 1; }, 5000));

    full->fill();
    EXPECT_FALSE(doc->save_plan());
    EXPECT_EQ(read_file(path), old);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(autosave_count(), 1) << "the autosave guards the unsaved plan still";
    const QStringList said = window.messages()->messages();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("Plan not saved to " + path + ": " + full->reason() +
                                       ". Nothing was lost: "))
        << said.last().toStdString();
    EXPECT_EQ(full->strays({"mooring.kelpra"}), QStringList());
}

TEST(PlainWriteErrors, SayWhatHappened) {
    const struct {
        int code;
        const char* words;
    } rows[] = {
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk quota is used up"},
        {EFBIG, "the file would be larger than this system allows"},
        {EROFS, "the disk is read-only"},
        {EACCES, "Kelpra may not write there"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(plain_write_error(QString::fromLocal8Bit(strerror(row.code))), row.words);
    }
    EXPECT_EQ(plain_write_error("No space left on device"), "the disk is full");
    EXPECT_EQ(plain_write_error("Something odd"), "something odd");
}

// The last step can fail too: the finished file cannot take the target's place (here a
// folder made there meanwhile). Nothing is reported as written and nothing is left behind.
TEST_F(FailedWrites, ARenameThatFailsIsNoSave) {
    const QString path = home.filePath("taken.txt");
    CheckedSave file(path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("complete bytes\n"));
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(file.why().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}
