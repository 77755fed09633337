#pragma once

#include "catalogue/MediaSearchPath.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

namespace kavra {

// Thrown by the catalogue readers when a line is missing or cannot be converted;
// each reader catches it and reports the file as unreadable.
struct UnreadableLine {};

// The marker that ends a list of media location lines.
inline const QString MediaPathEnd = QStringLiteral("-MEDIAPATH END-");

// Numbers are written with "." and read with "." or ",", whatever the file's origin.
std::optional<double> ParseNumber(QStringView text);

template <typename Int>
std::optional<Int> ParseInteger(QStringView text)
{
    const auto value = ParseNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(rounded);
}

template <typename T>
T Required(std::optional<T> value)
{
    if (!value)
        throw UnreadableLine{};
    return *value;
}

// The shortest text that reads back as the same number.
QString NumberText(double value);
QString NumberText(float value);

// A printed number: a blank (or "-") before the digits and a blank after: " 3 ", "-1 ".
QString PrintedNumber(double value);
QString PrintedNumber(float value);
QString PrintedNumber(qint64 value);
inline QString PrintedNumber(int value) { return PrintedNumber(qint64(value)); }
inline QString PrintedFlag(bool value) { return value ? QStringLiteral("-1 ") : QStringLiteral(" 0 "); }

// "-1" or "0".
inline QString FlagText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// A date/time value (whole days since 30 Dec 1899 plus the fraction of a day)
// as text: "hh:mm:ss" below one day, else "yyyy-mm-dd hh:mm:ss".
QString DateTimeText(double days);
// Reads that form, a plain number of days, and the usual day-first or
// month-first dates with a 12- or 24-hour time, as Windows wrote them.
std::optional<double> ParseDateTime(const QString& text);

// The number of a "[VER n]" header line, or nullopt when the line is no header.
std::optional<int> VersionOfHeader(const QString& line);

// "type|long name|path|short name", and "|-1"/"|0" for the background flag when asked.
QString MediaLocationLine(const MediaSearchPath& location, bool withBackgroundFlag);
// The same, appended to `out` without a line end.
void AppendMediaLocationLine(QString& out, const MediaSearchPath& location, bool withBackgroundFlag);
// Four fields, the last running to the end of the line; or five, the fifth the background flag.
MediaSearchPath ParseMediaLocationLine(const QString& line, bool withBackgroundFlag);

} // namespace kavra
