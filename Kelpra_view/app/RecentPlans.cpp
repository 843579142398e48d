/*
 * Holds the list of plan paths in the settings and mirrors it in a menu. The settings are the only
 * copy: paths() reads them each time, and add() and choose() change them through store(), which
 * writes the list before it rebuilds the menu from it.
 */
#include "RecentPlans.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const char* const kKey = "recentPlans";

}  // namespace

RecentPlans::RecentPlans(QMenu* menu) : QObject(menu), menu_(menu) { rebuild(); }

QStringList RecentPlans::paths() const { return QSettings().value(kKey).toStringList(); }

void RecentPlans::add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    // Taking the path out first keeps it listed once: adding B to A, B, C gives B, A, C. The
    // absolute form makes relative spellings of one path match.
    list.removeAll(full);
    list.prepend(full);
    store(list.mid(0, kMax));
}

void RecentPlans::choose(const QString& path) {
    if (QFileInfo::exists(path)) {
        emit open_requested(path);
        return;
    }
    QStringList list = paths();
    list.removeAll(path);
    store(list);
    emit missing(tr("%1 no longer exists and has left Open Recent. If it was moved or renamed, "
                    "open it with Open Plan...")
                     .arg(QDir::toNativeSeparators(path)));
}

void RecentPlans::store(const QStringList& list) {
    QSettings().setValue(kKey, list);
    rebuild();
}

void RecentPlans::rebuild() {
    menu_->clear();
    const QStringList list = paths();
    for (int i = 0; i < list.size(); ++i) {
        const QString& path = list.at(i);
        // "&1 name.kelpra": the digit chooses the entry from the keyboard.
        QAction* action = menu_->addAction(
            QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', "&&")));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by value, as `list` is gone by the time an entry is chosen.
        connect(action, &QAction::triggered, this, [this, path] { choose(path); });
    }
    menu_->setEnabled(!list.isEmpty());
}
