/*
 * Builds the Help menu and the rich text of its two boxes. Both texts are put together when the
 * command is chosen: the shortcuts from the window's menus as they are then, the data file paths
 * from a fresh search. Text from outside, such as paths and action names, is escaped before it
 * enters the HTML.
 */
#include "HelpMenu.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>
#include <filesystem>
#include <sstream>

#include "ADCP/AdcpJson.h"
#include "ADCP/AppDir.h"
#include "ADCP/Predictor/PredictorFile.h"

#ifndef KELPRA_VERSION
// Used when the build does not define the version, so that the About box still has something to
// show.
#define KELPRA_VERSION "unknown"
#endif

using kelpra::app_dir;
using kelpra::get_json;
using kelpra::predictor_json_path;

namespace {

// Where AdcpCommands.json is read from, as the search for it finds it now; empty when no
// place has it.
QString descriptions_file() {
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    // If the working directory cannot be read, the search goes on from the relative path ".".
    if (ec) cwd = ".";
    // get_json() needs a stream to write to; what it writes is dropped here, as only the path
    // matters.
    std::ostringstream trace;
    std::filesystem::path found;
    if (!get_json(cwd, app_dir() / "Kelpra_view", trace, &found)) return {};
    // A relative result is joined to the working directory and tidied: from /home/u/work,
    // "../data/AdcpCommands.json" shows as /home/u/data/AdcpCommands.json. An absolute result
    // keeps its place.
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir(QString::fromStdString(cwd.string()))
                            .absoluteFilePath(QString::fromStdString(found.string()))));
}

QString file_line(const QString& name, const QString& path) {
    // Only the path is escaped, so `name` must be plain text without HTML characters.
    return "<li>" + name + ": " +
           (path.isEmpty() ? QMainWindow::tr("not found") : path.toHtmlEscaped()) + "</li>";
}

}  // namespace

// Goes through the direct entries of each menu on the bar and lists those with a shortcut, so a
// new command with keys appears here by itself. The rows after the loop are written by hand,
// because those keys belong to no menu action.
QString shortcuts_text(const QMainWindow* window) {
    QString rows;
    const auto row = [&rows](const QString& keys, const QString& what) {
        rows += "<tr><td><b>" + keys.toHtmlEscaped() + "</b></td><td>" + what.toHtmlEscaped() +
                "</td></tr>";
    };
    for (const QAction* menu : window->menuBar()->actions()) {
        if (!menu->menu()) continue;
        for (const QAction* action : menu->menu()->actions()) {
            if (action->shortcuts().isEmpty()) continue;
            QStringList keys;
            for (const QKeySequence& k : action->shortcuts()) {
                keys << k.toString(QKeySequence::NativeText);
            }
            // An action whose text follows the state (Undo names the edit) says what its keys
            // do in a fixed description.
            const QVariant fixed = action->property(kShortcutHelp);
            // text() returns a copy, so stripping it leaves the menu's label alone: "&Save Plan
            // As..." is listed as "Save Plan As".
            row(keys.join(", "),
                fixed.isValid() ? fixed.toString() : action->text().remove('&').remove("..."));
        }
    }
    row(QMainWindow::tr("Tab, Shift+Tab"), QMainWindow::tr("Next or previous field"));
    // Matches the input guard, which commits the typed number on Enter or Return; a change of keys
    // there needs one here.
    row(QMainWindow::tr("Enter"), QMainWindow::tr("Take the number typed in a box"));
    row(QMainWindow::tr("Up, Down, Page Up, Page Down"),
        QMainWindow::tr("Step the number in a box or the choice in a list"));
    row(QMainWindow::tr("Ctrl+Tab, Ctrl+Shift+Tab"),
        QMainWindow::tr("Next or previous subsystem tab (with the focus in a tab)"));
    row(QMainWindow::tr("Space"), QMainWindow::tr("Tick a box, press a button"));
    row(QMainWindow::tr("Alt+letter"),
        QMainWindow::tr("Open the menu with that underlined letter"));
    return "<table cellspacing=\"4\">" + rows + "</table>" +
           QMainWindow::tr(
               "<p>Numbers take a point before the decimals; a comma counts as "
               "one. In the deployment start, type the digits of each part; the "
               "arrow keys move between the parts.</p>");
}

QString about_text() {
    return QMainWindow::tr(
               "<h3>Kelpra %1</h3>"
               "<p>Deployment planner for Corvane acoustic Doppler current "
               "profilers.</p>")
               .arg(KELPRA_VERSION) +
           QMainWindow::tr("<p>Data files in use:</p>") + "<ul>" +
           file_line("AdcpCommands.json", descriptions_file()) +
           file_line("predictor.json", std::filesystem::exists(predictor_json_path())
                                           ? QDir::toNativeSeparators(QString::fromStdString(
                                                 predictor_json_path().string()))
                                           : QString()) +
           "</ul>" +
           QMainWindow::tr(
               "<p>Copyright Corvane Inc. Proprietary software; all rights "
               "reserved.</p>");
}

void add_help_menu(QMainWindow* window) {
    QMenu* help = window->menuBar()->addMenu(QMainWindow::tr("&Help"));
    QAction* keys = help->addAction(QMainWindow::tr("&Keyboard Shortcuts"));
    keys->setShortcut(QKeySequence::HelpContents);
    // With `window` as the context object the connection ends when the window is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(keys, &QAction::triggered, window, [window] {
        QMessageBox box(QMessageBox::NoIcon, QMainWindow::tr("Keyboard Shortcuts"),
                        shortcuts_text(window), QMessageBox::Close, window);
        box.setObjectName("keyboardShortcutsBox");
        // Set explicitly so that the table is rendered whatever Qt's detection of rich text would
        // decide.
        box.setTextFormat(Qt::RichText);
        box.exec();
    });
    QAction* about = help->addAction(QMainWindow::tr("&About Kelpra"));
    QObject::connect(about, &QAction::triggered, window, [window] {
        QMessageBox::about(window, QMainWindow::tr("About Kelpra"), about_text());
    });
}
