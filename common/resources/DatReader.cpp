#include "resources/DatReader.h"

#include "resources/SafeXmlReader.h"
#include "text/AnsiText.h"

#include <QBuffer>

#include <algorithm>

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
                game.roms.append({xml.attribute(u"name"), xml.attribute(u"crc"), !xml.attribute(u"merge").isEmpty()});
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
    // Where the last token starts, and the line a place of the text is on.
    qsizetype wordStart() const { return m_word.data() - m_text.constData(); }
    qsizetype position() const { return m_at; }
    qint64 lineAt(qsizetype at) const { return QStringView(m_text).first(at).count(u'\n') + 1; }

    // Skips to the end of the block just opened; false when the file ends first.
    bool skipBlock()
    {
        for (int depth = 1; depth > 0;) {
            const Kind kind = next();
            if (kind == End)
                return false;
            depth += kind == Open ? 1 : kind == Close ? -1 : 0;
        }
        return true;
    }

private:
    static bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

    QString m_text;
    qsizetype m_at = 0;
    QStringView m_word;
};

// Reads a rom block to its end; false when the file ends inside it.
bool ReadClrMameProRom(ClrMameProTokens& tokens, DatRom& rom)
{
    bool name = false;
    bool crc = false;
    for (;;) {
        ClrMameProTokens::Kind kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return kind == ClrMameProTokens::Close;
        if (kind == ClrMameProTokens::Open) {
            if (!tokens.skipBlock())
                return false;
            continue;
        }
        const QString key = tokens.word();
        kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return kind == ClrMameProTokens::Close;
        if (kind == ClrMameProTokens::Open) {
            if (!tokens.skipBlock())
                return false;
            continue;
        }
        if (key == QLatin1String("name"))
            TakeFirst(rom.name, name, tokens.word());
        else if (key == QLatin1String("crc"))
            TakeFirst(rom.crc, crc, tokens.word());
        else if (key == QLatin1String("merge"))
            rom.merged = !tokens.wordView().isEmpty();
    }
}

// Reads a game block to its end; false when the file ends inside it.
bool ReadClrMameProGame(ClrMameProTokens& tokens, DatGame& game)
{
    // libretro's DATs give the year and maker as releaseyear and developer.
    QString releaseYear;
    QString developer;
    bool taken[6] = {};
    QString* fields[6] = {&game.name, &game.description, &game.year, &game.manufacturer, &releaseYear, &developer};
    static const QLatin1String keys[6] = {QLatin1String("name"),         QLatin1String("description"),
                                          QLatin1String("year"),         QLatin1String("manufacturer"),
                                          QLatin1String("releaseyear"), QLatin1String("developer")};
    const auto finish = [&](bool ended) {
        if (!taken[2])
            game.year = releaseYear;
        if (!taken[3])
            game.manufacturer = developer;
        return ended;
    };
    for (;;) {
        ClrMameProTokens::Kind kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return finish(kind == ClrMameProTokens::Close);
        if (kind == ClrMameProTokens::Open) {
            if (!tokens.skipBlock())
                return false;
            continue;
        }
        const QString key = tokens.word();
        kind = tokens.next();
        if (kind == ClrMameProTokens::End || kind == ClrMameProTokens::Close)
            return finish(kind == ClrMameProTokens::Close);
        if (kind == ClrMameProTokens::Open) {
            const bool ended = key == QLatin1String("rom") ? ReadClrMameProRom(tokens, game.roms.emplace_back())
                                                           : tokens.skipBlock();
            if (!ended)
                return false;
            continue;
        }
        for (int i = 0; i < 6; ++i) {
            if (key == keys[i])
                TakeFirst(*fields[i], taken[i], tokens.word());
        }
    }
}

DatReadResult ReadClrMamePro(const QByteArray& bytes, const std::function<void(DatGame&&)>& take)
{
    if (LooksLikeUtf16(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 8))))
        return {false, 1, Utf16Refusal()};
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return {false, QByteArrayView(bytes).first(nul).count('\n') + 1,
                QStringLiteral("a NUL byte: this is no text file")};
    ClrMameProTokens tokens(DecodeAnsi(bytes));
    bool afterBlockName = false;
    QString blockName;
    qsizetype blockStart = 0;
    for (ClrMameProTokens::Kind kind = tokens.next(); kind != ClrMameProTokens::End; kind = tokens.next()) {
        if (kind == ClrMameProTokens::Close)
            return {false, tokens.lineAt(tokens.position() - 1), QStringLiteral("a \")\" that closes no block")};
        if (kind == ClrMameProTokens::Open) {
            const qsizetype start = afterBlockName ? blockStart : tokens.position() - 1;
            bool ended = false;
            if (afterBlockName && (blockName == QLatin1String("game") || blockName == QLatin1String("machine")
                                   || blockName == QLatin1String("resource"))) {
                DatGame game;
                ended = ReadClrMameProGame(tokens, game);
                if (ended)
                    take(std::move(game));
            } else {
                ended = tokens.skipBlock();
            }
            if (!ended)
                return {false, tokens.lineAt(start), QStringLiteral("the file ends inside the block that starts here")};
        }
        afterBlockName = kind == ClrMameProTokens::Word;
        if (afterBlockName) {
            blockName = tokens.word();
            blockStart = tokens.wordStart();
        }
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
