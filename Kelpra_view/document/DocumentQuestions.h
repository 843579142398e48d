#pragma once

#include <QString>

#include "ADCP/Plan/Plan.h"

struct AutosaveContent;
class QWidget;

// The questions the window's document asks before it opens, saves or recovers a plan, each
// over `parent`.

// Whether to open `path`, which another running Kelpra has open, read-only here.
bool ask_open_read_only(QWidget* parent, const QString& path);

// Whether to save over a plan file that changed on disk since it was opened or saved.
bool ask_overwrite_changed_file(QWidget* parent);

// The user's answer to the question whether to recover unsaved work.
enum class RecoveryAnswer {
    Recover,  // show the plan as it was
    Discard,  // delete the autosave
    Later,    // the question was closed: the autosave is offered again at the next start
};

// Whether to recover `plan`, the unsaved work the autosave `content` holds
// (named by its deployment name, else its file's name, with the time it was last changed).
RecoveryAnswer ask_recovery(QWidget* parent, const kelpra::Plan& plan,
                            const AutosaveContent& content);
