#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace kavra {

// One ROM of a DAT game: its file name and CRC-32 as the file writes them.
struct DatRom {
    QString name;
    QString crc;
    // It is merged from another set ("merge"), such as a BIOS every game of
    // a system shares: it names that set, not this one.
    bool merged = false;

    bool operator==(const DatRom&) const = default;
};

// One game (or machine) of a DAT file, its texts as the file holds them.
struct DatGame {
    QString name; // the set name
    QString description;
    QString year;
    QString manufacturer;
    QList<DatRom> roms;

    bool operator==(const DatGame&) const = default;
};

// What a game takes from its DAT entry.
struct DatDetails {
    QString name; // the description, or the set name without one
    QString year;
    QString manufacturer;

    bool operator==(const DatDetails&) const = default;
};

// The value of one hexadecimal digit; -1 for any other char.
int HexDigit(char16_t c);
// A ROM's CRC in the form of the catalogue's CRC keys (upper-case
// hexadecimal without leading zeros), from the forms DAT files write: any
// letter case, leading zeros, a "0x" before it. Empty when it is no CRC.
QString DatCrcKey(QStringView crc);
// The name key a ROM answers to: its file name without folder and extension,
// as a game file's name key is made.
QStringView DatRomNameKey(QStringView romName);
// A DAT text as a game field takes it: line breaks and tabs as blanks, no
// blanks around it.
QString DatFieldText(QStringView text);
// Whether a description is a sentence about the game rather than its title,
// as some DATs write ("What Remains is an 8-bit game for ..."): then the set
// name names the game.
bool IsSentence(QStringView description);
// The details a game takes from its entry.
DatDetails DetailsOf(const DatGame& game);

} // namespace kavra
