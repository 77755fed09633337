/*
 * Turns values from other front ends' game lists into forms a game record accepts. Texts are
 * cleaned of control characters and, for some fields, of "|". Numbers are clamped to the record's
 * ranges, and list paths are resolved against the list's folder. Each function stands alone and
 * keeps no state.
 */
#include "import/ImportValues.h"

#include "files/PathStyle.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavra {

QString RecordText(const QString& text)
{
    // Most texts are plain: printable ASCII, no blank at either end.
    const auto printable = [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; };
    // A plain text is returned as it is. Only a text with a blank at either end, or with any
    // character outside 0x20..0x7E, goes through the cleaning loop.
    if (text.isEmpty() || (text.front() != u' ' && text.back() != u' ' && std::all_of(text.cbegin(), text.cend(), printable)))
        return text;
    QString cleaned = text;
    for (QChar& c : cleaned) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    // trimmed also drops any other white space at the ends, not only the blanks just written.
    return cleaned.trimmed();
}

QString BarFreeText(const QString& text)
{
    QString cleaned = RecordText(text);
    if (cleaned.contains(u'|'))
        cleaned.replace(u'|', u'/');
    return cleaned;
}

std::optional<qint32> PlayersOf(QStringView text)
{
    std::optional<qint32> largest;
    for (qsizetype i = 0; i < text.size();) {
        // Only ASCII digits count; isDigit also accepts digits of other scripts, and those are
        // skipped here.
        if (!text[i].isDigit() || text[i].unicode() >= 0x80) {
            ++i;
            continue;
        }
        qint64 value = 0;
        for (; i < text.size() && text[i].unicode() < 0x80 && text[i].isDigit(); ++i)
            value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), 255);
        largest = std::max<qint32>(largest.value_or(0), qint32(value));
    }
    return largest;
}

std::optional<float> RatingOf(double fraction)
{
    if (!std::isfinite(fraction))
        return std::nullopt;
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // 0.73 becomes 7.3, rounds to 7 and halves to 3.5. Values outside 0..1 are clamped first, so
    // the result lies between 0 and 5.
    return float(std::round(clamped * 10.0) / 2.0);
}

std::optional<double> FractionOf(QStringView text, double scale)
{
    text = text.trimmed();
    if (text.endsWith(u'%')) {
        text.chop(1);
        // A "%" overrides the given scale, so "80%" gives 80 / 100 = 0.8.
        scale = 100;
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || scale <= 0)
        return std::nullopt;
    return value / scale;
}

qint32 PlayCountOf(qint64 count)
{
    return qint32(std::clamp<qint64>(count, 0, std::numeric_limits<qint32>::max()));
}

QString YearOf(const QString& date)
{
    const QString text = BarFreeText(date);
    // Only the first four characters must be digits, so "19910623T000000" and "1991-06-23" both
    // give "1991".
    const bool yearFirst = text.size() >= 4
        && std::all_of(text.begin(), text.begin() + 4, [](QChar c) { return c >= u'0' && c <= u'9'; });
    return yearFirst ? text.left(4) : text;
}

namespace {

// Whether a relative path holds "." or ".." steps, doubled or trailing
// separators: most lists write none, and then joining is all it takes.
bool NeedsCleaning(QStringView path)
{
    return path.isEmpty() || path.startsWith(u'.') || path.endsWith(u'/') || path.endsWith(QLatin1String("/."))
        || path.endsWith(QLatin1String("/..")) || path.contains(QLatin1String("//"))
        || path.contains(QLatin1String("/./")) || path.contains(QLatin1String("/../"));
}

// "C:\Games", "C:/Games", "\\server\share": a path that is absolute on Windows.
bool IsWindowsAbsolute(QStringView path)
{
    const bool drive = path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 0x80 && path[1] == u':'
        && (path[2] == u'\\' || path[2] == u'/');
    return drive || path.startsWith(QLatin1String("\\\\"));
}

} // namespace

ListPath ResolveListPath(const QString& written, const QString& listFolder)
{
    ListPath resolved;
    // On a POSIX system a Windows drive or share path names nothing here. It is returned as
    // written and marked foreign.
    if (NativePathStyle == PathStyle::Posix && IsWindowsAbsolute(written)) {
        resolved.path = written;
        resolved.foreign = true;
        return resolved;
    }
    if (written.startsWith(QLatin1String("~/"))) {
        resolved.path = QDir::cleanPath(QDir::homePath() + written.mid(1));
        return resolved;
    }
    // Most paths start with "/" or "."; the rest ask the file system's rules.
    if (written.startsWith(u'/') || (!written.startsWith(u'.') && QDir::isAbsolutePath(written))) {
        resolved.path = QDir::cleanPath(written);
        return resolved;
    }
    QStringView rest(written);
    while (rest.startsWith(QLatin1String("./")))
        rest = rest.sliced(2);
    const QString folder = listFolder.endsWith(u'/') ? listFolder : listFolder + u'/';
    // With folder "/lists", "./a/b" becomes "/lists/a/b" without cleaning, and outside stays
    // false.
    if (!NeedsCleaning(rest)) {
        resolved.path = QString(folder).append(rest);
        return resolved;
    }
    resolved.path = QDir::cleanPath(QString(folder).append(rest));
    // With folder "/lists", "../x" cleans to "/x". That does not begin with "/lists/", so it is
    // marked outside.
    resolved.outside = !resolved.path.startsWith(folder);
    return resolved;
}

} // namespace kavra
