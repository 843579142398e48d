#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The autosave file: a small JSON object around the plan file's text,
//
//   {"format": "kelpra-autosave", "version": 1, "original_path": "...",
//    "original_sha1": "...", "saved_at": "2026-12-15T16:52:33.120Z", "plan": "{...}"}
//
// "original_path" is the plan's own file (empty when it has none), "original_sha1" the hex
// SHA-1 of that file's content when the plan last opened or saved it (empty when unknown), so
// that a recovered plan still notices a file changed by someone else since.
struct AutosaveContent {
    QString plan_text;         // the plan in the plan-file format
    QString original_path;     // the plan's own file; empty when it has none
    QByteArray original_sha1;  // hex; empty when unknown
    QDateTime saved_at;        // when the autosave was written
};

QByteArray autosave_bytes(const AutosaveContent& content);

// Reads an autosave file's bytes: the content, or why it cannot be read (not JSON, not an
// autosave, of a newer version, a key missing or of the wrong type). The plan text inside is
// not checked here.
struct AutosaveRead {
    std::optional<AutosaveContent> content;
    QString error;
    // Written by a newer Kelpra (the autosave or the plan inside it): kept for that version.
    bool newer = false;
};
AutosaveRead read_autosave(const QByteArray& bytes);

// The hex SHA-1 of `bytes`, and of the file at `path` (empty when it cannot be read). A path
// that is no regular file (a pipe, a device, a folder) or is far larger than any plan is not
// read at all, so that nothing waits on it: it gives a fixed text that is no SHA-1.
QByteArray content_sha1(const QByteArray& bytes);
QByteArray file_sha1(const QString& path);
