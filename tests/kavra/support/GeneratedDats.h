#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace kavra::test {

// The games a generated DAT holds.
struct GeneratedRom {
    QString name;
    quint32 crc = 0;
    bool hasCrc = true;
};
struct GeneratedGame {
    QString setName;
    QString description;
    QString year;
    QString maker;
    QList<GeneratedRom> roms;
};

// A set of games whose keys trip a search up: letter case beyond ASCII,
// names that are prefixes of one another, ROMs shared between games (first one
// wins), CRCs with leading zeros, ROMs in folders and without extension, and
// texts that need escaping in either format. `extraCrcs` become CRCs of ROMs;
// with `latin1Only` every text can be written in Latin-1.
QList<GeneratedGame> GeneratedDatGames(QRandomGenerator& rng, int count, const QList<quint32>& extraCrcs = {},
                                       bool latin1Only = false);

// The games written as an XML DAT or a clrmamepro DAT, in the many ways files
// in the wild write them: quoting, entities, CDATA, comments, attribute order,
// unknown elements and blocks, line ends, CRC spellings.
QByteArray WrittenXmlDat(QRandomGenerator& rng, const QList<GeneratedGame>& games);
QByteArray WrittenClrMameProDat(QRandomGenerator& rng, const QList<GeneratedGame>& games);

// Keys to look the games up by: their CRC and name keys in random letter
// case, keys of no game, and near misses (a leading zero, a prefix).
QStringList GeneratedDatKeys(QRandomGenerator& rng, const QList<GeneratedGame>& games);

// `start` and four bytes chosen so that the CRC-32 of the whole is `crc`.
QByteArray BytesWithCrc(quint32 crc, const QByteArray& start);

} // namespace kavra::test
