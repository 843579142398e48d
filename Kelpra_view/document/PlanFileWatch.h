#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches the plan's own file for changes by other programs: rewritten in place, replaced (a
// new file renamed over it, as editors save), deleted or moved away. What Kelpra itself last
// read from or wrote to the file is the baseline (its content's SHA-1): only other content is
// told, once for each new content.
class PlanFileWatch : public QObject {
    Q_OBJECT

public:
    explicit PlanFileWatch(QObject* parent = nullptr);

    // Watches `path` (nothing when empty), known by the content hash `baseline`.
    void watch(const QString& path, const QByteArray& baseline);
    // Kelpra read or wrote the file: `baseline` is what it holds now.
    void set_baseline(const QByteArray& baseline);
    const QByteArray& baseline() const { return baseline_; }
    // True when the file is there with content other than the baseline.
    bool changed_on_disk() const;
    // True when no look at the file is due: the watch waits for the next change.
    bool idle() const { return !settle_.isActive(); }

signals:
    // The file holds content other than the baseline.
    void changed();
    // The file is gone (deleted, or moved away).
    void removed();

private:
    void check();

    QFileSystemWatcher watcher_;
    QTimer settle_;  // a program may write a file in several steps: look once they are done
    QString path_;
    QByteArray baseline_;
    QByteArray told_;  // the content last told about; "-" for a file gone
};
