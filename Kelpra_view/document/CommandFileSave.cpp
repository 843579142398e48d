/*
 * Suggests a name for a command file, asks where to save it and writes it. save_command_file_as()
 * takes the suggested name from its caller and hands the chosen path to write_command_file(),
 * whose outcome text it returns. The folder chosen is kept in the settings for the next save.
 */
#include "CommandFileSave.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "CheckedSave.h"

using kelpra::PanelPlan;

namespace {

const char* const kFolderKey = "commandFile/folder";

}  // namespace

QString command_file_name(const PanelPlan& panel, const QString& plan_path, const QDateTime& now) {
    QString base = QString::fromStdString(panel.name).trimmed();
    // completeBaseName() cuts only the last suffix: "M3.v2.kelpra" gives "M3.v2".
    if (base.isEmpty()) base = QFileInfo(plan_path).completeBaseName();
    if (base.isEmpty()) return now.toString("yyyyMMddHHmmss") + "_CVI_CFG.txt";
    // For example, a plan named "Leg 1/2: north" becomes "Leg 1-2- north.txt".
    base.replace(QRegularExpression(R"([/\\:*?"<>|\x00-\x1f])"), "-");
    return base + ".txt";
}

QString write_command_file(const QString& path, const QString& text) {
    // The text goes to a temporary file beside the target and is renamed over it only
    // once complete, so a failed save never leaves a half-written command file.
    CheckedSave file(path);
    // The chain stops at the first step that fails, so commit() runs only after a complete write.
    if (file.open() && file.write(text.toUtf8()) && file.commit()) {
        return QObject::tr("File saved to ") + path;
    }
    return QObject::tr("Command file not saved to ") + path + ": " + file.why() + ".";
}

QString save_command_file_as(QWidget* parent, const QString& text, const QString& suggested) {
    QSettings settings;
    QString folder = settings.value(kFolderKey).toString();
    // A remembered folder may have been removed or be on a drive no longer mounted.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        const QString desktop = QDir(QDir::homePath()).filePath("Desktop");
        folder = QDir(desktop).exists() ? desktop : QDir::homePath();
    }
    QString path = QFileDialog::getSaveFileName(
        parent, QObject::tr("Save Command File As"), QDir(folder).filePath(suggested),
        QObject::tr("Command files (*.txt);;All files (*)"));
    if (path.isEmpty()) return {};
    if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
    // Kept before the write, so the choice of folder is remembered even when the save fails.
    settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    return write_command_file(path, text);
}
