#pragma once

#include "launch/LaunchDialect.h"

#include <QString>

namespace kavra {

class AppContext;
struct EmulatorRecord;
struct GameRecord;

// Extracts a game's ZIP archive for an emulator that cannot read archives,
// and deletes what it extracted when the game ends.
class GameArchive {
public:
    GameArchive(AppContext& context, LaunchDialect dialect);

    // Sets `extractionDirectory`; with `extract`, extracts every entry there.
    // A single-image emulator gets entries with apostrophes renamed to
    // underscores, and `extractedFile` follows such a rename. Messages 39
    // (archive fails its test) and 42 (no extract path) end it with false.
    bool ExtractGameArchive(int gameIndex, QString& extractionDirectory, QString& extractedFile, bool validate,
                            bool extract);
    // Deletes the files the archive put in `extractionDirectory`; folders stay.
    void DeleteExtractedFiles(int gameIndex, const QString& extractionDirectory);
    static bool ValidateArchive(const QString& archivePath);

    // The game's own extraction path when it differs from the emulator's
    // default; else the default, plus one folder per game unless single image.
    QString ExtractionDirectory(const EmulatorRecord& emulator, const GameRecord& game) const;

    // True when the game's image is a ZIP archive that the emulator cannot read.
    static bool NeedsExtraction(const EmulatorRecord& emulator, const GameRecord& game);

private:
    void ReplaceApostrophesInEntries(const QStringList& names, const QString& directory, QString& extractedFile) const;

    AppContext& m_context;
    LaunchDialect m_dialect;
};

} // namespace kavra
