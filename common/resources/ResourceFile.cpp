#include "resources/ResourceFile.h"

#include "text/TextTokens.h"

namespace kavra {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kOldListingHeader = QStringLiteral("Name:     Description:");
const QString kCreditsHeader = QStringLiteral("[CREDITS]");

// Every search but the credits one anchors the key at a line start and ends it
// with the separator, so a key never matches a longer key it is a prefix of.
QString SearchText(QStringView key, ResourceFormat format)
{
    QString search;
    search.reserve(key.size() + 3);
    if (format == Credits)
        return search.append(kResourceFieldSeparator).append(key);
    search.append(kCrLf).append(key);
    switch (format) {
    case OldListing:
        return search.append(QLatin1Char(' '));
    case CommaList:
        return search.append(QLatin1Char(','));
    case Native:
    case Credits:
    case XmlDat:
    case ClrMameProDat:
        break;
    }
    return search.append(kResourceFieldSeparator);
}

// An XML file, from its declaration, document type or the datafile root.
bool IsXmlDatLine(QStringView line)
{
    for (const char* opening : {"<?xml", "<!DOCTYPE", "<datafile"}) {
        if (line.startsWith(QLatin1String(opening)))
            return true;
    }
    return false;
}

// The header block of a clrmamepro DAT, or a first game block alone on its
// line; a comma list's header such as "game (short),Name" stays a comma list.
bool IsClrMameProLine(QStringView line)
{
    qsizetype word = 0;
    while (word < line.size() && line[word].isLetter())
        ++word;
    const QStringView name = line.first(word);
    const QStringView rest = line.sliced(word).trimmed();
    if (!rest.startsWith(u'('))
        return false;
    if (name == QLatin1String("clrmamepro"))
        return true;
    const bool block = name == QLatin1String("game") || name == QLatin1String("machine")
        || name == QLatin1String("resource");
    return block && rest.size() == 1;
}

} // namespace

ResourceFormat ClassifyResourceFile(const QString& firstLine)
{
    if (firstLine == kOldListingHeader)
        return OldListing;
    if (firstLine.startsWith(kCreditsHeader))
        return Credits;
    if (firstLine.startsWith(kNativeResourceHeader))
        return Native;
    const QStringView line = QStringView(firstLine).trimmed();
    if (IsXmlDatLine(line))
        return XmlDat;
    if (IsClrMameProLine(line))
        return ClrMameProDat;
    return CommaList;
}

QStringView FindResourceLine(QStringView text, QStringView key, ResourceFormat format)
{
    if (IsDatFormat(format))
        return {};
    qsizetype start = text.indexOf(SearchText(key, format), 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    if (format == Credits) {
        // The key may stand in any field, so go back to the start of its line;
        // the first line is never an entry.
        start = text.lastIndexOf(kCrLf, start);
        if (start < 0)
            return {};
    }
    // `start` is the CR LF before the line and `end` the first one after it, so
    // the line holds no other CR LF.
    const qsizetype end = text.indexOf(kCrLf, start + 2);
    return text.mid(start + 2, end < 0 ? -1 : end - start - 2);
}

QString NextResourceField(QString& line, const QString& separator)
{
    return TakeToken(line, separator);
}

} // namespace kavra
