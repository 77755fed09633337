#pragma once

#include "resources/DatField.h"

#include <QByteArrayView>

#include <functional>

namespace kavra {

// Finds the games of a clrmamepro DAT in its bytes: the game, machine and
// resource blocks, their first name, description, year (or libretro's
// releaseyear) and manufacturer (or developer), and the first name, CRC and
// merge mark of each "rom" block. Words are quoted ("..." up to the next
// quote or the line's end) or bare (up to a blank, line break or bracket).
// A block the file ends inside, a ")" that closes none, NUL bytes and UTF-16
// text are damage, which ends the scan.
class ClrMameProScanner {
public:
    // `skipByteOrderMark`: the file is read as UTF-8, whose mark is no text.
    ClrMameProScanner(QByteArrayView bytes, bool skipByteOrderMark);

    // Hands each game to `take` in file order; on damage returns where it is
    // and why (games before it were handed on).
    DatDamage Scan(const std::function<void(const ScannedGame&)>& take);

private:
    enum Kind { End, Open, Close, Word };
    Kind next();
    // False when the file ends inside the block.
    bool skipBlock();
    bool readRom(ScannedRom& rom);
    bool readGame(ScannedGame& game);

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    DatField m_word;
};

} // namespace kavra
