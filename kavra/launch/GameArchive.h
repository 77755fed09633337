#pragma once

#include "launch/LaunchDialect.h"

#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;
struct EmulatorRecord;
struct GameRecord;

// Extracts a game's ZIP archive for an emulator that cannot read archives,
// and deletes what it extracted when the game ends.
class GameArchive {
public:
    // How ExtractGameArchive ended.
    struct [[nodiscard]] Result {
        enum class Outcome {
            Done,          // extracted (or, without extracting, the directory worked out)
            FailsTest,     // message 39 shown
            NoExtractPath, // message 42 shown
            NotExtracted,  // the archive could not be extracted; nothing shown yet
        };
        Outcome outcome = Outcome::Done;
        QString error; // why it could not be extracted

        explicit operator bool() const { return outcome == Outcome::Done; }
    };

    GameArchive(AppContext& context, LaunchDialect dialect);

    // Sets `extractionDirectory`; with `extract`, extracts every entry there.
    // A single-image emulator gets entries with apostrophes renamed to
    // underscores, and `extractedFile` follows such a rename. Messages 39
    // (archive fails its test) and 42 (no extract path) end it.
    Result ExtractGameArchive(int gameIndex, QString& extractionDirectory, QString& extractedFile, bool validate,
                              bool extract);
    // Extracts every entry of `archive` into `directory`; with `singleImage`
    // entries with apostrophes are renamed and `extractedFile` follows them.
    Result ExtractInto(const QString& archive, const QString& directory, bool singleImage, QString& extractedFile);
    // The file ExtractGameArchive would name for a single-image emulator,
    // worked out from the archive's list without writing anything.
    QString PlannedExtractedFile(int gameIndex, const QString& extractionDirectory) const;
    // Deletes the files the archive put in `extractionDirectory`; folders
    // stay. Errors end the clean-up silently.
    void DeleteExtractedFiles(int gameIndex, const QString& extractionDirectory);
    [[nodiscard]] static bool ValidateArchive(const QString& archivePath);
    // ValidateArchive when the setting or the caller asks for it; message 39
    // when the archive fails the test.
    [[nodiscard]] bool PassesTest(const QString& archivePath, bool validate);

    // The game's own extraction path when it differs from the emulator's
    // default; else the default, plus one folder per game unless single image.
    QString ExtractionDirectory(const EmulatorRecord& emulator, const GameRecord& game) const;

    // True when the game's image is a ZIP archive that the emulator cannot read.
    static bool NeedsExtraction(const EmulatorRecord& emulator, const GameRecord& game);

private:
    // Renames entries with apostrophes (only with `renameFiles`) and returns the
    // extracted file that follows the renames.
    QString ReplaceApostrophesInEntries(const QStringList& names, const QString& directory, QString extractedFile,
                                        bool renameFiles) const;

    AppContext& m_context;
    LaunchDialect m_dialect;
};

} // namespace kavra
