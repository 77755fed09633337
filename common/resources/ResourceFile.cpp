#include "resources/ResourceFile.h"

#include "text/TextTokens.h"

namespace kavra {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kOldListingHeader = QStringLiteral("Name:     Description:");
const QString kCreditsHeader = QStringLiteral("[CREDITS]");

// Every search but the credits one anchors the key at a line start and ends it
// with the separator, so a key never matches a longer key it is a prefix of.
QString SearchText(const QString& key, ResourceFormat format)
{
    switch (format) {
    case OldListing:
        return kCrLf + key + QLatin1Char(' ');
    case CommaList:
        return kCrLf + key + QLatin1Char(',');
    case Native:
        return kCrLf + key + kResourceFieldSeparator;
    case Credits:
        break;
    }
    return kResourceFieldSeparator + key;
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
    return CommaList;
}

QString FindResourceLine(const QString& text, const QString& key, ResourceFormat format)
{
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
    const qsizetype end = text.indexOf(kCrLf, start + 2);
    QString line = text.mid(start, end < 0 ? -1 : end - start);
    line.remove(kCrLf);
    return line;
}

QString NextResourceField(QString& line, const QString& separator)
{
    return TakeToken(line, separator);
}

} // namespace kavra
