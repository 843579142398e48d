#include "Autosave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

#include "CheckedSave.h"

namespace {

const char* const kSuffix = ".autosave";

// A lock that only a process that has ended leaves stale: never by its age, since a Kelpra
// may run for weeks.
std::unique_ptr<QLockFile> lock_for(const QString& autosave) {
    auto lock = std::make_unique<QLockFile>(autosave + ".lock");
    lock->setStaleLockTime(0);
    return lock;
}

bool usable_folder(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

}  // namespace

QString autosave_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/autosave";
}

Autosave::Autosave(const QString& folder, QObject* parent)
    : QObject(parent),
      folder_(folder),
      // The process id in the name for people; the random part keeps two windows of one
      // process, or a process id used again, apart.
      path_(usable_folder(folder) ? QStringLiteral("%1/%2-%3%4")
                                        .arg(folder)
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8))
                                        .arg(kSuffix)
                                  : QString()),
      lock_(path_ + ".lock") {
    lock_.setStaleLockTime(0);
    if (enabled()) worker_ = std::thread([this] { run(); });
}

Autosave::~Autosave() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        wanted_.reset();
        pending_ = true;
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void Autosave::write(QByteArray bytes) {
    if (!enabled()) return;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        wanted_ = std::move(bytes);
        pending_ = true;
    }
    wake_.notify_one();
}

void Autosave::remove() {
    if (!enabled()) return;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        wanted_.reset();
        pending_ = true;
    }
    wake_.notify_one();
}

void Autosave::flush() {
    std::unique_lock<std::mutex> hold(mutex_);
    idle_.wait(hold, [this] { return !pending_ && !busy_; });
}

void Autosave::run() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return pending_ || stopping_; });
        if (!pending_) break;
        const std::optional<QByteArray> wanted = std::move(wanted_);
        wanted_.reset();
        pending_ = false;
        busy_ = true;
        hold.unlock();
        QString error;
        if (wanted) {
            error = store(*wanted);
        } else {
            discard();
        }
        hold.lock();
        busy_ = false;
        idle_.notify_all();
        if (!error.isEmpty()) {
            failing_ = true;
            QMetaObject::invokeMethod(
                this, [this, error] { emit failed(error); }, Qt::QueuedConnection);
        } else if (wanted && failing_) {
            failing_ = false;
            QMetaObject::invokeMethod(
                this, [this] { emit written(); }, Qt::QueuedConnection);
        }
        if (stopping_ && !pending_) break;
    }
}

QString Autosave::store(const QByteArray& bytes) {
    // A folder removed while Kelpra runs is made again, with the lock that was in it.
    if (!QFileInfo::exists(folder_)) {
        if (lock_.isLocked()) lock_.unlock();
        QDir().mkpath(folder_);
    }
    // The lock comes first: an autosave never exists without its owner named beside it.
    if (!lock_.isLocked() && !lock_.tryLock(0)) {
        return tr("its lock file %1.lock cannot be made").arg(path_);
    }
    // A write that fails keeps the last good autosave.
    CheckedSave file(path_);
    if (file.open() && file.write(bytes) && file.commit()) return {};
    return file.why();
}

void Autosave::discard() {
    QFile::remove(path_);
    lock_.unlock();
}

namespace {

// A lock file that names no process (empty, cut short or unreadable) is no running Kelpra's
// once it is older than the moment a Kelpra takes to write it. True when `lock` is taken
// after such a file is removed; `unreadable` when the file stays in the way.
bool take_over_unnamed(QLockFile& lock, const QString& file, bool& unreadable) {
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app)) return false;
    const QFileInfo info(file);
    if (!info.exists() || info.lastModified().secsTo(QDateTime::currentDateTime()) < 5) {
        return false;
    }
    if (!QFile::remove(file)) {
        unreadable = true;
        return false;
    }
    return lock.tryLock(0);
}

}  // namespace

StaleAutosaves claim_stale_autosaves(const QString& folder) {
    QFileInfoList files = QDir(folder).entryInfoList({QString("*") + kSuffix}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    StaleAutosaves stale;
    for (const QFileInfo& file : files) {
        auto lock = lock_for(file.filePath());
        if (!lock->tryLock(0)) {
            bool unreadable = false;
            const QString lock_file = file.filePath() + ".lock";
            if (!take_over_unnamed(*lock, lock_file, unreadable)) {
                if (unreadable) stale.unreadable_locks.push_back(lock_file);
                continue;
            }
        }
        // Its owner may have removed it while the lock was being taken.
        if (!QFileInfo::exists(file.filePath())) continue;
        stale.autosaves.push_back({file.filePath(), std::move(lock)});
    }
    return stale;
}

void clean_leftovers(const QString& folder) {
    const QDir dir(folder);
    // Locks whose process has ended: of plans, and of autosaves already gone.
    for (const QFileInfo& file : dir.entryInfoList({"*.lock"}, QDir::Files)) {
        const QString base = file.filePath().chopped(5);
        if (base.endsWith(kSuffix) && QFileInfo::exists(base)) continue;  // offered instead
        QLockFile lock(file.filePath());
        lock.setStaleLockTime(0);
        bool unreadable = false;
        if (lock.tryLock(0) || take_over_unnamed(lock, file.filePath(), unreadable)) {
            lock.unlock();
        }
    }
    // Set-aside autosaves are kept a while for the curious, then go.
    const QDateTime oldest = QDateTime::currentDateTime().addDays(-kDamagedKeptDays);
    for (const QFileInfo& file : dir.entryInfoList({"*.damaged"}, QDir::Files)) {
        if (file.lastModified() < oldest) QFile::remove(file.filePath());
    }
}
