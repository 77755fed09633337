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
            FailsTest,     // Message::ZipDamaged shown
            NoExtractPath, // Message::NoExtractPath shown
            NotExtracted,  // the archive could not be extracted; nothing shown yet
        };
        Outcome outcome = Outcome::Done;
        QString error; // why it could not be extracted (unsafe, no room, a write that failed)
        // The files the extraction wrote, after any renames: what the
        // clean-up deletes, and nothing else.
        QStringList files;

        explicit operator bool() const { return outcome == Outcome::Done; }
    };

    GameArchive(AppContext& context, LaunchDialect dialect);

    // Sets `extractionDirectory`; with `extract`, extracts every entry there.
    // A single-image emulator gets entries with apostrophes renamed to
    // underscores, and `extractedFile` follows such a rename. Message::ZipDamaged
    // and NoExtractPath end it. A failed
    // extraction leaves none of its files behind.
    Result ExtractGameArchive(int gameIndex, QString& extractionDirectory, QString& extractedFile, bool validate,
                              bool extract);
    // Extracts every entry of `archive` into `directory`; with `singleImage`
    // entries with apostrophes are renamed and `extractedFile` follows them.
    // No file there already is written over (one the archive holds as it is
    // stays, and is not the extraction's to delete), and the folders of the
    // catalogue's own files are refused.
    Result ExtractInto(const QString& archive, const QString& directory, bool singleImage, QString& extractedFile);
    // The file ExtractGameArchive would name for a single-image emulator,
    // worked out from the archive's list without writing anything.
    QString PlannedExtractedFile(int gameIndex, const QString& extractionDirectory) const;
    // Deletes the files an extraction wrote (Result::files); folders stay. A
    // file since replaced by a link, or below one, is left alone: the link
    // was not the extraction's. Errors end the clean-up silently.
    static void DeleteExtractedFiles(const QString& extractionDirectory, const QStringList& files);
    [[nodiscard]] static bool ValidateArchive(const QString& archivePath);
    // ValidateArchive when the setting or the caller asks for it; Message::ZipDamaged
    // when the archive fails the test.
    [[nodiscard]] bool PassesTest(const QString& archivePath, bool validate);

    // The game's own extraction path when it differs from the emulator's
    // default; else the default, plus one folder per game unless single image.
    QString ExtractionDirectory(const EmulatorRecord& emulator, const GameRecord& game) const;

    // True when the game's image is a ZIP archive that the emulator cannot read.
    static bool NeedsExtraction(const EmulatorRecord& emulator, const GameRecord& game);

private:
    // Why nothing may be extracted into `directory`: it is the application
    // folder or the language folder, whose files are the catalogue's.
    QString CatalogueFolderProblem(const QString& directory) const;
    // Renames entries with apostrophes (only with `renameFiles`, when `files`
    // follows the renames) and returns the extracted file that follows them.
    QString ReplaceApostrophesInEntries(const QStringList& names, const QString& directory, QString extractedFile,
                                        QStringList* files) const;

    AppContext& m_context;
    LaunchDialect m_dialect;
};

} // namespace kavra
