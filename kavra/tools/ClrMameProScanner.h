#pragma once

#include "tools/DatField.h"

#include <QByteArrayView>

#include <functional>

namespace kavra {

// Finds the games of a clrmamepro DAT in its bytes: the game, machine and
// resource blocks, their first name, description, year and manufacturer, and
// the first name and CRC of each "rom" block. Words are quoted ("..." up to
// the next quote or the line's end) or bare (up to a blank, line break or
// bracket); a block without an end runs to the end of the file.
class ClrMameProScanner {
public:
    // `skipByteOrderMark`: the file is read as UTF-8, whose mark is no text.
    ClrMameProScanner(QByteArrayView bytes, bool skipByteOrderMark);

    void Scan(const std::function<void(const ScannedGame&)>& take);

private:
    enum Kind { End, Open, Close, Word };
    Kind next();
    void skipBlock();
    void readRom(ScannedRom& rom);
    void readGame(ScannedGame& game);

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    DatField m_word;
};

} // namespace kavra
