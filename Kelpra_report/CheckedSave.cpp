#include "CheckedSave.h"

#include <QObject>
#include <cerrno>
#include <cstring>

namespace {

// Qt words a failed write by the system's text for its error number.
QString system_text(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

}  // namespace

QString plain_write_error(const QString& error_text) {
    struct Plain {
        int code;
        const char* words;
    };
    static const Plain kPlain[] = {
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk quota is used up"},
        {EFBIG, "the file would be larger than this system allows"},
        {EROFS, "the disk is read-only"},
        {EACCES, "Kelpra may not write there"},
        {EPERM, "Kelpra may not write there"},
        {ENOENT, "the folder does not exist"},
        {EISDIR, "that is a folder"},
        {EIO, "the disk reported an error"},
    };
    for (const Plain& p : kPlain) {
        if (error_text.compare(system_text(p.code), Qt::CaseInsensitive) == 0) {
            return QObject::tr(p.words);
        }
    }
    // Qt's own words for this one differ from the C library's in letter case only.
    if (error_text.startsWith("No space left", Qt::CaseInsensitive)) {
        return QObject::tr("the disk is full");
    }
    if (error_text.isEmpty()) return QObject::tr("the file could not be written");
    QString text = error_text;
    text[0] = text[0].toLower();
    return text;
}

bool CheckedSave::fail() {
    why_ = plain_write_error(file_.errorString());
    file_.cancelWriting();
    return false;
}

bool CheckedSave::open() {
    why_.clear();
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why_ = plain_write_error(file_.errorString());
        return false;
    }
    return true;
}

bool CheckedSave::write(const QByteArray& bytes) {
    if (file_.write(bytes) == bytes.size() && file_.error() == QFileDevice::NoError) return true;
    return fail();
}

bool CheckedSave::commit() {
    // A writer that wrote to device() meets no check of its own; its failures show here.
    if (!file_.isOpen() || file_.error() != QFileDevice::NoError || !file_.flush()) return fail();
    if (file_.commit()) return true;
    why_ = plain_write_error(file_.errorString());
    return false;
}
