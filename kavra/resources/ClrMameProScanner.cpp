#include "resources/ClrMameProScanner.h"

#include "text/AnsiText.h"

#include <algorithm>

#include <cstring>

namespace kavra {

namespace {

// What each byte does to a word: tables are quicker than comparisons.
struct ByteTables {
    bool blank[256] = {};
    bool endsWord[256] = {};
    constexpr ByteTables()
    {
        for (const char c : {' ', '\t', '\r', '\n'})
            blank[uchar(c)] = endsWord[uchar(c)] = true;
        endsWord[uchar('(')] = endsWord[uchar(')')] = true;
    }
};
constexpr ByteTables kBytes;

template <qsizetype N>
bool Is(QByteArrayView bytes, const DatField& field, const char (&word)[N])
{
    return field.size == N - 1 && std::memcmp(bytes.data() + field.offset, word, N - 1) == 0;
}

} // namespace

ClrMameProScanner::ClrMameProScanner(QByteArrayView bytes, bool skipByteOrderMark) : m_bytes(bytes)
{
    if (skipByteOrderMark && bytes.startsWith("\xEF\xBB\xBF"))
        m_at = 3;
}

ClrMameProScanner::Kind ClrMameProScanner::next()
{
    const char* data = m_bytes.data();
    const char* last = data + m_bytes.size();
    const char* at = data + m_at;
    while (at < last && kBytes.blank[uchar(*at)])
        ++at;
    if (at >= last) {
        m_at = m_bytes.size();
        return End;
    }
    const char c = *at;
    switch (c) {
    case '(':
    case ')':
        m_at = at + 1 - data;
        return c == '(' ? Open : Close;
    case '"': {
        // Up to the next quote, but not past the line's end.
        const char* start = ++at;
        while (at < last && *at != '"' && *at != '\n' && *at != '\r')
            ++at;
        m_word = {start - data, at - start, DatField::Plain};
        m_at = (at < last && *at == '"' ? at + 1 : at) - data;
        return Word;
    }
    default:
        break;
    }
    // A bare word runs to a blank or bracket; a quote inside it is a char.
    const char* start = at;
    while (at < last && !kBytes.endsWord[uchar(*at)])
        ++at;
    m_word = {start - data, at - start, DatField::Plain};
    m_at = at - data;
    return Word;
}

bool ClrMameProScanner::skipBlock()
{
    for (int depth = 1; depth > 0;) {
        const Kind kind = next();
        if (kind == End)
            return false;
        depth += kind == Open ? 1 : kind == Close ? -1 : 0;
    }
    return true;
}

bool ClrMameProScanner::readRom(ScannedRom& rom)
{
    bool name = false;
    bool crc = false;
    for (;;) {
        Kind kind = next();
        if (kind == End || kind == Close)
            return kind == Close;
        if (kind == Open) {
            if (!skipBlock())
                return false;
            continue;
        }
        const DatField key = m_word;
        kind = next();
        if (kind == End || kind == Close)
            return kind == Close;
        if (kind == Open) {
            if (!skipBlock())
                return false;
            continue;
        }
        if (!name && Is(m_bytes, key, "name")) {
            rom.name = m_word;
            name = true;
        } else if (!crc && Is(m_bytes, key, "crc")) {
            rom.crc = m_word;
            crc = true;
        } else if (Is(m_bytes, key, "merge")) {
            rom.merged = m_word.size > 0;
        }
    }
}

bool ClrMameProScanner::readGame(ScannedGame& game)
{
    // libretro's DATs give the year and maker as releaseyear and developer.
    enum { Name, Description, Year, Manufacturer, ReleaseYear, Developer, Fields };
    bool taken[Fields] = {};
    DatField releaseYear;
    DatField developer;
    DatField* fields[Fields] = {&game.name, &game.description, &game.year, &game.manufacturer, &releaseYear, &developer};
    const auto finish = [&] {
        if (!taken[Year])
            game.year = releaseYear;
        if (!taken[Manufacturer])
            game.manufacturer = developer;
    };
    for (;;) {
        Kind kind = next();
        if (kind == End || kind == Close) {
            finish();
            return kind == Close;
        }
        if (kind == Open) {
            if (!skipBlock())
                return false;
            continue;
        }
        const DatField key = m_word;
        kind = next();
        if (kind == End || kind == Close) {
            finish();
            return kind == Close;
        }
        if (kind == Open) {
            const bool ended = Is(m_bytes, key, "rom") ? readRom(game.roms.emplace_back()) : skipBlock();
            if (!ended)
                return false;
            continue;
        }
        const int field = Is(m_bytes, key, "name")      ? Name
            : Is(m_bytes, key, "description")                 ? Description
            : Is(m_bytes, key, "year")                        ? Year
            : Is(m_bytes, key, "manufacturer")                ? Manufacturer
            : Is(m_bytes, key, "releaseyear")                 ? ReleaseYear
            : Is(m_bytes, key, "developer")                   ? Developer
                                                              : -1;
        if (field >= 0 && !taken[field]) {
            *fields[field] = m_word;
            taken[field] = true;
        }
    }
}

DatDamage ClrMameProScanner::Scan(const std::function<void(const ScannedGame&)>& take)
{
    if (LooksLikeUtf16(m_bytes.first(std::min<qsizetype>(m_bytes.size(), 8))))
        return {0, Utf16Refusal()};
    if (const qsizetype nul = m_bytes.indexOf('\0'); nul >= 0)
        return {nul, QStringLiteral("a NUL byte: this is no text file")};
    bool afterWord = false;
    DatField blockName;
    ScannedGame game;
    for (Kind kind = next(); kind != End; kind = next()) {
        if (kind == Close)
            return {m_at - 1, QStringLiteral("a \")\" that closes no block")};
        if (kind == Open) {
            const qsizetype start = afterWord ? blockName.offset : m_at - 1;
            bool ended = false;
            if (afterWord && (Is(m_bytes, blockName, "game") || Is(m_bytes, blockName, "machine")
                              || Is(m_bytes, blockName, "resource"))) {
                game = ScannedGame();
                ended = readGame(game);
                if (ended)
                    take(game);
            } else {
                ended = skipBlock();
            }
            if (!ended)
                return {start, QStringLiteral("the file ends inside the block that starts here")};
        }
        afterWord = kind == Word;
        if (afterWord)
            blockName = m_word;
    }
    return {};
}

} // namespace kavra
