#include "resources/DatReader.h"

#include "resources/SafeXmlReader.h"
#include "text/AnsiText.h"

#include <QBuffer>

namespace kavra {

namespace {

bool IsGameElement(QStringView name)
{
    return name == QLatin1String("game") || name == QLatin1String("machine");
}

// A field keeps the first value the entry gives it.
void TakeFirst(QString& field, bool& taken, QString value)
{
    if (!taken)
        field = std::move(value);
    taken = true;
}

DatGame ReadXmlGame(SafeXmlReader& xml)
{
    DatGame game;
    game.name = xml.attribute(u"name");
    bool description = false;
    bool year = false;
    bool manufacturer = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("description")) {
            TakeFirst(game.description, description, xml.readElementText());
        } else if (name == QLatin1String("year")) {
            TakeFirst(game.year, year, xml.readElementText());
        } else if (name == QLatin1String("manufacturer")) {
            TakeFirst(game.manufacturer, manufacturer, xml.readElementText());
        } else {
            if (name == QLatin1String("rom"))
                game.roms.append({xml.attribute(u"name"), xml.attribute(u"crc")});
            xml.skipCurrentElement();
        }
    }
    return game;
}

DatReadResult ReadXml(const QByteArray& bytes, const std::function<void(DatGame&&)>& take)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SafeXmlReader xml(buffer);
    while (xml.readNext() != SafeXmlReader::Invalid) {
        if (xml.tokenType() != SafeXmlReader::StartElement || xml.depth() != 2 || !IsGameElement(xml.name()))
            continue;
        DatGame game = ReadXmlGame(xml);
        if (xml.hasError())
            break;
        take(std::move(game));
    }
    if (xml.hasError())
        return {false, xml.lineNumber(), xml.errorString()};
    return {true, 0, {}};
}

// The tokens of a clrmamepro file: "(", ")" and words, a word being quoted
// ("..." up to the next quote or the line's end) or bare (up to a blank,
// line break or bracket).
class ClrMameProTokens {
public:
    enum Kind { End, Open, Close, Word };

    explicit ClrMameProTokens(QString text) : m_text(std::move(text)) {}

    Kind next()
    {
        const qsizetype size = m_text.size();
        while (m_at < size && IsBlank(m_text[m_at]))
            ++m_at;
        if (m_at >= size)
            return End;
        const QChar c = m_text[m_at];
        if (c == u'(' || c == u')') {
            ++m_at;
            return c == u'(' ? Open : Close;
        }
        if (c == u'"') {
            const qsizetype start = ++m_at;
            while (m_at < size && m_text[m_at] != u'"' && m_text[m_at] != u'\r' && m_text[m_at] != u'\n')
                ++m_at;
            m_word = QStringView(m_text).sliced(start, m_at - start);
            if (m_at < size && m_text[m_at] == u'"')
                ++m_at;
            return Word;
        }
        const qsizetype start = m_at;
        while (m_at < size && !IsBlank(m_text[m_at]) && m_text[m_at] != u'(' && m_text[m_at] != u')')
            ++m_at;
        m_word = QStringView(m_text).sliced(start, m_at - start);
        return Word;
    }
    QString word() const { return m_word.toString(); }
    QStringView wordView() const { return m_word; }

    // Skips to the end of the block just opened.
    void skipBlock()
    {
        for (int depth = 1; depth > 0;) {
            const Kind kind = next();
            if (kind == End)
                return;
            depth += kind == Open ? 1 : kind == Close ? -1 : 0;
        }
    }

private:
    static bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

    QString m_text;
    qsizetype m_at = 0;
    QStringView m_word;
};

DatRom ReadClrMameProRom(ClrMameProTokens& tokens)
{
    DatRom rom;
    bool name = false;
    bool crc = false;
    for (;;) {
        ClrMameProTokens::Kind kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return rom;
        if (kind == ClrMameProTokens::Open) {
            tokens.skipBlock();
            continue;
        }
        const QString key = tokens.word();
        kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return rom;
        if (kind == ClrMameProTokens::Open) {
            tokens.skipBlock();
            continue;
        }
        if (key == QLatin1String("name"))
            TakeFirst(rom.name, name, tokens.word());
        else if (key == QLatin1String("crc"))
            TakeFirst(rom.crc, crc, tokens.word());
    }
}

DatGame ReadClrMameProGame(ClrMameProTokens& tokens)
{
    DatGame game;
    bool taken[4] = {};
    QString* fields[4] = {&game.name, &game.description, &game.year, &game.manufacturer};
    static const QLatin1String keys[4] = {QLatin1String("name"), QLatin1String("description"),
                                          QLatin1String("year"), QLatin1String("manufacturer")};
    for (;;) {
        ClrMameProTokens::Kind kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return game;
        if (kind == ClrMameProTokens::Open) {
            tokens.skipBlock();
            continue;
        }
        const QString key = tokens.word();
        kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return game;
        if (kind == ClrMameProTokens::Open) {
            if (key == QLatin1String("rom"))
                game.roms.append(ReadClrMameProRom(tokens));
            else
                tokens.skipBlock();
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            if (key == keys[i])
                TakeFirst(*fields[i], taken[i], tokens.word());
        }
    }
}

DatReadResult ReadClrMamePro(const QByteArray& bytes, const std::function<void(DatGame&&)>& take)
{
    ClrMameProTokens tokens(DecodeAnsi(bytes));
    bool afterBlockName = false;
    QString blockName;
    for (ClrMameProTokens::Kind kind = tokens.next(); kind != ClrMameProTokens::End; kind = tokens.next()) {
        if (kind == ClrMameProTokens::Open && afterBlockName) {
            if (blockName == QLatin1String("game") || blockName == QLatin1String("machine")
                || blockName == QLatin1String("resource"))
                take(ReadClrMameProGame(tokens));
            else
                tokens.skipBlock();
        }
        afterBlockName = kind == ClrMameProTokens::Word;
        if (afterBlockName)
            blockName = tokens.word();
    }
    return {true, 0, {}};
}

} // namespace

DatReadResult ReadDatGames(const QByteArray& bytes, ResourceFormat format, const std::function<void(DatGame&&)>& take)
{
    if (format == XmlDat)
        return ReadXml(bytes, take);
    if (format == ClrMameProDat)
        return ReadClrMamePro(bytes, take);
    return {false, 1, QStringLiteral("not a DAT file")};
}

} // namespace kavra
