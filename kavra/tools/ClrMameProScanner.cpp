#include "tools/ClrMameProScanner.h"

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

void ClrMameProScanner::skipBlock()
{
    for (int depth = 1; depth > 0;) {
        const Kind kind = next();
        if (kind == End)
            return;
        depth += kind == Open ? 1 : kind == Close ? -1 : 0;
    }
}

void ClrMameProScanner::readRom(ScannedRom& rom)
{
    bool name = false;
    bool crc = false;
    for (;;) {
        Kind kind = next();
        if (kind == End || kind == Close)
            return;
        if (kind == Open) {
            skipBlock();
            continue;
        }
        const DatField key = m_word;
        kind = next();
        if (kind == End || kind == Close)
            return;
        if (kind == Open) {
            skipBlock();
            continue;
        }
        if (!name && Is(m_bytes, key, "name")) {
            rom.name = m_word;
            name = true;
        } else if (!crc && Is(m_bytes, key, "crc")) {
            rom.crc = m_word;
            crc = true;
        }
    }
}

void ClrMameProScanner::readGame(ScannedGame& game)
{
    bool taken[4] = {};
    DatField* fields[4] = {&game.name, &game.description, &game.year, &game.manufacturer};
    for (;;) {
        Kind kind = next();
        if (kind == End || kind == Close)
            return;
        if (kind == Open) {
            skipBlock();
            continue;
        }
        const DatField key = m_word;
        kind = next();
        if (kind == End || kind == Close)
            return;
        if (kind == Open) {
            if (Is(m_bytes, key, "rom"))
                readRom(game.roms.emplace_back());
            else
                skipBlock();
            continue;
        }
        const int field = Is(m_bytes, key, "name")      ? 0
            : Is(m_bytes, key, "description")                 ? 1
            : Is(m_bytes, key, "year")                        ? 2
            : Is(m_bytes, key, "manufacturer")                ? 3
                                                              : -1;
        if (field >= 0 && !taken[field]) {
            *fields[field] = m_word;
            taken[field] = true;
        }
    }
}

void ClrMameProScanner::Scan(const std::function<void(const ScannedGame&)>& take)
{
    bool afterWord = false;
    DatField blockName;
    ScannedGame game;
    for (Kind kind = next(); kind != End; kind = next()) {
        if (kind == Open && afterWord) {
            if (Is(m_bytes, blockName, "game") || Is(m_bytes, blockName, "machine")
                || Is(m_bytes, blockName, "resource")) {
                game = ScannedGame();
                readGame(game);
                take(game);
            } else {
                skipBlock();
            }
        }
        afterWord = kind == Word;
        if (afterWord)
            blockName = m_word;
    }
}

} // namespace kavra
