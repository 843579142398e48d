#include "PlanLock.h"

#include <QCryptographicHash>
#include <QFileInfo>

QString plan_lock_path(const QString& folder, const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + "/plan-" + QString::fromLatin1(hash) + ".lock";
}

bool PlanLock::take(const QString& path) {
    if (folder_.isEmpty()) return true;
    const QString name = plan_lock_path(folder_, path);
    if (name == held_) return true;
    auto lock = std::make_unique<QLockFile>(name);
    // Stale only when its process has ended, whatever its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // A lock that cannot even be written (a folder gone read-only) blocks nobody.
        if (lock->error() != QLockFile::LockFailedError) release();
        return lock->error() != QLockFile::LockFailedError;
    }
    lock_ = std::move(lock);
    held_ = name;
    return true;
}

void PlanLock::release() {
    lock_.reset();
    held_.clear();
}
