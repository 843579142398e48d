/*
 * Feeds a running window one script line at a time from the event loop. run_test_script() loads
 * the lines into a heap Script, and step() runs the line at `next`, then arms a single-shot timer
 * for the one after, so the window handles its own events in between. A separate repeating timer
 * presses the buttons of message boxes, since a command that opens a box cannot return until the
 * box closes. The Script is deleted when the window is destroyed; the step timers have the window
 * as context and end with it.
 */
#include "TestScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "ADCP/Plan/PlanFile.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "PlanWidgets.h"
#include "mainwindow.h"
#include "predictor_vm.h"

using kelpra::PlanReadResult;
using kelpra::read_plan;
using kelpra::write_plan;

namespace {

void print(const QString& text) {
    QElapsedTimer now;
    // Only the start point is used: it is counted from the clock's fixed reference, so stamps of
    // separate calls can be subtracted.
    now.start();
    std::printf("%lld %s\n", static_cast<long long>(now.msecsSinceReference()), qPrintable(text));
    // Flushed line by line, so that what was printed is not lost when the process ends abruptly.
    std::fflush(stdout);
}

struct Script {
    MainWindow* window = nullptr;
    QStringList lines;
    int next = 0;
    QString answer;  // the button every box is answered with
    QTimer answerer;

    void step();
    int run(const QString& command, const QString& argument);
};

// The next step is armed only after run() returns, so the answer to a box that a command opens
// must be set by an earlier line.
void Script::step() {
    if (next >= lines.size()) return;
    // Answers are armed at once: they are what gets an open box closed.
    if (QApplication::activeModalWidget() && !lines.at(next).startsWith("answer ")) {
        QTimer::singleShot(10, window, [this] { step(); });
        return;
    }
    const QString line = lines.at(next).trimmed();
    const QString command = line.section(' ', 0, 0);
    const int wait_ms = run(command, line.section(' ', 1));
    print(QString::number(next) + " " + line);
    ++next;
    QTimer::singleShot(wait_ms, window, [this] { step(); });
}

// Returns the pause before the next line: "wait 500" gives 500, other commands 0.
int Script::run(const QString& command, const QString& argument) {
    PredictorVM& panel = *window->predictor();
    if (command == "edit") {
        QFile file(argument);
        const PlanReadResult read =
            read_plan(file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "");
        if (read.plan) apply_plan(panel, *read.plan, "Edit");
    } else if (command == "save") {
        window->document()->save_plan();
    } else if (command == "wait") {
        return argument.toInt();
    } else if (command == "answer") {
        answer = argument;
    } else if (command == "dump") {
        QFile file(argument);
        const std::string text = write_plan(panel.model()->plan());
        if (file.open(QIODevice::WriteOnly)) file.write(text.data(), qint64(text.size()));
    } else if (command == "quit") {
        window->close();
    }
    return 0;
}

}  // namespace

void run_test_script(MainWindow* window, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    auto* script = new Script;
    script->window = window;
    script->lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QObject::connect(window, &QObject::destroyed, [script] { delete script; });
    // Boxes run their own event loop, where this timer still fires.
    script->answerer.setInterval(10);
    QObject::connect(&script->answerer, &QTimer::timeout, [script] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || script->answer.isEmpty()) return;
        for (QAbstractButton* button : box->buttons()) {
            // Button texts may hold a mnemonic mark: "&Discard" matches the answer "Discard".
            if (button->text().remove('&') == script->answer) {
                print("answered " + box->text());
                button->click();
                return;
            }
        }
    });
    script->answerer.start();
    print("start");
    QTimer::singleShot(0, window, [script] { script->step(); });
}
