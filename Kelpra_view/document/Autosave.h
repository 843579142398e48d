#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The autosave of one running window: a file of its own in the autosave folder, written
// atomically (QSaveFile) off the UI thread, beside a lock file that names the process, so
// that a later Kelpra can tell an autosave whose owner is gone from one still in use.
// The lock is taken before the first autosave is written and given up after it is removed.
class Autosave : public QObject {
    Q_OBJECT

public:
    // Autosaves go to `folder`, made when missing; when it cannot be made or written to,
    // autosave is off (enabled() is false) and write and remove do nothing.
    explicit Autosave(const QString& folder, QObject* parent = nullptr);
    // Removes the autosave: the window ends normally.
    ~Autosave() override;

    bool enabled() const { return !path_.isEmpty(); }
    const QString& folder() const { return folder_; }
    // This window's autosave file (empty when autosave is off).
    const QString& path() const { return path_; }

    // Makes `bytes` the autosave. The write happens on the worker; a write not yet started
    // is replaced by a later one, so the worker never falls behind.
    void write(QByteArray bytes);
    // Removes the autosave (on the worker, after any write asked before).
    void remove();
    // Waits until the worker has done everything asked so far.
    void flush();

signals:
    // A write failed, saying why (the next write tries again).
    void failed(const QString& why);
    // A write succeeded after one or more had failed.
    void written();

private:
    void run();
    QString store(const QByteArray& bytes);
    void discard();

    QString folder_;
    QString path_;
    QLockFile lock_;  // used by the worker only, and by the destructor once it has ended

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<QByteArray> wanted_;  // the autosave asked for; none: no autosave
    bool pending_ = false;              // wanted_ not done yet
    bool busy_ = false;                 // the worker is writing or removing
    bool stopping_ = false;
    bool failing_ = false;  // the worker's last write failed (the worker's own)
    std::thread worker_;
};

// The autosave folder under the application's data folder.
QString autosave_folder();

// An autosave whose owner has ended without removing it, claimed by this process: its lock
// is held, so no other Kelpra offers it at the same time.
struct StaleAutosave {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

struct StaleAutosaves {
    std::vector<StaleAutosave> autosaves;
    // Lock files in the way of an autosave that name no process and cannot be removed.
    QStringList unreadable_locks;
};

// The autosaves in `folder` whose lock is stale, missing, or names no process (empty, cut
// short: a lock file is written in a moment, so one older than that is a dead Kelpra's),
// oldest first. Autosaves of running Kelpras (this one included) are left alone.
StaleAutosaves claim_stale_autosaves(const QString& folder);

// Days a set-aside ("*.damaged") autosave is kept.
inline constexpr int kDamagedKeptDays = 30;

// Removes what ended Kelpras left in the data folder `folder`: lock files of plans and
// autosaves whose process has ended, and autosaves set aside more than kDamagedKeptDays ago.
void clean_leftovers(const QString& folder);
