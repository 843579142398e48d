#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Tells running Kelpras which plan files they have open: while a window has a plan file open
// it holds a lock file in `folder` named by the file's path, so that another window opening
// the same file can say so instead of letting two of them save over each other.
class PlanLock {
public:
    // Locks go to `folder`; with an empty folder nothing is locked and every take succeeds.
    explicit PlanLock(QString folder) : folder_(std::move(folder)) {}

    // Holds the lock of the plan file `path` instead of the one held before. False when
    // another running Kelpra holds it; the lock held before is then kept.
    bool take(const QString& path);
    // Holds no lock.
    void release();

private:
    QString folder_;
    QString held_;  // the lock file held; empty when none
    std::unique_ptr<QLockFile> lock_;
};

// The lock file of the plan file `path` in `folder`: named by a hash of the file's canonical
// path, so that every spelling of one file gives the same lock.
QString plan_lock_path(const QString& folder, const QString& path);
