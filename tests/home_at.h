#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Points HOME at `path` while it lives; the old value comes back even when a test fails.
struct HomeAt {
    explicit HomeAt(const QString& path)
        : old(qgetenv("HOME")), had(qEnvironmentVariableIsSet("HOME")) {
        qputenv("HOME", path.toUtf8());
    }
    ~HomeAt() {
        if (had) {
            qputenv("HOME", old);
        } else {
            qunsetenv("HOME");
        }
    }
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

    QByteArray old;
    bool had;
};
