#include "catalogue/DataFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace kavra {

std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed().replace(u',', u'.'), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString NumberText(double value)
{
    // Whole numbers (group sets reach 2^62) are written without an exponent.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return QString::number(qint64(value));
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString NumberText(float value)
{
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
    const QDateTime moment = DateBase().addSecs(seconds);
    if (seconds >= 0 && seconds < 86400)
        return moment.toString(QStringLiteral("HH:mm:ss"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<double> ParseDateTime(const QString& input)
{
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

std::optional<int> VersionOfHeader(const QString& line)
{
    if (!line.startsWith(QLatin1String("[VER"), Qt::CaseInsensitive))
        return std::nullopt;
    QString number = line.mid(4).trimmed();
    if (number.endsWith(u']'))
        number.chop(1);
    return Required(ParseInteger<int>(number));
}

QString MediaLocationLine(const MediaSearchPath& location, bool withBackgroundFlag)
{
    QString line = QString::number(location.mtpMediaType) + u'|' + location.strLongName + u'|'
        + location.strSearchPath + u'|' + location.strShortName;
    if (withBackgroundFlag)
        line += u'|' + FlagText(location.booPlayInBackground);
    return line;
}

MediaSearchPath ParseMediaLocationLine(const QString& line, bool withBackgroundFlag)
{
    QStringList fields = line.split(u'|');
    MediaSearchPath location;
    location.mtpMediaType = Required(ParseInteger<qint32>(fields.value(0)));
    location.strLongName = fields.value(1);
    location.strSearchPath = fields.value(2);
    fields = fields.mid(3);
    if (withBackgroundFlag) {
        location.strShortName = fields.value(0);
        location.booPlayInBackground = line.endsWith(QLatin1String("|-1"));
    } else {
        location.strShortName = fields.join(u'|');
    }
    return location;
}

} // namespace kavra
