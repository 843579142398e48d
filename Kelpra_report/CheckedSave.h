#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all. The bytes go to a temporary file beside the target,
// unbuffered, so a write that fails (a full disk, a quota, a size limit) is met at the write
// itself and not later inside QSaveFile::commit(), which in Qt 5.15 renames the temporary file
// over the target even when its last buffered write failed. Every write is checked and the
// temporary file is renamed over the target only when all of them reached it; otherwise it is
// removed and the old file stays as it was.
class CheckedSave {
public:
    explicit CheckedSave(const QString& path) : file_(path) {}

    // Opens the temporary file; false when it cannot be made (see why()).
    bool open();
    // The device to write to (for writers such as QPdfWriter that take one).
    QIODevice* device() { return &file_; }
    // Writes all of `bytes`; false when any of it did not reach the file.
    bool write(const QByteArray& bytes);
    // Renames the temporary file over the target when every write reached it; otherwise, or
    // when the rename fails, removes it and keeps the old file. True when the file is written.
    bool commit();
    // Gives up the write: the old file stays.
    void cancel() { file_.cancelWriting(); }
    // Why the last step failed, in plain words ("the disk is full"); empty when none did.
    QString why() const { return why_; }

private:
    bool fail();

    QSaveFile file_;
    QString why_;
};

// Plain words for a file error text as Qt gives it ("No space left on device" becomes "the
// disk is full"); the text itself, starting in lower case, when it has no plainer words.
QString plain_write_error(const QString& error_text);
