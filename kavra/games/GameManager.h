#pragma once

#include "catalogue/GameRecord.h"
#include "games/ZipElementChoice.h"
#include "scan/ParameterChoice.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;
class DetectedGames;
struct EmulatorRecord;
struct ParameterRecord;

// The game manager without its window: a working copy of one game (new, from
// the catalogue, or found by a multi-add scan), its emulator, the check
// state of the parameter list, and one operation per button. The window
// shows Details() and writes what the user typed back into it; the
// catalogue changes only in Ok().
class GameManager {
public:
    explicit GameManager(AppContext& context);

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // ------------------------------------------------------------ loading
    struct EmulatorEntry {
        int index;
        QString name;
    };
    // The emulators a game can belong to, sorted by name: no favourites
    // entry, no single-game emulators, no deleted ones.
    QList<EmulatorEntry> EmulatorEntries() const;

    // A new game: empty working copy, no emulator until one is chosen.
    void EditNewGame();
    // A catalogue game, bound to `emulatorIndex` (the one chosen in the main window).
    void LoadCatalogueGame(int gameIndex, int emulatorIndex);
    // A found game of a multi-add run; Ok() writes it back there.
    void LoadFoundGame(DetectedGames& detected, int foundIndex);

    bool IsNewGame() const { return m_new; }
    bool EditsFoundGame() const { return m_detected != nullptr; }
    int GameIndex() const { return m_gameIndex; } // -1: none
    int Emulator() const { return m_emulator; }   // -1: none chosen
    const EmulatorRecord* EmulatorRecordOf() const;
    bool AssignedEmulatorChanged() const { return m_emulatorChanged; }
    // The name, path and parameter controls and tabs 1 to 3 wait for an emulator.
    bool EditingEnabled() const { return m_emulator >= 0; }

    // The working copy, bound to the controls.
    GameRecord& Details() { return m_game; }
    const GameRecord& Details() const { return m_game; }
    // The lists the four attribute boxes offer; a found game's may have grown
    // in the scan that named it.
    const QStringList& Genres() const;
    const QStringList& Origins() const;

    // ------------------------------------------------------------ emulator and parameters
    // Lists the emulator's parameters, sizes the game's choices to them and selects the defaults.
    void ChooseEmulator(int emulatorIndex);
    bool AlternateExeEnabled() const;

    struct ParameterRow {
        int parameter; // index in the emulator's Parameters
        QString text;
    };
    // Every parameter but those of types 1, 3 and 4 and those without description and switch.
    QList<ParameterRow> ParameterRows() const;
    bool IsChecked(int parameter) const;
    // Checking a grouped parameter unchecks the others of its group, except
    // while a game is being loaded. Returns the parameters whose state changed.
    QList<int> SetChecked(int parameter, bool on);
    void SelectDefaults();
    void Toggle();
    void CheckAll();
    void CheckNone();

    // A parameter has an advanced value when its first option has a value or it has a range switch.
    static bool HasAdvancedValue(const ParameterRecord& parameter);
    // Whether the row's value button shows: advanced parameters; once a game
    // is loaded, those of the advanced types.
    bool ShowsValueButton(int parameter) const;
    void SetNewGameAdvancedInfo(int parameter, const QString& value);
    QString GetNewGameAdvancedInfo(int parameter) const;
    // The value selector's value is used; the row is checked too when the setting says so.
    void UseAdvancedValue(int parameter, const QString& value);
    // The listed parameters as the template of a multi-add run.
    QList<ParameterChoice> ParameterTemplate() const;

    // ------------------------------------------------------------ files
    // Run-time text of the file dialog's title.
    int BrowseTitleText() const;
    // A file was chosen for the image path: a ZIP file, or any file of a
    // single-image emulator, is the path; for other emulators the folder that
    // holds it. A ZIP file of a single-image emulator has its element chosen
    // (`picker` shows the entries): its result, none for other files. An
    // empty name takes the name of the game's file or folder.
    std::optional<ZipElementChoice::Result> ImageFileChosen(const QString& file,
                                                            const ZipElementChoice::Picker& picker);
    // The element chosen from the ZIP file's entries; the working copy's element follows.
    ZipElementChoice::Result DisplayZIPFiles(const QString& zipPath, const ZipElementChoice::Picker& picker);
    // The image path box was left: a ZIP file gets the emulator's extract folder.
    void ImagePathLeft();
    bool ZipNameIdentifierEnabled() const;
    bool UseAltCommandLineEnabled() const { return !m_game.strAltCommandLine.isEmpty(); }
    bool OkEnabled() const { return !m_game.strName.isEmpty(); }

    // ------------------------------------------------------------ statistics and display
    void ResetStatistics() { m_statisticsReset = true; }
    bool StatisticsReset() const { return m_statisticsReset; }
    QString PlayCountText() const;
    QString PlayTimeText() const;
    static QString PlayTimeText(double playTime); // the time of day of the value: "02h 00m 0s"
    static QString NoPlayTimeText() { return QStringLiteral("0h 0m 0s"); }
    static int SliderFromRating(float rating);
    static float RatingFromSlider(int slider);
    static qint32 SpinPlayers(qint32 players); // 0 shows as 1

    // ------------------------------------------------------------ closing
    enum class SaveResult {
        NoEmulator,   // Message::NoEmulatorChosen; the window stays open
        Declined,     // Message::NoParameterOn answered No
        Saved,
        SavedNotWritten, // Message::ChangeKeptUnsaved: the games file could not be written; the change is kept
    };
    struct SaveOutcome {
        SaveResult result = SaveResult::Declined;
        int gameIndex = -1; // in the catalogue, or in the found games
    };
    // OK: the working copy goes into the found game, a new catalogue game or
    // over the edited one, and the games file is written when the setting asks.
    [[nodiscard]] SaveOutcome Ok();
    // "&Multi Add": Message::NoParameterOn when no listed parameter is checked; false when declined.
    [[nodiscard]] bool ConfirmMultiAdd();

private:
    void Reset();
    void BindEmulator(int emulatorIndex);
    bool NoListedParameterOn() const;
    void Gather();
    bool WriteGamesFileIfAsked();
    const QList<ParameterRecord>& Parameters() const;
    void Check(int parameter, bool on);

    AppContext& m_context;
    GameRecord m_game;
    DetectedGames* m_detected = nullptr;
    int m_gameIndex = -1;
    int m_emulator = -1;
    bool m_new = false;
    bool m_gameLoaded = false;
    bool m_statisticsReset = false;
    bool m_emulatorChanged = false;
    bool m_loadingForm = false;
    QList<bool> m_checked; // per parameter of the emulator; only listed ones are ever set
};

} // namespace kavra
