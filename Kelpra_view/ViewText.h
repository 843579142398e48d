#pragma once

#include <QString>
#include <QTextBrowser>

#include "ReportText.h"

// Replaces a text view's content only when it differs: resetting a document costs a layout
// even when nothing visible changes.
inline void show_plain_text(QTextBrowser* browser, const QString& text) {
    if (browser->toPlainText() != text) browser->setPlainText(text);
}
