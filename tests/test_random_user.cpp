// A random user works the window; after every action the window's rules must hold.
//
// The normal run tries a few seeds. For a longer run, or to replay a failure:
//   KELPRA_RANDOM_USER_SEEDS=200 KELPRA_RANDOM_USER_ACTIONS=1000 build/test_random_user
//   KELPRA_RANDOM_USER_SEED=17 build/test_random_user       (one seed)
// KELPRA_RANDOM_USER_KEEP=folder keeps a copy of every file the user saves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QUndoStack>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "ADCP/Plan/PlanFile.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "random_user.h"
#include "subsystem_vm.h"
#include "window_invariants.h"

using namespace kelpra;

namespace {

// The last actions as text, kept up to date so that a crash inside an action can still say
// which seed and actions led to it: a signal handler (and the sanitizers' death callback)
// writes it to standard error.
char g_last_actions[8192] = "";

void print_last_actions() {
    const ssize_t written = ::write(2, g_last_actions, std::strlen(g_last_actions));
    (void)written;
}

void on_fatal_signal(int signal) {
    print_last_actions();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void record_last_actions(const std::string& text) {
    std::snprintf(g_last_actions, sizeof g_last_actions, "%s\n", text.c_str());
}

// The sanitizers report a bad access themselves and then call their death callback; an
// abort (a failed Qt assertion) they leave alone.
void install_crash_report() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(print_last_actions);
    std::signal(SIGABRT, on_fatal_signal);
#else
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, on_fatal_signal);
#endif
}

// Every action recalculates all tabs, which costs some milliseconds per tab, four times as
// many in the sanitizer build: the default run stays within seconds there too.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultActions = 40;
#else
constexpr int kDefaultActions = 100;
#endif

int env_int(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// The command file is saved to ~/Desktop: home is a temporary folder while the tests run.
class RandomUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_home_ = qgetenv("HOME");
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        ASSERT_TRUE(QDir(home_.path()).mkpath("Desktop"));
    }
    void TearDown() override {
        qApp->setStyleSheet("");
        qputenv("HOME", old_home_);
    }
    QDir desktop() const { return QDir(home_.filePath("Desktop")); }

    // Runs `actions` random actions; returns the failure with the seed and the last
    // actions, or an empty text.
    std::string run(unsigned seed, int actions) {
        // Each seed is a program run of its own: it starts in the light theme, so that it
        // can be replayed alone.
        qApp->setStyleSheet("");
        MainWindow window;
        RandomUser user(window, seed, desktop());
        user.keep_folder = qEnvironmentVariable("KELPRA_RANDOM_USER_KEEP");
        std::deque<std::string> last;
        const auto report = [&](int action, const std::string& what) {
            std::ostringstream out;
            out << "seed " << seed << ", action " << action << ": " << what
                << "\nreplay with KELPRA_RANDOM_USER_SEED=" << seed
                << " KELPRA_RANDOM_USER_ACTIONS=" << action << "; the last actions:";
            for (const std::string& a : last) out << "\n  " << a;
            return out.str();
        };
        const Plan start = window.document()->model()->plan();
        for (int i = 0; i < actions; ++i) {
            record_last_actions(report(i + 1, "crashed"));
            last.push_back(user.act());
            if (last.size() > 20) last.pop_front();
            std::string broken = user.fault.empty() ? broken_invariant(window) : user.fault;
            if (!broken.empty()) return report(i + 1, broken);
        }
        record_last_actions(report(actions, "crashed while undoing and redoing the run"));
        if (std::string broken = undo_and_redo_all(window, start); !broken.empty()) {
            return report(actions, broken);
        }
        record_last_actions("");
        return {};
    }

    // Undoes every step of the run back to `start`, then redoes them all back to the end;
    // the window keeps its rules at each step, and its modified mark says whether the plan
    // differs from the undo stack's clean point.
    static std::string undo_and_redo_all(MainWindow& window, const Plan& start) {
        PredictorVM& p = *window.predictor();
        QUndoStack& stack = *p.model()->undo_stack();
        const Plan end = p.model()->plan();
        const auto check = [&](const char* doing) -> std::string {
            RandomUser::settle();
            std::string broken = broken_invariant(window);
            const bool clean = stack.index() == stack.cleanIndex();
            if (broken.empty() && window.document()->modified() == clean) {
                broken = "the document's modified state is not the undo stack's";
            }
            const QString path = window.document()->plan_path();
            // Marked with or without a plan file.
            if (broken.empty() && window.isWindowModified() != !clean) {
                broken = "the modified mark is wrong";
            }
            if (broken.empty() && clean && !path.isEmpty()) {
                const PlanReadResult saved = open_plan_file(path.toStdString());
                if (!saved.plan || !(*saved.plan == p.model()->plan())) {
                    broken = "at the clean point the plan is not the one in " + path.toStdString();
                }
            }
            return broken.empty() ? broken
                                  : std::string(doing) + " step " + std::to_string(stack.index()) +
                                        ": " + broken;
        };
        while (stack.canUndo()) {
            stack.undo();
            if (std::string broken = check("undoing"); !broken.empty()) return broken;
        }
        if (!(p.model()->plan() == start)) return "undoing every step does not give the start plan";
        while (stack.canRedo()) {
            stack.redo();
            if (std::string broken = check("redoing"); !broken.empty()) return broken;
        }
        if (!(p.model()->plan() == end)) return "redoing every step does not give the end plan";
        return {};
    }

private:
    QTemporaryDir home_;
    QByteArray old_home_;
};

TEST_F(RandomUserTest, WindowKeepsItsRulesWhateverTheUserDoes) {
    install_crash_report();
    const int actions = env_int("KELPRA_RANDOM_USER_ACTIONS", kDefaultActions);
    // Seeds 1, 2, 3, ... unless one seed is asked for.
    const int only = env_int("KELPRA_RANDOM_USER_SEED", 0);
    const int seeds = only > 0 ? 1 : env_int("KELPRA_RANDOM_USER_SEEDS", 3);
    for (int s = 1; s <= seeds; ++s) {
        const unsigned seed = static_cast<unsigned>(only > 0 ? only : s);
        const std::string failure = run(seed, actions);
        if (!failure.empty()) FAIL() << failure;
    }
}

// The rules must see a broken window: each case breaks one thing by hand.
TEST_F(RandomUserTest, RulesSeeABrokenWindow) {
    struct Case {
        const char* what;
        void (*breaks)(PredictorVM& p);
        const char* reported;  // part of the report
    };
    const Case cases[] = {
        {"nan in a tab's label",
         [](PredictorVM& p) { p.tabs()[1]->maxVelLabel->setText("nan m/s"); }, "nan m/s"},
        {"negative range", [](PredictorVM& p) { p.tabs()[0]->wpRangeLabel->setText("-3.5 m"); },
         "wpRangeLabel"},
        {"data amount missing", [](PredictorVM& p) { p.dataUsageLabel->setText(""); },
         "dataUsageLabel"},
        {"CEPO out of tab order",
         [](PredictorVM& p) {
             QString text = p.commandFileTextBrowser->toPlainText();
             p.commandFileTextBrowser->setPlainText(text.replace("CEPO 24", "CEPO 42"));
         },
         "CEPO line"},
        {"a tab line with the wrong index",
         [](PredictorVM& p) {
             QString text = p.commandFileTextBrowser->toPlainText();
             p.commandFileTextBrowser->setPlainText(text.replace("CWPBN[1]", "CWPBN[0]"));
         },
         "index out of order"},
        {"one tab bursting alone",
         [](PredictorVM& p) {
             const QSignalBlocker quiet(p.tabs()[1]->cbiEnabledCheckBox);
             p.tabs()[1]->cbiEnabledCheckBox->setChecked(true);
         },
         "different modes"},
        {"total energy off by a cent",
         [](PredictorVM& p) {
             const double shown = p.powerLabel->text().section(' ', 0, 0).toDouble();
             p.powerLabel->setText(QString::number(shown + 0.02, 'f', 2) + " watt*hr");
         },
         "total energy"},
        {"total batteries off by two thousandths",
         [](PredictorVM& p) {
             const double shown = p.numBatteriesLabel->text().section(' ', 0, 0).toDouble();
             p.numBatteriesLabel->setText(QString::number(shown + 0.02, 'f', 2) + " batteries");
         },
         "total batteries"},
        {"total data off by one unit",
         [](PredictorVM& p) {
             const QString shown = p.dataUsageLabel->text();
             const double v = shown.section(' ', 0, 0).toDouble();
             p.dataUsageLabel->setText(QString::number(v + 1.0, 'f', 1) + " " +
                                       shown.section(' ', 1));
         },
         "total data"},
        {"a squeezed list",
         [](PredictorVM& p) {
             p.tabs()[0]->beamDiaComboBox->setMinimumWidth(0);
             p.tabs()[0]->beamDiaComboBox->resize(5, 5);
         },
         "beamDiaComboBox"},
        {"a summary that is not the plan's",
         [](PredictorVM& p) { p.tabs()[1]->pingingTextBrowser->setPlainText("-Nothing"); },
         "pingingTextBrowser"},
        {"a box that does not hold the plan",
         [](PredictorVM& p) {
             const QSignalBlocker quiet(p.tabs()[0]->cwpbnSpinBox);
             p.tabs()[0]->cwpbnSpinBox->setValue(31);
         },
         "tab 0's widgets"},
    };
    for (const Case& c : cases) {
        MainWindow window;
        PredictorVM& p = *window.predictor();
        for (const char* code : {"2", "4"}) {
            p.subsystemComboBox->setCurrentIndex(p.subsystemComboBox->findData(code));
            p.add_subsystem();
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(broken_invariant(window), "") << c.what << ": holds before the fault";
        c.breaks(p);
        EXPECT_NE(broken_invariant(window).find(c.reported), std::string::npos)
            << c.what << ": " << broken_invariant(window);
    }
}

}  // namespace
