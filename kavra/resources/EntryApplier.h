#pragma once

#include "resources/RepeatedField.h"
#include "catalogue/DataFormat.h"
#include "text/AnsiText.h"
#include "resources/ResourceSearch.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace kavra {

class Catalogue;
struct GameRecord;

// Sets one standing-data attribute of a game from a resource field: the text's
// index in `list`, appended first when `appendUnknown` (genres, countries) and
// 0 otherwise. A set attribute is never replaced by entry 0.
void ApplyStandingData(QStringList& list, bool appendUnknown, QStringView text, QString& gameText,
                       quint8& gameIndex);

// Gives games the fields of their entries in one resource file. One lives for
// a whole run, so that a repeated field is decoded and looked up once.
class EntryApplier {
public:
    // Unknown genres and countries join the catalogue's lists.
    EntryApplier(Catalogue& catalogue, const ResourceSearch& resource);

    // Gives the game its name and details from its entry; without one, and
    // with `fileNameFallback`, the name comes from the file name. The games
    // of a single-image emulator are looked up by CRC key first.
    void Apply(GameRecord& game, bool singleImage, bool fileNameFallback);
    // The same for a single-image game whose CRC key (GameCrcKey) is known.
    void ApplyWithCrcKey(GameRecord& game, const QString& crcKey, bool fileNameFallback);
    // Whether Apply looks a single-image game up by its CRC key in this
    // resource's format, so that the key is worth working out beforehand.
    bool UsesCrcKey() const;
    // The entry found for the game; none (an empty line) changes nothing.
    void ApplyNativeEntry(GameRecord& game, QByteArrayView line);
    // The DAT game found for the game; none (-1) changes nothing.
    void ApplyDatEntry(GameRecord& game, qsizetype entry);

private:
    struct StandingList {
        StandingList(QStringList& target, bool appendNew) : list(target), appendUnknown(appendNew) {}
        QStringList& list;
        bool appendUnknown;
        RepeatedField<qsizetype> indices;
        RepeatedField<QString> unlisted;
    };

    void ApplyEntry(GameRecord& game, const QString& crcKey, bool fileNameFallback);
    // The DAT game of a game by its CRC key, its headerless NES CRC and its name key, in that order; -1: none.
    qsizetype FindDatGame(const GameRecord& game, const QString& crcKey, QStringView nameKey) const;
    void ApplyStanding(StandingList& standing, QByteArrayView bytes, QString& gameText, quint8& gameIndex);
    // Texts made once per spelling; bytes that read otherwise on a
    // Windows-1252 line are decoded each time. With `bars` the text is one
    // that "|" separates in the games file, where a bar becomes "¦".
    const QString& Shared(RepeatedField<QString>& place, QByteArrayView bytes, bool bars = false)
    {
        const auto make = [this, bars](QByteArrayView part) { return StorableText(m_resource.decoded(part), bars); };
        if (!ReadsAlike(bytes))
            return m_unshared = make(bytes);
        return place.Of(bytes, make);
    }
    // Whether `bytes` read the same wherever they stand: ASCII, or on a UTF-8 line.
    bool ReadsAlike(QByteArrayView bytes) const { return m_resource.readsAsUtf8(bytes) || IsAscii(bytes); }

    const ResourceSearch& m_resource;
    QString m_unshared; // the last text Shared decoded without keeping it
    RepeatedField<QString> m_manufacturers;
    RepeatedField<QString> m_years;
    StandingList m_genres;
    StandingList m_origins;
    StandingList m_displayTypes;
    StandingList m_colourTypes;
};

} // namespace kavra
