#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QtGlobal>

namespace kavra {

// A piece of a DAT file's bytes that a game field or key comes from, and how
// those bytes read as text.
struct DatField {
    enum Kind : quint8 {
        Plain,        // the bytes as they stand (clrmamepro)
        XmlText,      // element content: references, CDATA, comments, line ends
        XmlAttribute, // attribute value: references, and blanks for line breaks and tabs
    };
    qsizetype offset = 0;
    qsizetype size = 0;
    Kind kind = Plain;
};

struct ScannedRom {
    DatField name;
    DatField crc;
    bool merged = false; // it belongs to the set it is merged from
};

// Where a scan found a DAT file damaged (a byte offset) and why; no reason: none.
struct DatDamage {
    qsizetype offset = -1;
    QString reason;

    bool found() const { return !reason.isEmpty(); }
};

// One game as a scan of a DAT file's bytes finds it.
struct ScannedGame {
    DatField name;
    DatField description;
    DatField year;
    DatField manufacturer;
    QVarLengthArray<ScannedRom, 8> roms;
};

} // namespace kavra
