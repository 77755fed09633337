#pragma once

#include "import/GameListReader.h"
#include "import/ListLines.h"

#include <QHash>
#include <QStringList>

namespace kavra {

// Attract-Mode's romlists: one game per line, fields joined by ";" in the
// order of the "#Name;Title;Emulator;..." header (the usual order when there
// is none); other lines starting with "#" are comments. A game is named by
// its ROM's name without extension: the file is looked for in the list's
// folder and in the rom paths of the emulator's configuration beside the
// romlists folder (emulators/NAME.cfg), with the extensions it gives, or as a
// folder when those are "<DIR>". A field whose bytes are not UTF-8 is read
// as Windows-1252 on its own, so one stray byte garbles only its field.
class AttractRomListReader : public GameListReader {
public:
    AttractRomListReader(QIODevice& device, const QString& file);

    [[nodiscard]] bool next(ImportedGame& game) override;

private:
    struct RomPaths {
        QStringList folders;
        QStringList extensions; // with their "."
        bool folderGames = false; // "<DIR>": each game is a folder
    };
    // The fields of a line, each decoded on its own.
    struct Fields {
        QStringList values;
        QList<bool> notUtf8;
    };

    void readHeader(const QString& line);
    Fields splitFields(const QString& line) const;
    qsizetype column(const char* name) const;
    QString field(const Fields& fields, const char* name) const;
    QString gameFile(const QString& romName, const QString& emulator);
    const RomPaths& romPaths(const QString& emulator);
    const QHash<QString, QString>& filesIn(const QString& folder);

    ListLines m_lines;
    QString m_folder;
    QStringList m_columns;
    QHash<QString, RomPaths> m_romPaths;
    // Per folder: base name, case-folded, to file name.
    QHash<QString, QHash<QString, QString>> m_files;
};

} // namespace kavra
