#include "AutosaveFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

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
    if (!document.isObject() || object.value("format").toString() != kFormat) {
        return {std::nullopt, QStringLiteral("not a Kelpra autosave")};
    }
    if (!object.value("version").isDouble()) return {std::nullopt, QStringLiteral("no version")};
    if (object.value("version").toInt() > kVersion) {
        return {std::nullopt, QStringLiteral("written by a newer Kelpra (version %1)")
                                  .arg(object.value("version").toInt())};
    }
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
    return {content, {}};
}

QByteArray content_sha1(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QByteArray file_sha1(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    return content_sha1(file.readAll());
}
