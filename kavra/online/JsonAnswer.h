#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace kavra {

// Reading the JSON answers of online sources, which name what is wrong with
// an answer rather than reading a damaged one as empty.

// The document's top value; none, with the reason in `problem`, when the
// bytes are no JSON.
std::optional<QJsonValue> ParseJsonAnswer(const QByteArray& body, QString& problem);

// A value as text, whether the source wrote it as a string or a number.
QString JsonText(const QJsonValue& value);

// The value at a path of object keys ("response", "jeu"); undefined when a
// step is missing or no object.
QJsonValue JsonAt(const QJsonValue& value, std::initializer_list<const char*> path);

} // namespace kavra
