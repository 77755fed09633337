#include "catalogue/DataFormat.h"

#include "text/Utf8Builder.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace kavra {

namespace {

// A decimal digit's value, or -1. Text may use any script's digits; bytes only ASCII.
int Digit(QChar c)
{
    return c.isDigit() ? c.digitValue() : -1;
}

int Digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// "-123" or "123" with fewer than 16 characters, so the value is exact.
template <typename View>
std::optional<qint64> WholeNumberOf(View text)
{
    if (text.isEmpty() || text.size() >= 16)
        return std::nullopt;
    const bool negative = text.front() == u'-';
    if (text.size() == (negative ? 1 : 0))
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const int digit = Digit(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace

std::optional<double> ParseNumber(QStringView text)
{
    text = text.trimmed();
    // Whole numbers are by far the most common; they need no locale rules.
    if (const auto whole = WholeNumberOf(text))
        return double(*whole);
    bool ok = false;
    const double value = text.contains(u',') ? QLocale::c().toDouble(text.toString().replace(u',', u'.'), &ok)
                                             : QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> PlainNumber(QByteArrayView bytes)
{
    const qsizetype dot = FindByte(bytes, '.');
    const QByteArrayView whole = dot < 0 ? bytes : bytes.first(dot);
    const auto integer = WholeNumberOf(whole);
    if (!integer)
        return std::nullopt;
    if (dot < 0)
        return double(*integer);
    // Up to 15 digits in all: mantissa and power of ten are exact, so one
    // division rounds as a full decimal conversion would.
    const QByteArrayView fraction = bytes.sliced(dot + 1);
    if (fraction.isEmpty() || whole.size() + fraction.size() > 15)
        return std::nullopt;
    qint64 mantissa = *integer < 0 ? -*integer : *integer;
    double power = 1;
    for (const char c : fraction) {
        const int digit = Digit(c);
        if (digit < 0)
            return std::nullopt;
        mantissa = mantissa * 10 + digit;
        power *= 10;
    }
    const double magnitude = double(mantissa) / power;
    return whole.front() == '-' ? -magnitude : magnitude;
}

QString NumberText(double value)
{
    // "nan" and "inf" are no numbers to the readers: such a value is stored as 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Whole numbers (group sets reach 2^62) are written without an exponent.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return QString::number(qint64(value));
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString NumberText(float value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::trunc(value) && std::fabs(value) < 1e9f)
        return QString::number(qint64(value));
    for (int precision = 6; precision < 9; ++precision) {
        const QString text = QLocale::c().toString(double(value), 'g', precision);
        if (float(QLocale::c().toDouble(text)) == value)
            return text;
    }
    return QLocale::c().toString(double(value), 'g', 9);
}

namespace {

QString Printed(const QString& digits)
{
    return digits.startsWith(u'-') ? digits + u' ' : u' ' + digits + u' ';
}

} // namespace

QString PrintedNumber(double value)
{
    return Printed(NumberText(value));
}

QString PrintedNumber(float value)
{
    return Printed(NumberText(value));
}

QString PrintedNumber(qint64 value)
{
    return Printed(QString::number(value));
}

namespace {

const QDateTime& DateBase()
{
    static const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return base;
}

} // namespace

QString DateTimeText(double days)
{
    const qint64 seconds = std::llround(days * 86400.0);
    if (seconds >= 0 && seconds < 86400) {
        // Formatted by hand: every game's play time is written, so this is hot.
        const int h = int(seconds / 3600), m = int(seconds / 60 % 60), sec = int(seconds % 60);
        const char16_t text[8] = {char16_t(u'0' + h / 10), char16_t(u'0' + h % 10), u':',
                                  char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u':',
                                  char16_t(u'0' + sec / 10), char16_t(u'0' + sec % 10)};
        return QString(reinterpret_cast<const QChar*>(text), 8);
    }
    return DateBase().addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// "H:mm:ss" or "HH:mm:ss", the form written for play times below one day.
template <typename View>
std::optional<double> ParsePlainTime(View text)
{
    const qsizetype size = text.size();
    if ((size != 7 && size != 8) || text[size - 3] != u':' || text[size - 6] != u':')
        return std::nullopt;
    int values[3] = {0, 0, 0};
    int field = 0;
    for (const auto c : text) {
        if (c == u':') {
            // More than the two colons checked above: not this form.
            if (++field > 2)
                return std::nullopt;
        } else if (const int digit = Digit(c); digit >= 0) {
            values[field] = values[field] * 10 + digit;
        } else {
            return std::nullopt;
        }
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return (values[0] * 3600 + values[1] * 60 + values[2]) / 86400.0;
}

} // namespace

std::optional<double> PlainTime(QByteArrayView bytes)
{
    return ParsePlainTime(bytes);
}

std::optional<double> ParseDateTime(const QString& input)
{
    if (const auto plain = ParsePlainTime(QStringView(input)))
        return plain;
    const QString text = input.trimmed().simplified();
    if (text.isEmpty())
        return std::nullopt;
    if (!text.contains(u':') && !text.contains(u'/') && !text.contains(u'-', Qt::CaseSensitive)) {
        if (const auto number = ParseNumber(text))
            return number;
    }
    static const QStringList timeFormats{QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"),
                                         QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP")};
    for (const QString& format : timeFormats) {
        const QTime time = QTime::fromString(text.toUpper(), format);
        if (time.isValid())
            return time.msecsSinceStartOfDay() / 86400000.0;
    }
    static const QStringList dateFormats{QStringLiteral("yyyy-MM-dd"), QStringLiteral("d/M/yyyy"),
                                         QStringLiteral("M/d/yyyy"), QStringLiteral("d.M.yyyy")};
    const QString datePart = text.section(u' ', 0, 0);
    const QString timePart = text.section(u' ', 1);
    for (const QString& format : dateFormats) {
        const QDate date = QDate::fromString(datePart, format);
        if (!date.isValid())
            continue;
        double days = double(DateBase().date().daysTo(date));
        if (!timePart.isEmpty()) {
            const auto time = ParseDateTime(timePart);
            if (!time || *time >= 1)
                return std::nullopt;
            days += *time;
        }
        return days;
    }
    return std::nullopt;
}

std::optional<int> VersionOfHeader(const QString& line, int newest)
{
    if (!line.startsWith(QLatin1String("[VER"), Qt::CaseInsensitive))
        return std::nullopt;
    QString number = line.mid(4).trimmed();
    if (number.endsWith(u']'))
        number.chop(1);
    const int version = Required(ParseInteger<int>(number), "the version header holds no version number");
    // A newer program's file would be misread and, once saved, lose what it added.
    if (version < 0 || version > newest)
        throw UnreadableLine{
            QStringLiteral("version %1 is not one this program reads (0 to %2)").arg(version).arg(newest)};
    return version;
}

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

bool IsStorable(QStringView text, bool bars)
{
    return std::none_of(text.begin(), text.end(), [bars](QChar c) { return IsLineBreak(c) || (bars && c == u'|'); });
}

QString StorableText(QString text, bool bars)
{
    if (IsStorable(text, bars))
        return text;
    for (QChar& c : text) {
        if (IsLineBreak(c))
            c = u' ';
        else if (bars && c == u'|')
            c = QChar(BarStandIn);
    }
    return text;
}

void AppendStorable(Utf8Builder& out, const QString& text, bool bars)
{
    if (IsStorable(text, bars))
        out += text;
    else
        out += StorableText(text, bars);
}

double StorablePlayTime(double days)
{
    return std::isfinite(days) ? std::clamp(days, 0.0, MaxPlayTimeDays) : 0.0;
}

float StorableRating(float rating)
{
    return std::isfinite(rating) ? rating : 0.0f;
}

qint32 StorablePlayers(qint64 players)
{
    return qint32(std::clamp<qint64>(players, 0, MaxPlayers));
}

void AppendMediaLocationLine(Utf8Builder& out, const MediaSearchPath& location, bool withBackgroundFlag)
{
    out += location.mtpMediaType;
    // Without the background flag the short name runs to the end of the line.
    const QString* fields[] = {&location.strLongName, &location.strSearchPath, &location.strShortName};
    for (const QString* field : fields) {
        out += u'|';
        AppendStorable(out, *field, withBackgroundFlag || field != fields[2]);
    }
    if (withBackgroundFlag)
        out += location.booPlayInBackground ? QLatin1String("|-1") : QLatin1String("|0");
}

QString MediaLocationLine(const MediaSearchPath& location, bool withBackgroundFlag)
{
    Utf8Builder line;
    AppendMediaLocationLine(line, location, withBackgroundFlag);
    return QString::fromUtf8(line.Take());
}

MediaLocationFields SplitMediaLocationLine(QByteArrayView line, bool withBackgroundFlag)
{
    // type|long name|path|short name[|background]; without the flag the short
    // name runs to the end of the line.
    qsizetype bars[4] = {-1, -1, -1, -1};
    qsizetype from = 0;
    for (qsizetype& bar : bars) {
        bar = FindByte(line, '|', from);
        if (bar < 0)
            break;
        from = bar + 1;
    }
    const auto field = [&line](qsizetype bar, qsizetype end) {
        return bar < 0 ? QByteArrayView() : line.sliced(bar + 1, (end < 0 ? line.size() : end) - bar - 1);
    };
    MediaLocationFields fields;
    fields.type = bars[0] < 0 ? line : line.first(bars[0]);
    fields.longName = field(bars[0], bars[1]);
    fields.path = field(bars[1], bars[2]);
    fields.shortName = field(bars[2], withBackgroundFlag ? bars[3] : -1);
    fields.playInBackground = withBackgroundFlag && line.endsWith("|-1");
    return fields;
}

MediaSearchPath ParseMediaLocationLine(const QString& line, bool withBackgroundFlag)
{
    const QByteArray bytes = line.toUtf8();
    const MediaLocationFields fields = SplitMediaLocationLine(bytes, withBackgroundFlag);
    MediaSearchPath location;
    location.mtpMediaType =
        Required(ParseInteger<qint32>(QString::fromUtf8(fields.type)), "the media type is not a whole number");
    location.strLongName = QString::fromUtf8(fields.longName);
    location.strSearchPath = QString::fromUtf8(fields.path);
    location.strShortName = QString::fromUtf8(fields.shortName);
    location.booPlayInBackground = fields.playInBackground;
    return location;
}

} // namespace kavra
