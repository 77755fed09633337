#pragma once

#include "catalogue/MediaSearchPath.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace kavra {

class Utf8Builder;

// Thrown by the catalogue readers when a line is missing or cannot be
// converted; each reader catches it and reports the file, the line and the
// reason. `onLine` is false when the damage is no single line's (the file ends
// too early).
struct UnreadableLine {
    QString reason;
    bool onLine = true;
};

// The marker that ends a list of media location lines.
inline constexpr QByteArrayView MediaPathEndBytes("-MEDIAPATH END-");
inline const QString MediaPathEnd = QString::fromLatin1(MediaPathEndBytes);

// The first `c` at or after `from`, or -1. QByteArrayView::indexOf runs a
// general substring search even for a single byte.
inline qsizetype FindByte(QByteArrayView bytes, char c, qsizetype from = 0)
{
    if (from >= bytes.size())
        return -1;
    const void* found = std::memchr(bytes.data() + from, c, size_t(bytes.size() - from));
    return found ? static_cast<const char*>(found) - bytes.data() : -1;
}

// Numbers are written with "." and read with "." or ",", whatever the file's
// origin. Only finite numbers are numbers: "nan" and "inf" are not.
std::optional<double> ParseNumber(QStringView text);

template <typename Int>
std::optional<Int> IntegerOf(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(rounded);
}

template <typename Int>
std::optional<Int> ParseInteger(QStringView text)
{
    return IntegerOf<Int>(ParseNumber(text));
}

// A number that a float holds; nullopt beyond its range. The shortest text
// of the largest float reads back a little above it and still rounds to it.
inline std::optional<float> FloatOf(std::optional<double> value)
{
    constexpr double largest = double(std::numeric_limits<float>::max());
    // Half a unit in the last place above the largest float rounds to infinity.
    const double roundsToLargest = largest + std::ldexp(1.0, 103);
    if (!value || !std::isfinite(*value) || std::fabs(*value) >= roundsToLargest)
        return std::nullopt;
    return float(std::clamp(*value, -largest, largest));
}

// The plain forms the writers produce ("-12", "2.5"), read from undecoded
// bytes; nullopt for anything else, which then needs ParseNumber.
std::optional<double> PlainNumber(QByteArrayView bytes);

// The value, or damage on the current line for the given reason.
template <typename T>
T Required(std::optional<T> value, const char* reason = "the value cannot be read")
{
    if (!value)
        throw UnreadableLine{QString::fromLatin1(reason)};
    return *value;
}

// The shortest text that reads back as the same number; 0 for a value that
// is not finite, which no reader would take.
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
// "H:mm:ss" or "HH:mm:ss" from undecoded bytes; nullopt for anything else,
// which then needs ParseDateTime.
std::optional<double> PlainTime(QByteArrayView bytes);

// The number of a "[VER n]" header line, or nullopt when the line is no
// header. A header whose number is not one from 0 to `newest` is damage.
std::optional<int> VersionOfHeader(const QString& line, int newest);

// What a field of a data file line can hold. A line break would start a new
// line, and where "|" separates the fields of a line a bar in a value would
// split it. Values are made storable where they enter the catalogue, and the
// writers make them so once more, so that no file is ever written that
// cannot be read back: line breaks become blanks and, with `bars`, a bar
// becomes a broken bar ("¦", which Windows-1252 holds too).
inline constexpr char16_t BarStandIn = u'\u00A6';
bool IsStorable(QStringView text, bool bars = false);
QString StorableText(QString text, bool bars = false);
// Appends `text` as StorableText makes it, copying only when it must.
void AppendStorable(Utf8Builder& out, const QString& text, bool bars = false);

// Players are stored as a byte.
inline constexpr qint64 MaxPlayers = 255;
// Play times are spans of the date values Windows knows: up to the last day of 9999.
inline constexpr double MaxPlayTimeDays = 2958465.0;
// Numbers as a record can store them: a play time from 0 to the largest one,
// a finite rating (0 for one that is not), players from 0 to 255.
double StorablePlayTime(double days);
float StorableRating(float rating);
qint32 StorablePlayers(qint64 players);

// "type|long name|path|short name", and "|-1"/"|0" for the background flag when asked.
QString MediaLocationLine(const MediaSearchPath& location, bool withBackgroundFlag);
// The same, appended to `out` without a line end.
void AppendMediaLocationLine(Utf8Builder& out, const MediaSearchPath& location, bool withBackgroundFlag);
// Four fields, the last running to the end of the line; or five, the fifth the background flag.
MediaSearchPath ParseMediaLocationLine(const QString& line, bool withBackgroundFlag);

// The fields of a media location line as undecoded bytes; a missing field is null.
struct MediaLocationFields {
    QByteArrayView type;
    QByteArrayView longName;
    QByteArrayView path;
    QByteArrayView shortName;
    bool playInBackground = false;
};
MediaLocationFields SplitMediaLocationLine(QByteArrayView line, bool withBackgroundFlag);

} // namespace kavra
