#include "online/TitleMatch.h"

#include <QStringList>

#include <algorithm>

namespace kavra {

namespace {

bool IsOpening(QChar c)
{
    return c == u'(' || c == u'[' || c == u'{';
}

QChar ClosingOf(QChar c)
{
    return c == u'(' ? u')' : c == u'[' ? u']' : u'}';
}

// The words of a normalised title, sorted, so that two lists compare in one pass.
QStringList SortedWords(QStringView title)
{
    QStringList words = NormalisedTitle(title).split(u' ', Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

QString CleanGameName(QStringView fileName)
{
    QString cleaned;
    cleaned.reserve(fileName.size());
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName[i];
        if (IsOpening(c)) {
            const qsizetype close = fileName.indexOf(ClosingOf(c), i + 1);
            if (close > i) {
                i = close;
                cleaned.append(u' ');
                continue;
            }
        }
        cleaned.append(c == u'_' ? QChar(u' ') : c);
    }
    cleaned = cleaned.simplified();
    // "Name -" left by a tag after a dash.
    while (cleaned.endsWith(u'-') || cleaned.endsWith(u','))
        cleaned = cleaned.chopped(1).trimmed();
    return cleaned.isEmpty() ? fileName.toString().simplified() : cleaned;
}

QString NormalisedTitle(QStringView title)
{
    QString text = CleanGameName(title).toLower();
    text.replace(u'&', QLatin1String(" and "));
    QString words;
    words.reserve(text.size());
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            words.append(c);
        else if (c != u'\'')
            words.append(u' ');
    }
    words = words.simplified();
    // "legend of zelda the" from "Legend of Zelda, The".
    if (words.endsWith(QLatin1String(" the")))
        words = QLatin1String("the ") + words.chopped(4);
    return words;
}

double TitleSimilarity(QStringView a, QStringView b)
{
    const QStringList left = SortedWords(a);
    const QStringList right = SortedWords(b);
    if (left.isEmpty() || right.isEmpty())
        return 0;
    if (left == right)
        return 1;
    qsizetype common = 0;
    for (qsizetype i = 0, j = 0; i < left.size() && j < right.size();) {
        const int order = left[i].compare(right[j]);
        if (order == 0) {
            ++common;
            ++i;
            ++j;
        } else if (order < 0) {
            ++i;
        } else {
            ++j;
        }
    }
    // Dice's coefficient: shared words over all words of both.
    return 2.0 * double(common) / double(left.size() + right.size());
}

} // namespace kavra
