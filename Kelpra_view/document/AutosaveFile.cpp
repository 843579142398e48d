/*
 * Turns an autosave's content into JSON bytes and back, and makes the SHA-1 texts that identify a
 * plan file's content. The reader checks from the outside in: JSON, format, version, keys, date
 * and last the version of the plan inside. It returns at the first check that fails, so content is
 * set only when all have passed.
 */
#include "AutosaveFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "ADCP/Plan/PlanFile.h"

namespace {

const char* const kFormat = "kelpra-autosave";
constexpr int kVersion = 1;

}  // namespace

QByteArray autosave_bytes(const AutosaveContent& content) {
    QJsonObject object;
    object["format"] = kFormat;
    object["version"] = kVersion;
    object["original_path"] = content.original_path;
    object["original_sha1"] = QString::fromLatin1(content.original_sha1);
    // Stored in UTC, so the moment stays the same if the time zone changes before the autosave is
    // read.
    object["saved_at"] = content.saved_at.toUTC().toString(Qt::ISODateWithMs);
    object["plan"] = content.plan_text;
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

AutosaveRead read_autosave(const QByteArray& bytes) {
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        return {
            std::nullopt,
            QStringLiteral("not JSON (%1 at byte %2)").arg(parse.errorString()).arg(parse.offset)};
    }
    const QJsonObject object = document.object();
    // A JSON array also parses without error, hence the isObject() test beside the format.
    if (!document.isObject() || object.value("format").toString() != kFormat) {
        return {std::nullopt, QStringLiteral("not a Kelpra autosave")};
    }
    if (!object.value("version").isDouble()) return {std::nullopt, QStringLiteral("no version")};
    // Tested before the keys, so that an autosave of version 2 with other keys is reported as
    // newer rather than as having a key missing.
    if (object.value("version").toInt() > kVersion) {
        return {std::nullopt,
                QStringLiteral("written by a newer Kelpra (version %1)")
                    .arg(object.value("version").toInt()),
                true};
    }
    // The strings may be empty, as for a plan without a file of its own; only a missing key or
    // another type is refused.
    for (const char* key : {"original_path", "original_sha1", "saved_at", "plan"}) {
        if (!object.value(key).isString()) {
            return {std::nullopt, QStringLiteral("\"%1\" missing").arg(key)};
        }
    }
    AutosaveContent content;
    content.plan_text = object.value("plan").toString();
    content.original_path = object.value("original_path").toString();
    content.original_sha1 = object.value("original_sha1").toString().toLatin1();
    content.saved_at =
        QDateTime::fromString(object.value("saved_at").toString(), Qt::ISODateWithMs);
    if (!content.saved_at.isValid()) return {std::nullopt, QStringLiteral("no valid \"saved_at\"")};
    // Plan text that is not a JSON object gives an empty object here, whose version reads as 0, so
    // it passes: only a newer plan is refused at this point.
    const QJsonObject plan = QJsonDocument::fromJson(content.plan_text.toUtf8()).object();
    if (plan.value("version").toInt() > kelpra::kPlanVersion) {
        return {std::nullopt,
                QStringLiteral("its plan is of version %1, written by a newer Kelpra")
                    .arg(plan.value("version").toInt()),
                true};
    }
    return {content, {}};
}

QByteArray content_sha1(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QByteArray file_sha1(const QString& path) {
    if (path.isEmpty()) return {};
    // Opening a pipe for reading waits for a writer, and a huge file takes seconds and its
    // size in memory: neither is read on the window's thread.
    const QFileInfo info(path);
    // A path where nothing exists passes this test and gives the empty result when open() fails
    // below.
    if (info.exists() && !info.isFile()) return QByteArrayLiteral("not-a-regular-file");
    if (info.size() > kelpra::kLargestPlanFileBytes) return QByteArrayLiteral("too-large");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return content_sha1(file.readAll());
}
