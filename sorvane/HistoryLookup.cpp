#include "HistoryLookup.h"

#include "text/AnsiText.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace sorvane {

namespace {

const QString kInfo = QStringLiteral("$info");
const QString kBio = QStringLiteral("$bio");
const QString kEnd = QStringLiteral("$end");

// Longest name the index holds; longer names are searched for directly.
constexpr qsizetype kLongestIndexedName = 40;

// Set names never hold these, so a name found in a set list lies inside one
// run of the other characters.
bool IsSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('=') || c == QLatin1Char(' ') || c == QLatin1Char('\t')
        || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The index answers for names that compare the same exactly and ignoring case
// against the lower-case text: plain lower-case ASCII without separators.
bool IndexServes(const QString& setName)
{
    if (setName.isEmpty() || setName.size() > kLongestIndexedName)
        return false;
    return std::all_of(setName.cbegin(), setName.cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7F && !c.isUpper() && !IsSeparator(c);
    });
}

size_t HashOf(QStringView text)
{
    return qHash(text, 0);
}

std::vector<qsizetype> Positions(const QString& text, const QString& what)
{
    std::vector<qsizetype> positions;
    for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1))
        positions.push_back(at);
    return positions;
}

qsizetype FirstAtOrAfter(const std::vector<qsizetype>& positions, qsizetype from)
{
    const auto found = std::lower_bound(positions.begin(), positions.end(), from);
    return found == positions.end() ? -1 : *found;
}

QString LowerCase(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower)
        c = c.toLower();
    return lower;
}

bool IsXmlText(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace() && c != QChar(0xFEFF))
            return c == QLatin1Char('<');
    }
    return false;
}

} // namespace

QString FormatHistoryText(const QString& entryText)
{
    QString result;
    result.reserve(entryText.size());
    qsizetype lastBreak = -3;
    for (qsizetype j = 0; j < entryText.size(); ++j) {
        const QChar c = entryText.at(j);
        if (c == QLatin1Char('\r') && j + 1 < entryText.size() && entryText.at(j + 1) == QLatin1Char('\n')) {
            if (j == lastBreak + 2) {
                if (result.endsWith(QLatin1Char(' ')))
                    result.chop(1);
                result += QStringLiteral("\r\n");
            } else {
                result += QLatin1Char(' ');
            }
            lastBreak = j;
        } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            result += c;
        }
    }
    return result.replace(QStringLiteral("  "), QStringLiteral(" "));
}

HistoryLookup::HistoryLookup(QString text)
    : mstrHistoryText(std::move(text))
    , xml(IsXmlText(mstrHistoryText))
{
    if (xml)
        readXml();
    else
        indexDat();
}

void HistoryLookup::indexDat()
{
    lowered = LowerCase(mstrHistoryText);
    infoStarts = Positions(lowered, kInfo);
    bioStarts = Positions(lowered, kBio);
    endStarts = Positions(lowered, kEnd);
    for (qsizetype number = 0; number < qsizetype(infoStarts.size()); ++number) {
        const qsizetype start = infoStarts[number];
        const QString candidate = lowered.mid(start, candidateEnd(number) - start);
        // Later lists are compared ignoring case, that is, case-folded.
        indexCandidate(number, number == 0 ? candidate : candidate.toCaseFolded());
    }
    indexHashMarks();
}

// The first set list runs to the end of its "$info" line, later ones up to the next "$bio".
qsizetype HistoryLookup::candidateEnd(qsizetype number) const
{
    const qsizetype start = infoStarts[number];
    const qsizetype end = number == 0 ? lowered.indexOf(QLatin1Char('\n'), start) : FirstAtOrAfter(bioStarts, start);
    return end < 0 ? lowered.size() : end;
}

void HistoryLookup::indexCandidate(qsizetype number, const QString& text)
{
    qsizetype run = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !IsSeparator(text.at(at)))
            continue;
        for (qsizetype from = run; from < at; ++from) {
            for (qsizetype length = 1; length <= std::min(at - from, kLongestIndexedName); ++length)
                candidateOf.try_emplace(HashOf(QStringView(text).mid(from, length)), number);
        }
        run = at + 1;
    }
}

void HistoryLookup::indexHashMarks()
{
    for (qsizetype mark = lowered.indexOf(QLatin1Char('#')); mark >= 0;
         mark = lowered.indexOf(QLatin1Char('#'), mark + 1)) {
        for (qsizetype length = 1; length <= kLongestIndexedName; ++length) {
            const qsizetype last = mark + length;
            if (last >= lowered.size() || IsSeparator(lowered.at(last)))
                break;
            hashMarkOf.try_emplace(HashOf(QStringView(lowered).mid(mark + 1, length)), mark);
        }
    }
}

void HistoryLookup::readXml()
{
    QXmlStreamReader reader(mstrHistoryText);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("entry"))
            continue; // the root and its other children: descend
        QStringList sets;
        QString text;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("systems")) {
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("system"))
                        sets << reader.attributes().value(QLatin1String("name")).toString();
                    reader.skipCurrentElement();
                }
            } else if (reader.name() == QLatin1String("text")) {
                text = reader.readElementText();
            } else {
                reader.skipCurrentElement();
            }
        }
        for (const QString& set : std::as_const(sets)) {
            if (!xmlEntryOf.contains(set))
                xmlEntryOf.insert(set, xmlTexts.size()); // the first entry of a set wins
        }
        xmlTexts << text;
    }
}

bool HistoryLookup::candidateHolds(qsizetype number, const QString& setName) const
{
    const qsizetype start = infoStarts[number];
    return QStringView(lowered).mid(start, candidateEnd(number) - start)
        .contains(setName, number == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// The first "#" directly followed by the name, or -1. The index answers only
// when the text there really holds the name; a hash collision falls back.
qsizetype HistoryLookup::hashMarkBefore(const QString& setName) const
{
    const auto found = hashMarkOf.find(HashOf(setName));
    if (found == hashMarkOf.end())
        return -1;
    if (QStringView(lowered).mid(found->second + 1, setName.size()) == setName)
        return found->second;
    return lowered.indexOf(QLatin1Char('#') + setName);
}

QString HistoryLookup::LookUpHistory(const QString& setName) const
{
    if (xml) {
        const auto found = xmlEntryOf.constFind(setName);
        return found == xmlEntryOf.constEnd() ? QString()
                                              : FormatHistoryText(kavra::NormaliseLineEnds(xmlTexts.at(*found)));
    }
    if (!IndexServes(setName))
        return LookUpHistoryBySearch(setName);
    const auto found = candidateOf.find(HashOf(setName));
    if (found == candidateOf.end())
        return {};
    if (!candidateHolds(found->second, setName))
        return LookUpHistoryBySearch(setName);
    const qsizetype mark = hashMarkBefore(setName);
    return entryAt(mark >= 0 ? mark : infoStarts[found->second]);
}

QString HistoryLookup::LookUpHistoryBySearch(const QString& setName) const
{
    if (xml)
        return LookUpHistory(setName);
    if (!lowered.contains(setName, Qt::CaseInsensitive))
        return {};
    const qsizetype mark = lowered.indexOf(QLatin1Char('#') + setName);
    qsizetype info = lowered.indexOf(kInfo);
    if (info < 0)
        return {};
    const qsizetype lineEnd = lowered.indexOf(QLatin1Char('\n'), info);
    QString candidate = lowered.mid(info, lineEnd < 0 ? -1 : lineEnd - info);
    Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
    while (!candidate.contains(setName, sensitivity)) {
        info = lowered.indexOf(kInfo, info + 1);
        if (info < 0)
            return {};
        const qsizetype bio = lowered.indexOf(kBio, info);
        candidate = lowered.mid(info, bio < 0 ? -1 : bio - info);
        sensitivity = Qt::CaseInsensitive;
    }
    return entryAt(mark >= 0 ? mark : info);
}

// The entry text between the "$bio" line and "$end", both found from `start`.
QString HistoryLookup::entryAt(qsizetype start) const
{
    const qsizetype bio = FirstAtOrAfter(bioStarts, start);
    const qsizetype end = FirstAtOrAfter(endStarts, start);
    if (bio < 0 || end < 0)
        return {};
    const qsizetype lineEnd = lowered.indexOf(QLatin1Char('\n'), bio);
    const qsizetype length = end - bio - 6;
    if (lineEnd < 0 || length < 0)
        return {};
    return FormatHistoryText(mstrHistoryText.mid(lineEnd + 1, length));
}

} // namespace sorvane
