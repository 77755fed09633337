#pragma once

#include "import/GameListReader.h"
#include "import/ListLines.h"

namespace kavra {

// Pegasus' metadata files: "key: value" lines, keys in any letter case, a
// value going on over the indented lines after it ("." alone is a paragraph
// break), "#" comment lines. "game:" starts a game and names it; its "file"
// (or the first of "files", the further discs kept with it) is the game
// file, relative to the list's folder; developer, publisher, genre, players,
// release (a date), rating (a percentage) and description describe it, and
// "assets.KIND" give its media, in a fixed order whatever the file's.
// Collection entries and launch commands are not read; nothing of the list
// is ever run.
class PegasusMetadataReader : public GameListReader {
public:
    PegasusMetadataReader(QIODevice& device, const QString& file);

    [[nodiscard]] bool next(ImportedGame& game) override;

private:
    // One "key: value" entry with its following lines.
    struct Field {
        QString key;
        QStringList lines;
        qint64 line = 0;
    };

    bool readField(Field& field);
    void apply(ImportedGame& game, const Field& field) const;

    ListLines m_lines;
    QString m_pending;       // a line read past the end of the last field
    qint64 m_pendingLine = 0;
    bool m_pendingNotUtf8 = false;
    bool m_hasPending = false;
    bool m_notUtf8 = false; // the field being read had a line that is not UTF-8
    Field m_nextGame;       // the "game:" field that ended the last game
    bool m_hasNextGame = false;
};

} // namespace kavra
