#include "online/JsonAnswer.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace kavra {

std::optional<QJsonValue> ParseJsonAnswer(const QByteArray& body, QString& problem)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        problem = QStringLiteral("damaged JSON answer (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
        return std::nullopt;
    }
    if (document.isArray())
        return QJsonValue(document.array());
    return QJsonValue(document.object());
}

QString JsonText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == double(qint64(number)) ? QString::number(qint64(number)) : QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QJsonValue JsonAt(const QJsonValue& value, std::initializer_list<const char*> path)
{
    QJsonValue current = value;
    for (const char* key : path) {
        if (!current.isObject())
            return QJsonValue(QJsonValue::Undefined);
        current = current.toObject().value(QLatin1String(key));
    }
    return current;
}

} // namespace kavra
