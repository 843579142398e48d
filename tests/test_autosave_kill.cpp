// The real program ended by SIGKILL at chosen moments, while a script makes edits and saves
// (KELPRA_TEST_SCRIPT, see TestScript.h), then started again with the same home and data
// folders and answered "Recover": every edit that was on disk (in the autosave or the plan
// file) when the kill came is back, and the plan file is never damaged. How much was lost to
// the timing (about the last second) is measured with KELPRA_RANDOM_KILLS, not asserted, so
// that a loaded machine cannot fail the test.
//
// KELPRA_RANDOM_KILLS=N runs N random kill moments instead of the table and prints how much
// work each lost.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"

using namespace kelpra;

namespace {

const QString kRecoverText = "Kelpra did not close normally while a plan had unsaved changes.";

qint64 now_ms() {
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();  // the monotonic clock the script prints
}

void sleep_until(qint64 ms) {
    while (now_ms() < ms) QThread::msleep(std::min<qint64>(5, ms - now_ms()));
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// The plan of edit `j` (0: the plan file as it was first), as the window holds it.
Plan edit_plan(int j) {
    Plan plan;
    plan.panel.deployment_duration_days = 10 + j;
    plan.tabs = {default_tab_plan("3")};
    apply_plan_rules(plan);
    return plan;
}

// Which edit a plan text is, if any.
std::optional<int> edit_of(const QByteArray& text, int last) {
    const PlanReadResult read = read_plan(text.toStdString());
    if (!read.plan) return std::nullopt;
    for (int j = 0; j <= last; ++j) {
        if (*read.plan == edit_plan(j)) return j;
    }
    return std::nullopt;
}

// One printed line of the script: when, and what.
struct Line {
    qint64 ms;
    QString text;
};

// Kelpra in its own process, on the offscreen platform, with its home and data folders in
// `home`, driven by `script`; what the script prints goes to a log file.
class Kelpra {
public:
    Kelpra(const QString& home, const QString& name, const QString& script,
           const QStringList& args = {}, const QString& working_folder = {})
        : log_(home + "/" + name + ".log") {
        if (!working_folder.isEmpty()) process_.setWorkingDirectory(working_folder);
        const QString script_file = home + "/" + name + ".script";
        write_file(script_file, script.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KELPRA_TEST_SCRIPT", script_file);
        process_.setProcessEnvironment(env);
        process_.setStandardOutputFile(log_);
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(KELPRA_APP, args);
        started_ = process_.waitForStarted(5000);
    }
    ~Kelpra() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // The moment the script started (its first line), or -1 when it did not within 10 s.
    qint64 script_start() const {
        const qint64 give_up = now_ms() + 10000;
        while (started_ && now_ms() < give_up) {
            for (const Line& line : lines()) {
                if (line.text == "start") return line.ms;
            }
            QThread::msleep(2);
        }
        return -1;
    }
    // Ends it with SIGKILL; the moment it was sent.
    qint64 kill() {
        const qint64 at = now_ms();
        process_.kill();
        process_.waitForFinished(5000);
        return at;
    }
    bool ends_by_itself() { return process_.waitForFinished(15000); }
    std::vector<Line> lines() const {
        std::vector<Line> out;
        for (const QByteArray& line : read_file(log_).split('\n')) {
            const int space = line.indexOf(' ');
            if (space > 0) out.push_back({line.left(space).toLongLong(), line.mid(space + 1)});
        }
        return out;
    }

private:
    QString log_;
    QProcess process_;
    bool started_ = false;
};

// The script of a run that recovers what a killed one left, writes the plan shown to
// `dump` and quits as the user would.
QString recovering_script(const QString& dump) {
    return "answer Recover\nwait 300\ndump " + dump + "\nanswer Close\nquit\n";
}

// A kill moment: `edits` edits `every_ms` apart, a save after every `save_every`-th
// (none when 0), the kill `kill_ms` after the script starts.
struct KillCase {
    std::string what;
    int edits;
    int every_ms;
    int save_every;
    int kill_ms;
};

// How a kill went: the work kept, and how old the oldest edit lost was at the kill.
struct KillOutcome {
    bool kept = false;   // the work is an edit no older than what was on disk at the kill
    qint64 lost_ms = 0;  // 0 when nothing was lost
    bool recovered = false;
};

// The newest edit kept on disk in `home`: in an autosave, else in the plan file; -1 for none.
int kept_on_disk(const QString& home, int last) {
    int kept = edit_of(read_file(home + "/plan.kelpra"), last).value_or(-1);
    const QString folder = home + "/data/Corvane/Kelpra/autosave";
    for (const QString& name : QDir(folder).entryList({"*.autosave"}, QDir::Files)) {
        const QJsonObject autosave =
            QJsonDocument::fromJson(read_file(folder + "/" + name)).object();
        kept =
            std::max(kept, edit_of(autosave.value("plan").toString().toUtf8(), last).value_or(-1));
    }
    return kept;
}

KillOutcome kill_and_recover(const QString& home, const KillCase& c) {
    KillOutcome outcome;
    QDir().mkpath(home);
    const QString plan_file = home + "/plan.kelpra";
    write_file(plan_file, write_plan(edit_plan(0)));
    for (int j = 1; j <= c.edits; ++j) {
        write_file(home + QString("/e%1.kelpra").arg(j), write_plan(edit_plan(j)));
    }
    QString script;
    for (int j = 1; j <= c.edits; ++j) {
        script += QString("edit %1/e%2.kelpra\n").arg(home).arg(j);
        if (c.save_every > 0 && j % c.save_every == 0) script += "save\n";
        script += QString("wait %1\n").arg(c.every_ms);
    }
    script += "wait 60000\n";

    qint64 killed_at = 0;
    int on_disk_before = 0;
    std::vector<Line> lines;
    {
        Kelpra run(home, "first", script, {plan_file});
        const qint64 start = run.script_start();
        EXPECT_GE(start, 0) << "the first run did not start";
        if (start < 0) return outcome;
        sleep_until(start + c.kill_ms);
        // What is on disk a moment before the kill: the work that must come back, whatever the
        // machine's load did to the timing.
        on_disk_before = std::max(kept_on_disk(home, c.edits), 0);
        killed_at = run.kill();
        lines = run.lines();
    }
    // The edits made, and when.
    const int expected = on_disk_before;  // kept on disk before the kill
    int last = 0;                         // the last edit made before the kill
    std::vector<qint64> made_at(c.edits + 1, killed_at);
    for (const Line& line : lines) {
        const int at = line.text.indexOf(" edit ");
        if (at < 0 || line.ms > killed_at) continue;
        const int j = line.text.section("/e", -1).section('.', 0, 0).toInt();
        made_at[j] = line.ms;
        last = std::max(last, j);
    }

    const QString dump = home + "/recovered.kelpra";
    Kelpra again(home, "second", recovering_script(dump));
    EXPECT_TRUE(again.ends_by_itself());
    for (const Line& line : again.lines()) {
        if (line.text == "answered " + kRecoverText) outcome.recovered = true;
    }
    // The plan file always reads; the work is the recovered plan, or without one the file.
    const QByteArray on_disk = read_file(plan_file);
    EXPECT_TRUE(read_plan(on_disk.toStdString()).plan) << "damaged plan file";
    const std::optional<int> work = edit_of(outcome.recovered ? read_file(dump) : on_disk, last);
    outcome.kept = work && *work >= expected;
    if (work && *work < last) outcome.lost_ms = killed_at - made_at[*work + 1];
    EXPECT_TRUE(outcome.kept) << "work: edit " << (work ? *work : -1) << ", expected " << expected
                              << " to " << last << (outcome.recovered ? " (recovered)" : "");
    EXPECT_TRUE(QDir(home + "/data/Corvane/Kelpra/autosave")
                    .entryList({"*.autosave"}, QDir::Files)
                    .isEmpty())
        << "a normal quit leaves no autosave";
    return outcome;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(KillTest, WorkUpToTheLastSecondSurvivesAKill) {
    const int random_kills = qEnvironmentVariableIntValue("KELPRA_RANDOM_KILLS");
    std::vector<KillCase> cases = {
        {"1.5 s after one edit", 1, 0, 0, 1500},
        {"while edits come every 100 ms", 60, 100, 0, 2500},
        {"while the plan is saved after every edit", 200, 20, 1, 1700},
        {"0.3 s after the first edit: nothing owed yet", 1, 0, 0, 300},
        {"1.2 s after edits of a saved plan", 6, 300, 3, 3000},
    };
    if (random_kills > 0) {
        cases.clear();
        QRandomGenerator random(QRandomGenerator::global()->generate());
        for (int i = 0; i < random_kills; ++i) {
            const int every = random.bounded(30, 400);
            const int save_every = QList<int>{0, 0, 1, 3, 7}.at(random.bounded(5));
            cases.push_back({"random kill " + std::to_string(i), 400, every, save_every,
                             random.bounded(200, 5000)});
        }
    }
    std::vector<qint64> lost;
    int kept = 0;
    int recovered = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const KillOutcome outcome =
            kill_and_recover(dir.filePath(QString("kill%1").arg(i)), cases[i]);
        lost.push_back(outcome.lost_ms);
        kept += outcome.kept;
        recovered += outcome.recovered;
    }
    if (random_kills > 0) {
        std::sort(lost.begin(), lost.end());
        std::printf("%d kills: work kept %d, recovered %d; lost ms: median %lld, max %lld\n",
                    random_kills, kept, recovered, static_cast<long long>(lost[lost.size() / 2]),
                    static_cast<long long>(lost.back()));
    }
}

// Each running Kelpra keeps its own autosave: the next start offers only the killed one's.
TEST_F(KillTest, TwoRunningKelprasEachKeepTheirOwn) {
    const QString home = dir.path();
    write_file(home + "/a.kelpra", write_plan(edit_plan(1)));
    write_file(home + "/b.kelpra", write_plan(edit_plan(2)));
    const QString folder = home + "/data/Corvane/Kelpra/autosave";
    const auto autosaves = [&] { return QDir(folder).entryList({"*.autosave"}, QDir::Files); };
    Kelpra a(home, "a", "edit " + home + "/a.kelpra\nwait 60000\n");
    Kelpra b(home, "b", "edit " + home + "/b.kelpra\nwait 60000\n");
    const qint64 give_up = now_ms() + 10000;
    while (autosaves().size() < 2 && now_ms() < give_up) QThread::msleep(10);
    ASSERT_EQ(autosaves().size(), 2);
    a.kill();

    Kelpra next(home, "next", recovering_script(home + "/recovered.kelpra"));
    ASSERT_TRUE(next.ends_by_itself());
    int offered = 0;
    for (const Line& line : next.lines()) offered += line.text == "answered " + kRecoverText;
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(edit_of(read_file(home + "/recovered.kelpra"), 2), 1);
    // The running one's autosave is still there, its plan unchanged.
    ASSERT_EQ(autosaves().size(), 1);
    const QJsonObject left =
        QJsonDocument::fromJson(read_file(folder + "/" + autosaves()[0])).object();
    EXPECT_EQ(edit_of(left.value("plan").toString().toUtf8(), 2), 2);
}

// A plan named relative to the folder Kelpra was started in (`kelpra work/t1.kelpra`) is
// recovered from another folder and saved: the save goes to that same file.
TEST_F(KillTest, APlanNamedRelativelyIsSavedToItsOwnFileAfterRecovery) {
    const QString home = dir.path();
    QDir().mkpath(home + "/work");
    QDir().mkpath(home + "/elsewhere");
    const QString plan_file = home + "/work/t1.kelpra";
    write_file(plan_file, write_plan(edit_plan(0)));
    write_file(home + "/e1.kelpra", write_plan(edit_plan(1)));
    const QString folder = home + "/data/Corvane/Kelpra/autosave";
    const auto autosaves = [&] { return QDir(folder).entryList({"*.autosave"}, QDir::Files); };
    {
        Kelpra first(home, "first", "edit " + home + "/e1.kelpra\nwait 60000\n", {"work/t1.kelpra"},
                     home);
        const qint64 give_up = now_ms() + 10000;
        while (autosaves().isEmpty() && now_ms() < give_up) QThread::msleep(10);
        ASSERT_EQ(autosaves().size(), 1);
        first.kill();
    }
    Kelpra again(home, "second", "answer Recover\nwait 300\nsave\nwait 300\nanswer Close\nquit\n",
                 {}, home + "/elsewhere");
    ASSERT_TRUE(again.ends_by_itself());
    EXPECT_EQ(edit_of(read_file(plan_file), 1), 1) << "the recovered work is in its own file";
    EXPECT_TRUE(QDir(home + "/elsewhere").entryList(QDir::Files).isEmpty());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
