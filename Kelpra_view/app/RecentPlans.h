#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

// File > Open Recent: the plan files last opened or saved, newest first, kept between runs.
class RecentPlans : public QObject {
    Q_OBJECT

public:
    static constexpr int kMax = 8;  // plans listed

    // Fills `menu`, which it keeps up to date.
    explicit RecentPlans(QMenu* menu);

    // Puts `path` at the top of the list.
    void add(const QString& path);
    // The plans listed, newest first.
    QStringList paths() const;

signals:
    // The user chose a plan that still exists.
    void open_requested(const QString& path);
    // The user chose a plan that no longer exists; it has left the list. `text` says so.
    void missing(const QString& text);

private:
    void choose(const QString& path);
    void store(const QStringList& paths);
    void rebuild();

    QMenu* menu_;
};
