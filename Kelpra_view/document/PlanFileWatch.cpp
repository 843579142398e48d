#include "PlanFileWatch.h"

#include <QFileInfo>

#include "AutosaveFile.h"

PlanFileWatch::PlanFileWatch(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(150);
    connect(&settle_, &QTimer::timeout, this, [this] { check(); });
    // A file replaced or deleted ends its own watch; its folder tells when it is back.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
}

void PlanFileWatch::watch(const QString& path, const QByteArray& baseline) {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    settle_.stop();
    path_ = path;
    baseline_ = baseline;
    told_.clear();
    if (path_.isEmpty()) return;
    watcher_.addPath(QFileInfo(path_).absolutePath());
    if (QFileInfo::exists(path_)) watcher_.addPath(path_);
    // A file that already differs from the baseline (a recovered plan's) is told too.
    settle_.start();
}

void PlanFileWatch::set_baseline(const QByteArray& baseline) {
    baseline_ = baseline;
    told_.clear();
    // A save renames a new file over the old one, which ends the watch of the old one.
    if (!path_.isEmpty() && !watcher_.files().contains(path_)) watcher_.addPath(path_);
}

bool PlanFileWatch::changed_on_disk() const {
    if (path_.isEmpty()) return false;
    const QByteArray now = file_sha1(path_);
    return !now.isEmpty() && now != baseline_;
}

void PlanFileWatch::check() {
    if (path_.isEmpty()) return;
    if (!QFileInfo::exists(path_)) {
        if (told_ != "-") {
            told_ = "-";
            emit removed();
        }
        return;
    }
    if (!watcher_.files().contains(path_)) watcher_.addPath(path_);
    const QByteArray now = file_sha1(path_);
    if (now == baseline_) {
        told_.clear();
        return;
    }
    if (now.isEmpty() || now == told_) return;
    told_ = now;
    emit changed();
}
