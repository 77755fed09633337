// kavra-window-preview: lays out the demo catalogue in a temporary folder,
// opens one window of Kavra on it at a given size and scale, and saves a
// picture of it, so window work can be looked at quickly.
//
//   kavra-window-preview WINDOW OUT.png [--size WIDTHxHEIGHT] [--scale FACTOR] [--game NAME] [--tab N]
//                        [--language FOLDER]
//
// Without a display it draws offscreen. To add a window, add one line to Windows below.
// For "help", --game names the page to show (main-window.html); without it, the contents.

#include "DemoFolder.h"
#include <pictavo/MediaDisplayer.h>
#include <tallix/Tallix.h>
#include <velmar/CommandButtonEX.h>
#include "app/AppContext.h"
#include "app/StartUp.h"
#include "localisation/QtTranslations.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "windows/main/GamesPane.h"
#include "windows/shared/FocusFrameStyle.h"
#include "windows/main/frmAbout.h"
#include "windows/shared/frmHelp.h"
#include "windows/main/frmMain.h"
#include "windows/media/frmDisplayResults.h"
#include "windows/media/frmFindResourceFiles.h"
#include "windows/import/frmImportExportWizard.h"
#include "windows/import/frmImportGames.h"
#include "windows/wizards/frmTaskWizard.h"
#include "windows/wizards/frmSetupWizard.h"
#include "online/CredentialStore.h"
#include "windows/online/frmFindOnline.h"
#include "windows/online/frmReviewMatches.h"
#include "windows/emulators/frmPresetChooser.h"
#include "emulatordefs/FoundEmulators.h"

#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include "catalogue/EmulatorsStore.h"
#include "files/TextFile.h"
#include "windows/main/frmTextDisplay.h"
#include "emulators/AdvancedDraft.h"
#include "emulators/EmulatorEditor.h"
#include "windows/emulators/frmAdvancedParameter.h"
#include "windows/emulators/frmConfigurationEntries.h"
#include "windows/emulators/frmEmulators.h"
#include "windows/emulators/frmParameterEntry.h"
#include "windows/games/frmEmulationManager.h"
#include "windows/games/frmZIPElementSelector.h"
#include "windows/scan/frmDetectedEmulations.h"
#include "windows/games/frmGlobalSettings.h"
#include "windows/scan/frmMultiAdd.h"
#include "windows/scan/frmSelectExtensions.h"
#include "windows/shared/frmSelectDirectory.h"
#include "scan/DetectedGames.h"
#include "windows/preferences/frmGroupSelector.h"
#include "windows/preferences/frmPreferences.h"
#include "windows/preferences/frmStandingData.h"
#include "windows/preferences/frmTSREdit.h"
#include "windows/shared/frmMediaLocations.h"
#include "windows/shared/frmValueSelector.h"
#include "windows/media/frmConvertFileNamesToCRC.h"
#include "windows/resources/frmEmulatorResourceEditor.h"
#include "../WindowChild.h"
#include "windows/games/frmFind.h"
#include "windows/games/frmFindAndReplace.h"
#include "windows/resources/frmGameNameManager.h"
#include "windows/games/frmOutputROMDetails.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QCommandLineParser>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <memory>

using namespace kavra;
using kavra::test::Child;

namespace {

// Everything an opener in Windows gets: the loaded context and the --game value.
struct Preview {
    AppContext& context;
    QString game; // the game to select, by name; empty: the first listed
};

// Returns the id value of the first game, in catalogue order, whose name equals the given name.
// When the name is empty, the first game of all is returned. The result is -1 when nothing
// matches, for example when the catalogue has no games.
int GameNamed(const Catalogue& catalogue, const QString& name)
{
    for (GameId id : catalogue.games()) {
        if (name.isEmpty() || catalogue.game(id).strName == name)
            return id.value;
    }
    return -1;
}

// Loads the catalogue itself through Load, which is why main skips LoadCatalogue for "main". It
// then selects the --game game, or the first one.
QWidget* MainWindow(Preview& preview)
{
    auto* window = new frmMain(preview.context);
    if (!window->Load())
        return nullptr;
    const int game = GameNamed(preview.context.catalogue, preview.game);
    window->Games().SelectGame(game);
    return window;
}

// Uses the first parameter of emulator 1 that has an advanced kind. It returns null when there is
// none, which main reports as a window that did not open.
QWidget* ValueSelector(Preview& preview)
{
    const EmulatorRecord& emulator = preview.context.catalogue.emulatorValue(EmulatorId(1));
    for (const ParameterRecord& parameter : emulator.Parameters) {
        if (parameter.bytAdvancedKind != advancedkindNone)
            return new frmValueSelector(parameter, QString());
    }
    return nullptr;
}

// Shows emulator 1's info file. A file that cannot be opened gives an empty text, not a failure.
QWidget* TextDisplay(Preview& preview)
{
    const EmulatorRecord& emulator = preview.context.catalogue.emulatorValue(EmulatorId(1));
    QFile file(emulator.strInfoFile);
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    return new frmTextDisplay(preview.context.localiser, emulator.strName, text);
}

// The help at the page given with --game (a page name such as "main-window.html"), else the contents.
QWidget* HelpWindow(Preview& preview)
{
    // HelpPage turns the --game value into a page file. An empty result means the contents page is
    // shown instead.
    const QUrl contents = QUrl::fromLocalFile(StartUp::HelpFile(preview.context));
    const QString page = StartUp::HelpPage(preview.context, preview.game);
    return new frmHelp(preview.context.localiser, page.isEmpty() ? contents : QUrl::fromLocalFile(page), contents);
}

// The game name manager at one of its pages.
QWidget* NameManager(Preview& preview, int page)
{
    // The page is used as the tab index of tabMatching.
    auto* window = new frmGameNameManager(preview.context);
    Child<QTabWidget>(window, "tabMatching")->setCurrentIndex(page);
    return window;
}

// The emulator editor on the first demo emulator.
QWidget* EmulatorEditor(Preview& preview)
{
    auto* window = new frmEmulators(preview.context);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. So the
    // signal is emitted by hand to make the window load the chosen emulator as if it were picked.
    Child<QComboBox>(window, "cboEmulators")->setCurrentIndex(1);
    Q_EMIT Child<QComboBox>(window, "cboEmulators")->activated(1);
    return window;
}

// The game manager on the chosen (or first) demo game; "game-manager-new" on a new game.
QWidget* GameManagerWindow(Preview& preview, bool newGame)
{
    // A new game skips the catalogue lookup entirely.
    auto* window = new frmEmulationManager(preview.context);
    if (newGame) {
        window->EditNewGame();
        return window;
    }
    const int game = GameNamed(preview.context.catalogue, preview.game);
    // With no matching game, GameNamed gives -1 and findGame gives null. The emulator then falls
    // back to a default GameRecord's intEmulator.
    const GameRecord* record = preview.context.catalogue.findGame(GameId(game));
    window->LoadCatalogueGame(game, record ? record->intEmulator : GameRecord().intEmulator);
    return window;
}

// Checks ids from 0 up to emulatorIdEnd and returns the first emulator whose name equals the given
// one, or -1 when none does.
int EmulatorNamed(const Catalogue& catalogue, const char* name)
{
    for (int i = 0; i < catalogue.emulatorIdEnd(); ++i) {
        if (catalogue.emulator(EmulatorId(i)).strName == QLatin1String(name))
            return i;
    }
    return -1;
}

// The multi-add wizard for the first demo emulator, moved on to `page` (at most the folder page).
QWidget* MultiAdd(Preview& preview, int page)
{
    // A failed Open gives null, which main reports as "the window did not open".
    auto* window = new frmMultiAdd(preview.context, EmulatorNamed(preview.context.catalogue, "Demo Arcade"), {});
    if (!window->Open())
        return nullptr;
    // Clicks Next until the wizard reaches the asked page, but never past the folder page. So when
    // Folder is below the asked number, multi-add-5 and the lower names all stop at the folder
    // page.
    while (window->Wizard().Pages().Page() < page && window->Wizard().Pages().Page() < MultiAddPages::Folder)
        Child<QPushButton>(window, "cmdNext")->click();
    return window;
}

// The detected games window on the demo's games, as if a scan had found them.
QWidget* DetectedGamesWindow(Preview& preview)
{
    // Static so that the DetectedGames the window is given outlives this function. Each call
    // replaces the previous one.
    static std::unique_ptr<DetectedGames> detected;
    const Catalogue& catalogue = preview.context.catalogue;
    const int emulator = EmulatorNamed(catalogue, "Demo Arcade");
    QList<GameRecord> found;
    for (GameId id : catalogue.games()) {
        if (catalogue.game(id).intEmulator == emulator)
            found.append(catalogue.game(id));
    }
    // One default-constructed record is added after the demo arcade games.
    found.append(GameRecord());
    detected = std::make_unique<DetectedGames>(preview.context, emulator, found, catalogue.gstrGenres,
                                               catalogue.gstrOrigins);
    return new frmDetectedEmulations(preview.context, *detected);
}

QWidget* SelectExtensions(Preview& preview)
{
    auto* window = new frmSelectExtensions(preview.context);
    // Three extensions, each with a count, so the list shows varied numbers.
    window->SetExtensions({{QStringLiteral("ROM"), 120}, {QStringLiteral("ZIP"), 40}, {QStringLiteral("TXT"), 3}}, false);
    return window;
}

QWidget* SelectDirectory(Preview& preview)
{
    auto* window = new frmSelectDirectory(preview.context);
    window->SetSelectedFolder(preview.context.AppFile(QStringLiteral("ROMs")));
    return window;
}

// The advanced window on the first demo emulator's parameter of the given kind.
QWidget* AdvancedParameter(Preview& preview, quint8 kind)
{
    const EmulatorRecord& emulator = preview.context.catalogue.emulatorValue(EmulatorId(1));
    for (const ParameterRecord& parameter : emulator.Parameters) {
        if (parameter.bytAdvancedKind == kind)
            return new frmAdvancedParameter(preview.context, AdvancedDraft(parameter), parameter.bytType,
                                            QString(), emulator.strName);
    }
    return nullptr;
}

// The entries of a small configuration file written for the picture.
QWidget* ConfigurationEntries(Preview& preview)
{
    // Writes a small INI file with CRLF line ends, two sections, a comment line and both
    // "key=value" and "key = value" forms, then opens the window on it. A file that cannot be
    // written gives null.
    const QString file = preview.context.AppFile(QStringLiteral("Emulators/demo.ini"));
    QFile config(file);
    if (!config.open(QIODevice::WriteOnly))
        return nullptr;
    config.write("; demo emulator settings\r\n[video]\r\nfullscreen=1\r\nscale = 2\r\nvsync=on\r\n"
                 "[sound]\r\nvolume=80\r\nsamplerate=44100\r\nlatency=3\r\n");
    config.close();
    return new frmConfigurationEntries(preview.context, file);
}

// The task wizard over a main window that is not shown, at page 1 or 2.
QWidget* TaskWizardWindow(Preview& preview, int page)
{
    // The main window is loaded but never shown. The wizard takes its context and tools and uses
    // it as parent.
    auto* main = new frmMain(preview.context);
    if (!main->Load())
        return nullptr;
    auto* wizard = new frmTaskWizard(main->Context(), main->Tools(), main);
    if (page == 2)
        Q_EMIT Child<velmar::CommandButtonEX>(wizard, "cmdPage2")->Click();
    return wizard;
}

// The import/export wizard at a page, importing an emulator set up on another machine.
QWidget* ImportExport(Preview& preview, int stage)
{
    // Builds the wizard and walks it forward with clicks, returning as soon as the asked stage is
    // reached.
    auto* wizard = new frmImportExportWizard(preview.context);
    if (stage == ImportExportWizard::TaskPage)
        return wizard;
    if (stage == ImportExportWizard::EmulatorPage) {
        // The emulator page is one Next from the task page, with the first emulator chosen.
        Child<QPushButton>(wizard, "cmdNext")->click();
        Child<QComboBox>(wizard, "cboEmulators")->setCurrentIndex(0);
        return wizard;
    }
    // For the later stages, an emulator record is written with a Windows program path and paths
    // from another machine's home folder, so the path page has foreign paths to show.
    EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Imported Arcade");
    emulator.strEXE = QStringLiteral("C:\\Emus\\Arcade\\arcade.exe");
    emulator.strInfoFile = QStringLiteral("/home/old/emus/arcade/whatsnew.txt");
    ParameterRecord config;
    config.strParameter = QStringLiteral("-cfg /home/old/emus/arcade/arcade.ini");
    config.strDescription = QStringLiteral("Settings");
    emulator.Parameters = {config};
    const QString file = preview.context.AppFile(QStringLiteral("Emulators/arcade.kav"));
    // The file is a version header followed by the emulator's block lines. Null is returned if it
    // cannot be written.
    if (!WriteLines(file, QStringList{QStringLiteral("[VER 11]")} + EmulatorsStore::BlockLines(emulator)))
        return nullptr;
    wizard->StartWithImport();
    // The browse hook returns the written file, so clicking Browse below opens no file dialog.
    wizard->browse = [file](const ImportExportWizard::BrowseRequest&) { return std::optional<QString>(file); };
    Child<QPushButton>(wizard, "cmdBrowse")->click();
    if (stage == ImportExportWizard::FilePage)
        return wizard;
    Child<QPushButton>(wizard, "cmdNext")->click();
    if (stage == ImportExportWizard::PathPage)
        return wizard;
    Child<QPushButton>(wizard, "cmdUseImported")->click();
    // After choosing the imported paths, six Nexts are clicked. The parameter stage is whatever
    // page that reaches, and the finish stage takes one more Next.
    for (int question = 0; question < 6; ++question)
        Child<QPushButton>(wizard, "cmdNext")->click();
    if (stage == ImportExportWizard::FinishPage)
        Child<QPushButton>(wizard, "cmdNext")->click();
    return wizard;
}

// The game import on a small EmulationStation list of the demo's games.
QWidget* ImportGames(Preview& preview)
{
    // Writes an EmulationStation gamelist with two demo games, including dates, developers and
    // genres. A file that cannot be written gives null.
    const QString list = preview.context.AppFile(QStringLiteral("ROMs/gamelist.xml"));
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write("<gameList>\n<game><path>./Asteroid_Belt.rom</path><name>Asteroid Belt</name>"
               "<releasedate>19810101T000000</releasedate><developer>Nebula Soft</developer>"
               "<genre>Shooter</genre></game>\n<game><path>./Zeta_Run.rom</path><name>Zeta Run</name>"
               "<releasedate>19920301T000000</releasedate><developer>Orbit</developer><genre>Platform</genre>"
               "</game>\n</gameList>\n");
    file.close();
    auto* window = new frmImportGames(preview.context);
    // The file question is answered with the written list, so Browse loads it without a dialog.
    window->chooseFile = [list](const FileQuestion&) { return list; };
    Child<QPushButton>(window, "cmdBrowse")->click();
    Child<QComboBox>(window, "cboEmulators")->setCurrentIndex(0);
    // A mapping from a Windows ROM folder to a local one, so the window shows a filled path map.
    Child<QLineEdit>(window, "txtMap")->setText(QStringLiteral("C:\\ROMS=/home/me/roms"));
    return window;
}

// The review of uncertain matches: two games whose candidates show the demo's own pictures.
QWidget* ReviewMatches(Preview& p)
{
    // Collects every PNG and JPG under the demo folder. They are sorted so the same pictures are
    // chosen on every run.
    QStringList pictures;
    QDirIterator files(p.context.gstrAppPath, {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        pictures << files.next();
    pictures.sort();
    const auto candidate = [](const QString& title, const QString& year, const QString& maker, const char* source,
                              double confidence) {
        SourceCandidate made;
        made.sourceId = QString::fromLatin1(source);
        made.title = title;
        made.year = year;
        made.platform = QStringLiteral("Arcade");
        made.confidence = confidence;
        made.details.insert(ScrapeField::Maker, maker);
        return made;
    };
    UncertainMatch match;
    // The same match is shown twice, giving two games to review.
    match.gameIndex = 1;
    match.game = QStringLiteral("Asteroid_Belt");
    match.identity.romName = QStringLiteral("Asteroid_Belt.bin");
    match.candidates = {candidate(QStringLiteral("Asteroid Belt"), QStringLiteral("1981"), QStringLiteral("Nebula Soft"), "screenscraper", 0.82),
                        candidate(QStringLiteral("Asteroid Belt II: The Return of the Rocks"), QStringLiteral("1983"), QStringLiteral("Nebula Soft"), "thegamesdb", 0.74),
                        candidate(QStringLiteral("Asteroids Deluxe Belt"), QString(), QString(), "igdb", 0.61)};
    frmReviewMatches::Hooks hooks;
    hooks.answer = [](int, const ReviewAnswer&) {};
    // The picture is chosen by the length of the source id modulo the number of pictures. With 4
    // pictures, screenscraper (13 letters) gives index 1 and thegamesdb (10 letters) gives index
    // 2. qMax avoids dividing by zero when there are no pictures, and value() then returns an
    // empty string.
    hooks.picture = [pictures](int, const SourceCandidate& shown, std::function<void(const QString&)> done) {
        // The third has none, as a source without box art.
        done(shown.sourceId == QLatin1String("igdb") ? QString() : pictures.value(shown.sourceId.size() % qMax(1, int(pictures.size()))));
    };
    return new frmReviewMatches(p.context, {match, match}, hooks);
}

// The windows the tool can open, one line each.
// "Set up Kavra" on this machine's emulators, the first two systems ticked, at `page`.
QWidget* SetupWizard(Preview& p, int page)
{
    // The finish callback does nothing. The systems list holds what FoundEmulators finds on this
    // machine, so the ticked rows depend on it.
    auto* wizard = new frmSetupWizard(p.context, FoundEmulators::Find(p.context), [] {});
    // Ticks at most the first two rows, fewer if the list is shorter.
    for (int row = 0; row < 2 && row < Child<QListWidget>(wizard, "lstSystems")->count(); ++row)
        Child<QListWidget>(wizard, "lstSystems")->item(row)->setCheckState(Qt::Checked);
    // One Next per page, so setup-4 clicks Next three times.
    for (int next = 0; next < page; ++next)
        Child<QPushButton>(wizard, "cmdNext")->click();
    return wizard;
}

// The table of window names that main matches against the first argument. Each open function
// returns a new window, or null when it cannot build one.
const struct {
    const char* name;
    std::function<QWidget*(Preview&)> open;
} Windows[] = {
    {"main", MainWindow},
    {"about", [](Preview& p) -> QWidget* { return new frmAbout(p.context); }},
    {"text", TextDisplay},
    {"value-selector", ValueSelector},
    {"help", HelpWindow},
    {"name-manager", [](Preview& p) { return NameManager(p, frmGameNameManager::ResourcesTab); }},
    {"name-manager-creation", [](Preview& p) { return NameManager(p, frmGameNameManager::CreationTab); }},
    {"name-manager-matching", [](Preview& p) { return NameManager(p, frmGameNameManager::MatchingTab); }},
    {"resource-editor", [](Preview& p) -> QWidget* { return new frmEmulatorResourceEditor(p.context); }},
    {"crc-converter", [](Preview& p) -> QWidget* { return new frmConvertFileNamesToCRC(p.context); }},
    {"find", [](Preview& p) -> QWidget* { return new frmFind(p.context); }},
    {"find-replace", [](Preview& p) -> QWidget* { return new frmFindAndReplace(p.context); }},
    {"rom-report", [](Preview& p) -> QWidget* { return new frmOutputROMDetails(p.context); }},
    {"emulators", EmulatorEditor},
    {"ready-made", [](Preview& p) -> QWidget* {
         // The window keeps a reference to what was found; the preview ends with it.
         static const FoundEmulators found = FoundEmulators::Find(p.context);
         // Static so the reference the window keeps stays valid after this lambda returns.
         return new frmPresetChooser(p.context, found);
     }},
    {"setup", [](Preview& p) { return SetupWizard(p, 0); }},
    {"setup-2", [](Preview& p) { return SetupWizard(p, 1); }},
    {"setup-3", [](Preview& p) { return SetupWizard(p, 2); }},
    {"setup-4", [](Preview& p) { return SetupWizard(p, 3); }},
    {"find-online", [](Preview& p) -> QWidget* {
         // Account details only for this picture, kept for the session.
         static SessionCredentials accounts;
         return new frmFindOnline(p.context, accounts, -1);
     }},
    {"review-matches", ReviewMatches},
    {"parameter-entry", [](Preview& p) -> QWidget* { return new frmParameterEntry(p.context, ParameterDraft::ForEdit(p.context.catalogue, 1, 0), QStringLiteral("demo.ini"), QStringLiteral("Demo Arcade"), QStringLiteral("Edit parameter of Demo Arcade")); }},
    {"advanced-range", [](Preview& p) { return AdvancedParameter(p, advancedkindRange); }},
    {"advanced-set", [](Preview& p) { return AdvancedParameter(p, advancedkindDistinctSet); }},
    {"configuration-entries", ConfigurationEntries},
    {"preferences", [](Preview& p) -> QWidget* { return new frmPreferences(p.context); }},
    {"tsr-edit", [](Preview& p) -> QWidget* { return new frmTSREdit(p.context); }},
    {"standing-data", [](Preview& p) -> QWidget* { return new frmStandingData(p.context); }},
    {"group-selector", [](Preview& p) -> QWidget* { return new frmGroupSelector(p.context, {1, 2, 3}); }},
    {"game-manager", [](Preview& p) { return GameManagerWindow(p, false); }},
    {"game-manager-new", [](Preview& p) { return GameManagerWindow(p, true); }},
    {"zip-element", [](Preview& p) -> QWidget* { return new frmZIPElementSelector(p.context, {QStringLiteral("pacman.a"), QStringLiteral("pacman.b"), QStringLiteral("readme.txt")}); }},
    {"multi-add", [](Preview& p) { return MultiAdd(p, 0); }},
    {"multi-add-1", [](Preview& p) { return MultiAdd(p, 1); }},
    {"multi-add-2", [](Preview& p) { return MultiAdd(p, 2); }},
    {"multi-add-3", [](Preview& p) { return MultiAdd(p, 3); }},
    {"multi-add-4", [](Preview& p) { return MultiAdd(p, 4); }},
    {"multi-add-5", [](Preview& p) { return MultiAdd(p, 5); }},
    {"game-settings", [](Preview& p) -> QWidget* { return new frmGlobalSettings(p.context, {}); }},
    {"select-directory", SelectDirectory},
    {"select-extensions", SelectExtensions},
    {"detected-games", DetectedGamesWindow},
    {"media-location", [](Preview& p) -> QWidget* { return new frmMediaLocations(p.context); }},
    {"media-search", [](Preview& p) -> QWidget* { return new frmFindResourceFiles(p.context); }},
    {"media-results", [](Preview& p) -> QWidget* { return new frmDisplayResults(p.context, {QStringLiteral("Video: Asteroid Belt / Asteroid_Belt.bin [Demo Arcade]"), QStringLiteral("Brick Breaker / Brick_Breaker.bin [Demo Arcade]")}); }},
    {"task-wizard", [](Preview& p) { return TaskWizardWindow(p, 1); }},
    {"import-games", ImportGames},
    {"import-export", [](Preview& p) { return ImportExport(p, ImportExportWizard::TaskPage); }},
    {"import-export-emulator", [](Preview& p) { return ImportExport(p, ImportExportWizard::EmulatorPage); }},
    {"import-export-file", [](Preview& p) { return ImportExport(p, ImportExportWizard::FilePage); }},
    {"import-export-path", [](Preview& p) { return ImportExport(p, ImportExportWizard::PathPage); }},
    {"import-export-parameter", [](Preview& p) { return ImportExport(p, ImportExportWizard::ParameterPage); }},
    {"import-export-finish", [](Preview& p) { return ImportExport(p, ImportExportWizard::FinishPage); }},
    {"task-wizard-2", [](Preview& p) { return TaskWizardWindow(p, 2); }},
};

// Lists the window names in table order, for the help text and for the unknown-name error.
QStringList WindowNames()
{
    QStringList names;
    for (const auto& window : Windows)
        names << QString::fromLatin1(window.name);
    return names;
}

// The catalogue files a window reads; the main window reads them itself.
bool LoadCatalogue(AppContext& context)
{
    // Every outcome other than Fatal counts as loaded, so a catalogue with non-fatal read problems
    // still opens the window.
    return StartUp::LoadCatalogue(context, true).outcome != CatalogueLoad::Outcome::Fatal;
}

// Prints the message to stderr under the tool's name and returns 1 as the exit code.
int Fail(const QString& message)
{
    std::fprintf(stderr, "kavra-window-preview: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// The order matters. Environment variables are set first, then the application is built, then the
// demo folder and context are prepared, the window is chosen and opened, and finally a timer grabs
// the picture.
int main(int argc, char** argv)
{
    // The scale has to be known before the application starts.
    for (int i = 1; i + 1 < argc; ++i) {
        // Scans the raw arguments for --scale, because QT_SCALE_FACTOR is read when QApplication
        // is built. If --scale is given twice, the last value wins.
        if (qstrcmp(argv[i], "--scale") == 0)
            qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    }
    // Without a display, an offscreen screen large enough for any size asked for.
    QTemporaryDir screenDir;
    // The offscreen screen is used only when no platform is chosen and there is neither an X nor a
    // Wayland display. The screen is 3840x2400 at 96 dpi with a pixel ratio of 1, so every
    // requested size fits unscaled.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        const QString config = screenDir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "preview", "x": 0, "y": 0, "width": 3840, "height": 2400,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        // screenDir is declared before app, so the screen file outlives the application that reads
        // it.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    QApplication app(argc, argv);
    QApplication::setStyle(new FocusFrameStyle); // as the program draws
    QApplication::setApplicationName(QStringLiteral("Kavra"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves a picture of one window of Kavra on the demo catalogue."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("window"), WindowNames().join(QStringLiteral(", ")));
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("the PNG file to write"));
    parser.addOption({QStringLiteral("size"), QStringLiteral("window size"), QStringLiteral("WIDTHxHEIGHT")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("scale factor"), QStringLiteral("FACTOR")});
    parser.addOption({QStringLiteral("game"), QStringLiteral("the game to select"), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("tab"), QStringLiteral("the tab to show, counted from 0"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("the language folder to show the texts of"),
                      QStringLiteral("FOLDER")});
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    // Anything other than exactly a window name and a picture path prints the help and exits with
    // status 1.
    if (arguments.size() != 2)
        parser.showHelp(1);

    QTemporaryDir dir;
    const QString appFolder = dir.filePath(QStringLiteral("app"));
    QString error;
    // The demo catalogue is built inside a temporary folder, which is removed when main returns.
    if (!DemoFolder(appFolder, QStringLiteral(KAVRA_DATA_DIR), QStringLiteral(KAVRA_DEMO_EMULATOR)).Build(&error))
        return Fail(error);
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context(appFolder, prompter, platform);
    context.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR); // the ready-made emulators
    // Only the first damaged file is reported.
    if (const QList<ReadError> damaged = StartUp::LoadSettingsAndTexts(context); !damaged.isEmpty())
        return Fail(damaged.first().text());
    if (parser.isSet(QStringLiteral("language"))) {
        // The texts are loaded again after the language is changed. The result of installing the
        // Qt translations is ignored, so a language without them still shows the program's own
        // texts.
        context.settings.gstrLanguage = parser.value(QStringLiteral("language"));
        if (const QList<ReadError> damaged = StartUp::LoadTextsAndStandingData(context); !damaged.isEmpty())
            return Fail(damaged.first().text());
        static_cast<void>(QtTranslations::Install(app, context.settings.gstrLanguage));
    }
    Preview preview{context, parser.value(QStringLiteral("game"))};

    std::unique_ptr<QWidget> window;
    // The catalogue is loaded only once a name matches, so an unknown name fails with the list of
    // names and no loading.
    for (const auto& candidate : Windows) {
        if (arguments[0] != QLatin1String(candidate.name))
            continue;
        if (arguments[0] != QLatin1String("main") && !LoadCatalogue(context))
            return Fail(QStringLiteral("the demo catalogue did not load"));
        window.reset(candidate.open(preview));
        if (!window)
            return Fail(QStringLiteral("the window did not open"));
    }
    if (!window)
        return Fail(QStringLiteral("no window named %1; there are %2").arg(arguments[0], WindowNames().join(u' ')));

    // For example, "1024x768" splits into 1024 and 768. Anything that does not split into exactly
    // two parts leaves the size unchanged, and a non-number gives 0.
    const QStringList size = parser.value(QStringLiteral("size")).split(u'x');
    if (size.size() == 2)
        window->resize(size[0].toInt(), size[1].toInt());
    if (parser.isSet(QStringLiteral("tab"))) {
        // Only the first tab widget found is switched. --tab does nothing on a window without one.
        if (auto* tabs = window->findChild<QTabWidget*>())
            tabs->setCurrentIndex(parser.value(QStringLiteral("tab")).toInt());
    }
    window->show();
    const QString picture = arguments[1];
    // Long enough for the media of the selected game to load and paint.
    QTimer::singleShot(1000, window.get(), [&window, picture] {
        QApplication::exit(window->grab().save(picture) ? 0 : 1);
    });
    const int result = app.exec();
    if (result != 0)
        return Fail(QStringLiteral("could not write ") + picture);
    // On success, the picture's path is printed to stdout.
    std::printf("%s\n", qPrintable(picture));
    return 0;
}
