#include "resources/DatGame.h"

#include "files/FileCrc.h"

#include <algorithm>

namespace kavra {

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

QString DatCrcKey(QStringView crc)
{
    if (crc.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        crc = crc.sliced(2);
    // A CRC-32 has eight digits at most; zeros before them add none.
    while (crc.size() > 1 && crc.front() == u'0')
        crc = crc.sliced(1);
    if (crc.isEmpty() || crc.size() > 8)
        return {};
    uint value = 0;
    for (const QChar c : crc) {
        const int digit = HexDigit(c.unicode());
        if (digit < 0)
            return {};
        value = value * 16 + uint(digit);
    }
    return CrcText(value);
}

QStringView DatRomNameKey(QStringView romName)
{
    // ROMs inside folders of a set are written with either separator.
    const auto separator = std::find_if(romName.rbegin(), romName.rend(),
                                        [](QChar c) { return c == u'/' || c == u'\\'; });
    const QStringView name(separator.base(), romName.end());
    // A "." in first place starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.first(dot) : name;
}

QString DatFieldText(QStringView text)
{
    QString cleaned = text.trimmed().toString();
    for (QChar& c : cleaned) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return cleaned.trimmed();
}

namespace {

// ". " closing a sentence: after a word of several small letters (not "Dr."
// or "Vol."), before a capital.
bool HoldsSentenceEnd(QStringView text)
{
    for (qsizetype at = text.indexOf(QLatin1String(". ")); at > 0; at = text.indexOf(QLatin1String(". "), at + 1)) {
        qsizetype start = at;
        while (start > 0 && text[start - 1].isLower())
            --start;
        if (at - start >= 5 && at + 2 < text.size() && text[at + 2].isUpper())
            return true;
    }
    return false;
}

} // namespace

bool IsSentence(QStringView description)
{
    // Titles may end in "!" or "?" and hold "Dr." or "Vol. 2", but none is
    // a run of words closed by a full stop, and fewer still hold two sentences.
    description = description.trimmed();
    const qsizetype words = description.count(u' ') + 1;
    const bool closed = description.endsWith(u'.') && !description.endsWith(QLatin1String(".."));
    return (closed && words >= 6) || (words >= 12 && HoldsSentenceEnd(description));
}

DatDetails DetailsOf(const DatGame& game)
{
    DatDetails details;
    if (!IsSentence(game.description))
        details.name = DatFieldText(game.description);
    if (details.name.isEmpty())
        details.name = DatFieldText(game.name);
    details.year = DatFieldText(game.year);
    details.manufacturer = DatFieldText(game.manufacturer);
    return details;
}

} // namespace kavra
