/*
 * Restores a group's checked state before connecting to its toggled signal, so that restoring
 * writes nothing back.
 */
#include "KeptState.h"

#include <QGroupBox>
#include <QSettings>

void keep_open_state(QGroupBox* group) {
    const QString key = "groups/" + group->objectName();
    group->setChecked(QSettings().value(key, false).toBool());
    QObject::connect(group, &QGroupBox::toggled, group,
                     [key](bool open) { QSettings().setValue(key, open); });
}
