#pragma once

#include <QString>
#include <QTextBrowser>
#include <QTextCursor>
#include <algorithm>

#include "ReportText.h"

// Shows `text` in a text view, rewriting only the stretch between the part it shares with the
// shown text at the start and at the end: a document laid out anew costs for every line, and
// a value change alters a line or two of a long command file.
inline void show_plain_text(QTextBrowser* browser, const QString& text) {
    const QString shown = browser->toPlainText();
    if (shown == text) return;
    if (shown.isEmpty()) {
        browser->setPlainText(text);
        return;
    }
    const int common = std::min(shown.size(), text.size());
    int head = 0;
    while (head < common && shown[head] == text[head]) ++head;
    int tail = 0;
    while (tail < common - head && shown[shown.size() - 1 - tail] == text[text.size() - 1 - tail]) {
        ++tail;
    }
    browser->setUndoRedoEnabled(false);  // the view is read-only: nothing to undo
    QTextCursor cursor = browser->textCursor();
    cursor.setPosition(head);
    cursor.setPosition(shown.size() - tail, QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(head, text.size() - head - tail));
}
