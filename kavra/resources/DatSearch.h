#pragma once

#include "resources/DatGame.h"
#include "resources/DatReader.h"
#include "resources/ResourceFormat.h"
#include "resources/DatField.h"
#include "resources/RepeatedField.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kavra {

// The games of one XML or clrmamepro DAT, ready to be looked up by the keys
// of game files: a CRC key first (the CRC of one of a game's ROMs), then a
// name key among the ROMs' file names (without folder and extension) and then
// among the set names. Keys compare as the resource search compares them,
// letter case aside, and the first game in file order wins; a ROM merged
// from another set (a BIOS) answers for that set only. The indexed
// method scans the bytes once into tables and decodes only the fields it is
// asked for; the direct one reads every game with the plain reader and walks
// them for each key. Both find the same games in any well-formed file.
// Details() shares the texts many games repeat: one thread at a time.
class DatSearch {
public:
    // `utf8`: how a clrmamepro file reads (XML says its own encoding).
    DatSearch(QByteArray bytes, ResourceFormat format, bool utf8, bool indexed);

    // The game the keys name, or -1. An empty key is not looked up.
    qsizetype Find(QStringView crcKey, QStringView nameKey) const;
    // The games `count` name keys name, each as Find gives it without a CRC
    // key; with the index, the memory reads of several lookups overlap.
    void FindNames(const QStringView* keys, qsizetype count, qsizetype* entries) const;
    // What game `entry` gives a game of the catalogue.
    DatDetails Details(qsizetype entry) const;
    // Ask for the memory Details() will read, in two steps some games apart:
    // the entry, then the texts it points to.
    void PrefetchEntry(qsizetype entry) const;
    void PrefetchTexts(qsizetype entry) const;
    qsizetype size() const { return m_indexed ? m_entries.size() : m_games.size(); }
    // Where and why the file is damaged (cut short, a block that does not
    // end, entities declared, UTF-16): such a file names no game at all, so
    // that nothing is taken from a part of it. Complete when it is whole.
    const DatReadResult& damage() const { return m_damage; }

private:
    struct Entry {
        DatField name;
        DatField description;
        DatField year;
        DatField manufacturer;
    };
    struct CrcSlot {
        quint32 crc = 0;
        qint32 entry = -1; // -1: free
    };
    // Sixteen bytes, so that a table stays small for the cache.
    struct NameSlot {
        quint32 hash = 0;
        qint32 entry = -1; // -1: free
        quint32 offset = 0; // of the key in the file
        qint32 size = 0;    // of the key; below zero: ~index into m_decodedKeys
    };
    using NameTable = QList<NameSlot>;
    struct PendingName {
        quint32 hash;
        NameSlot slot;
    };

    void scan(ResourceFormat format);
    void takeName(QList<PendingName>& pending, const DatField& field, bool romName, qint32 entry);
    void fill(NameTable& table, const QList<PendingName>& pending);
    bool sameKey(const NameSlot& slot, QStringView key) const;
    qsizetype findCrc(QStringView crcKey) const;
    qsizetype findName(const NameTable& table, QStringView key, quint32 hash) const;
    const NameSlot* firstWithHash(const NameTable& table, quint32 hash) const;
    void findInGroup(const NameTable& table, const QStringView* keys, const quint32* hashes, qsizetype count,
                     qsizetype* entries) const;
    QString keyText(const NameSlot& slot) const;
    QString text(const DatField& field) const;
    // The text as a game field takes it.
    QString fieldText(const DatField& field) const;
    QString plainText(QByteArrayView bytes) const;
    QByteArrayView bytesOf(const DatField& field) const { return QByteArrayView(m_bytes).sliced(field.offset, field.size); }

    qsizetype findDirect(QStringView crcKey, QStringView nameKey) const;

    QByteArray m_bytes;
    bool m_indexed;
    bool m_utf8 = true;    // clrmamepro: UTF-8, else Windows-1252; XML: UTF-8 unless m_latin1
    bool m_latin1 = false; // XML declared as Latin-1
    QList<Entry> m_entries;
    QList<CrcSlot> m_crcs;
    NameTable m_romNames;
    NameTable m_setNames;
    QStringList m_decodedKeys;
    mutable RepeatedField<QString> m_repeatedTexts; // years and makers

    QList<DatGame> m_games; // the direct method's
    DatReadResult m_damage{true, 0, {}};
};

} // namespace kavra
