#pragma once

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
