#include "GeneratedDats.h"

#include "files/FileCrc.h"

#include <zlib.h>

namespace kavra::test {

namespace {

const QStringList kWords{
    QStringLiteral("pac"),    QStringLiteral("pacman"), QStringLiteral("PacMan"), QStringLiteral("Tetris (World)"),
    QStringLiteral("été"),    QStringLiteral("ÉTÉ"),    QStringLiteral("Straße"), QStringLiteral("ΣΟΦΙΑ"),
    QStringLiteral("σοφια"),  QStringLiteral("\u212Aelvin"), QStringLiteral("kelvin"), QStringLiteral("Tom & Jerry"),
    QStringLiteral("a<b>c"),  QStringLiteral("it's"),   QStringLiteral("dig dug"), QStringLiteral("1942"),
    QStringLiteral("x"),      QStringLiteral("X"),      QStringLiteral("©"),       QStringLiteral("\U00010400bc"),
};
const QStringList kExtensions{QStringLiteral(".bin"), QStringLiteral(".gb"), QStringLiteral(""),
                              QStringLiteral(".ROM"), QStringLiteral(".a.b")};

QString Pick(QRandomGenerator& rng, const QStringList& from)
{
    return from[int(rng.bounded(from.size()))];
}

QStringList Latin1Words()
{
    QStringList words;
    for (const QString& word : kWords) {
        if (std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() <= 0xFF; }))
            words << word;
    }
    return words;
}

QString RandomCase(QRandomGenerator& rng, QString text)
{
    for (QChar& c : text)
        c = rng.bounded(2) ? c.toUpper() : c.toLower();
    return text;
}

QString Words(QRandomGenerator& rng, int most, const QStringList& pool = kWords)
{
    QStringList words;
    const int count = int(rng.bounded(1, most + 1));
    for (int i = 0; i < count; ++i)
        words << Pick(rng, pool);
    return words.join(u' ');
}

// The CRC's spelling in a DAT: letter case, leading zeros, "0x".
QString CrcSpelling(QRandomGenerator& rng, quint32 crc, bool clrMamePro)
{
    QString text = QString::number(crc, 16);
    if (rng.bounded(2))
        text = text.rightJustified(8, u'0');
    text = rng.bounded(2) ? text.toUpper() : text;
    if (clrMamePro && rng.bounded(4) == 0)
        text.prepend(QStringLiteral("0x"));
    return text;
}

QByteArray XmlEscaped(QRandomGenerator& rng, const QString& text, bool attribute)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>' && rng.bounded(2))
            out += QStringLiteral("&gt;");
        else if (c == u'"' && attribute)
            out += QStringLiteral("&quot;");
        else if (c == u'\'' && rng.bounded(2))
            out += QStringLiteral("&apos;");
        else if (c.unicode() < 0x80 && c.isLetter() && rng.bounded(12) == 0)
            out += rng.bounded(2) ? QStringLiteral("&#%1;").arg(c.unicode()) : QStringLiteral("&#x%1;").arg(c.unicode(), 0, 16);
        else
            out += c;
    }
    return out.toUtf8();
}

QByteArray XmlAttribute(QRandomGenerator& rng, const char* name, const QString& value)
{
    const char quote = rng.bounded(3) ? '"' : '\'';
    QByteArray escaped = XmlEscaped(rng, value, true);
    if (quote == '\'')
        escaped.replace('\'', "&apos;");
    const QByteArray spaces = rng.bounded(4) ? " " : "\n\t ";
    return spaces + name + (rng.bounded(5) ? "=" : " = ") + quote + escaped + quote;
}

QByteArray XmlTextElement(QRandomGenerator& rng, const char* name, const QString& value)
{
    QByteArray content;
    switch (rng.bounded(6)) {
    case 0:
        content = "<![CDATA[" + value.toUtf8() + "]]>";
        break;
    case 1: {
        const qsizetype cut = value.size() / 2;
        content = XmlEscaped(rng, value.left(cut), false) + "<!-- split -->" + XmlEscaped(rng, value.mid(cut), false);
        break;
    }
    case 2:
        content = XmlEscaped(rng, value, false) + (rng.bounded(2) ? "\r\n  more" : " &#10;more");
        break;
    default:
        content = XmlEscaped(rng, value, false);
    }
    if (content.isEmpty() && rng.bounded(2))
        return QByteArray("<") + name + "/>";
    return QByteArray("<") + name + ">" + content + "</" + name + ">";
}

QByteArray Quoted(QRandomGenerator& rng, const QString& value)
{
    // Bare words hold no blank, bracket or quote.
    const bool bare = !value.isEmpty() && rng.bounded(2)
        && std::none_of(value.begin(), value.end(), [](QChar c) {
               return c == u' ' || c == u'(' || c == u')' || c == u'"' || c == u'\t';
           });
    return bare ? value.toUtf8() : '"' + value.toUtf8() + '"';
}

} // namespace

QList<GeneratedGame> GeneratedDatGames(QRandomGenerator& rng, int count, const QList<quint32>& extraCrcs,
                                       bool latin1Only)
{
    const QStringList pool = latin1Only ? Latin1Words() : kWords;
    QList<GeneratedGame> games;
    QList<GeneratedRom> earlierRoms;
    qsizetype extra = 0;
    for (int i = 0; i < count; ++i) {
        GeneratedGame game;
        // Random letter case may leave Latin-1: ÿ's capital is not in it.
        game.setName = rng.bounded(4) ? Pick(rng, pool) : QStringLiteral("set%1").arg(i);
        game.description = rng.bounded(6) ? Words(rng, 3, pool) : QString();
        game.year = rng.bounded(3) ? QString::number(1975 + rng.bounded(30)) : QString();
        game.maker = rng.bounded(3) ? Words(rng, 2, pool) : QString();
        const int roms = int(rng.bounded(0, 4));
        for (int r = 0; r < roms; ++r) {
            GeneratedRom rom;
            if (!earlierRoms.isEmpty() && rng.bounded(6) == 0) {
                rom = earlierRoms[int(rng.bounded(earlierRoms.size()))]; // shared with an earlier game
            } else {
                const QString folder = rng.bounded(5) ? QString() : (rng.bounded(2) ? QStringLiteral("sub/") : QStringLiteral("sub\\"));
                rom.name = folder + Pick(rng, pool) + Pick(rng, kExtensions);
                rom.crc = extra < extraCrcs.size() ? extraCrcs[extra++]
                                                   : (rng.bounded(3) ? rng.generate() : rng.bounded(0x1000u));
                rom.hasCrc = rng.bounded(8) != 0;
            }
            earlierRoms.append(rom);
            game.roms.append(rom);
        }
        games.append(game);
    }
    return games;
}

QByteArray WrittenXmlDat(QRandomGenerator& rng, const QList<GeneratedGame>& games)
{
    const QByteArray lineEnd = rng.bounded(2) ? "\r\n" : "\n";
    QByteArray out = "<?xml version=\"1.0\"?>" + lineEnd;
    if (rng.bounded(2))
        out += "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
               "\"http://www.logiqx.com/Dats/datafile.dtd\">" + lineEnd;
    out += "<datafile>" + lineEnd + "\t<header><name>Generated</name><description>Not a game</description></header>" + lineEnd;
    for (const GeneratedGame& game : games) {
        if (rng.bounded(10) == 0)
            out += "\t<!-- <game name=\"commented\"> -->" + lineEnd;
        const char* element = rng.bounded(4) ? "game" : "machine";
        out += QByteArray("\t<") + element + XmlAttribute(rng, "name", game.setName);
        if (rng.bounded(3) == 0)
            out += XmlAttribute(rng, "sourcefile", QStringLiteral("d_x.cpp > y"));
        if (game.description.isEmpty() && game.year.isEmpty() && game.maker.isEmpty() && game.roms.isEmpty()
            && rng.bounded(2)) {
            out += "/>" + lineEnd;
            continue;
        }
        out += ">" + lineEnd;
        if (!game.description.isEmpty() || rng.bounded(2))
            out += "\t\t" + XmlTextElement(rng, "description", game.description) + lineEnd;
        if (rng.bounded(10) == 0)
            out += "\t\t<description>A second description</description>" + lineEnd;
        if (!game.year.isEmpty())
            out += "\t\t" + XmlTextElement(rng, "year", game.year) + lineEnd;
        if (!game.maker.isEmpty())
            out += "\t\t" + XmlTextElement(rng, "manufacturer", game.maker) + lineEnd;
        for (const GeneratedRom& rom : game.roms) {
            QByteArray attributes[3] = {XmlAttribute(rng, "name", rom.name),
                                        XmlAttribute(rng, "size", QStringLiteral("1024")),
                                        rom.hasCrc ? XmlAttribute(rng, "crc", CrcSpelling(rng, rom.crc, false)) : QByteArray()};
            if (rng.bounded(2))
                std::swap(attributes[0], attributes[2]);
            out += "\t\t<rom" + attributes[0] + attributes[1] + attributes[2] + (rng.bounded(2) ? "/>" : "></rom>") + lineEnd;
        }
        if (rng.bounded(3) == 0)
            out += "\t\t<video type=\"raster\" note='a > b'/><driver status=\"good\"><rom name=\"inner\" crc=\"1\"/></driver>" + lineEnd;
        out += QByteArray("\t</") + element + ">" + lineEnd;
    }
    out += "</datafile>" + lineEnd;
    return out;
}

QByteArray WrittenClrMameProDat(QRandomGenerator& rng, const QList<GeneratedGame>& games)
{
    const QByteArray lineEnd = rng.bounded(2) ? "\r\n" : "\n";
    QByteArray out = "clrmamepro (" + lineEnd + "\tname \"Generated\"" + lineEnd + "\tdescription \"Not a game\"" + lineEnd + ")" + lineEnd;
    for (const GeneratedGame& game : games) {
        out += lineEnd + (rng.bounded(8) ? "game (" : (rng.bounded(2) ? "machine (" : "resource (")) + lineEnd;
        out += "\tname " + Quoted(rng, game.setName) + lineEnd;
        if (!game.description.isEmpty() || rng.bounded(2))
            out += "\tdescription " + Quoted(rng, game.description) + lineEnd;
        if (rng.bounded(10) == 0)
            out += "\tdescription \"A second description\"" + lineEnd;
        if (!game.year.isEmpty() || rng.bounded(4) == 0)
            out += "\tyear " + Quoted(rng, game.year) + lineEnd;
        if (!game.maker.isEmpty())
            out += "\tmanufacturer " + Quoted(rng, game.maker) + lineEnd;
        if (rng.bounded(4) == 0)
            out += "\tsample ( name x )" + lineEnd + "\tregion \"USA\"" + lineEnd;
        for (const GeneratedRom& rom : game.roms) {
            out += "\trom ( name " + Quoted(rng, rom.name) + " size 1024";
            if (rom.hasCrc)
                out += " crc " + CrcSpelling(rng, rom.crc, true).toUtf8();
            out += " md5 0123456789ABCDEF0123456789ABCDEF )" + lineEnd;
        }
        if (rng.bounded(4) == 0)
            out += "\tdisk ( name \"disk\" sha1 0 )" + lineEnd;
        out += ")" + lineEnd;
    }
    return out;
}

QStringList GeneratedDatKeys(QRandomGenerator& rng, const QList<GeneratedGame>& games)
{
    QStringList keys{QString(), QStringLiteral("nothing"), QStringLiteral("0"), QStringLiteral("sub")};
    for (const GeneratedGame& game : games) {
        keys << RandomCase(rng, game.setName) << game.setName.left(2);
        for (const GeneratedRom& rom : game.roms) {
            QString name = rom.name.section(u'/', -1).section(u'\\', -1);
            const qsizetype dot = name.lastIndexOf(u'.');
            keys << RandomCase(rng, dot > 0 ? name.left(dot) : name) << rom.name;
            const QString crc = CrcText(rom.crc);
            keys << RandomCase(rng, crc) << u'0' + crc << QStringLiteral("0x") + crc;
        }
    }
    keys << Words(rng, 2) << RandomCase(rng, Pick(rng, kWords));
    return keys;
}

QByteArray BytesWithCrc(quint32 crc, const QByteArray& start)
{
    // CRC-32 over four more bytes is a bijection of the register: run it
    // backwards from the register that gives `crc`.
    const z_crc_t* table = get_crc_table();
    quint32 reg = crc ^ 0xFFFFFFFFu;
    for (int step = 0; step < 4; ++step) {
        int index = 0;
        while ((table[index] >> 24) != (reg >> 24))
            ++index;
        reg = ((reg ^ quint32(table[index])) << 8) | quint32(index);
    }
    const quint32 before = quint32(::crc32(0, reinterpret_cast<const Bytef*>(start.constData()), uInt(start.size()))) ^ 0xFFFFFFFFu;
    const quint32 appended = reg ^ before;
    QByteArray bytes = start;
    for (int i = 0; i < 4; ++i)
        bytes += char((appended >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace kavra::test
