#include "Autosave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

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
            QMetaObject::invokeMethod(
                this, [this, error] { emit failed(error); }, Qt::QueuedConnection);
        }
        if (stopping_ && !pending_) break;
    }
}

QString Autosave::store(const QByteArray& bytes) {
    // The lock comes first: an autosave never exists without its owner named beside it.
    if (!lock_.isLocked() && !lock_.tryLock(0)) {
        return tr("its lock file %1.lock cannot be made").arg(path_);
    }
    QSaveFile file(path_);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return {};
    }
    return file.errorString();
}

void Autosave::discard() {
    QFile::remove(path_);
    lock_.unlock();
}

std::vector<StaleAutosave> claim_stale_autosaves(const QString& folder) {
    QFileInfoList files = QDir(folder).entryInfoList({QString("*") + kSuffix}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    std::vector<StaleAutosave> stale;
    for (const QFileInfo& file : files) {
        auto lock = lock_for(file.filePath());
        if (!lock->tryLock(0)) continue;
        // Its owner may have removed it while the lock was being taken.
        if (!QFileInfo::exists(file.filePath())) continue;
        stale.push_back({file.filePath(), std::move(lock)});
    }
    return stale;
}
