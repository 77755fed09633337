#include "CliCommand.h"
#include "OnlineAccounts.h"

#include "PathMapOption.h"

namespace kavra::cli {

namespace {

QCommandLineOption ValueOption(const char* name, const char* description, const char* valueName)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              QString::fromLatin1(valueName));
}

QCommandLineOption FlagOption(const char* name, const char* description)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description));
}

QList<QCommandLineOption> ListingOptions(const char* emulatorDescription)
{
    return {ValueOption("emulator", emulatorDescription, "NAME"),
            ValueOption("format", "Output form: text (default), tsv or json.", "FORMAT")};
}

QList<CliCommand> MakeCommands()
{
    return {
        {QStringLiteral("emulators"), {}, QStringLiteral("List the emulators of the catalogue."),
         ListingOptions("Only this emulator."), RunEmulators},
        {QStringLiteral("games"), {}, QStringLiteral("List the games of the catalogue."),
         ListingOptions("Only the games of this emulator."), RunGames},
        {QStringLiteral("launch"), {QStringLiteral("GAME")},
         QStringLiteral("Run a game (named, or by its index) in its emulator and save its play statistics. "
                        "Exits with 1 when the game could not be started and 3 when it ran but its emulator "
                        "ended with an error code or by a signal (within 3 seconds: not counted as a play)."),
         {ValueOption("emulator", "Look for the game among this emulator's games.", "NAME"),
          FlagOption("print-only",
                     "Print what a launch would run (the command line, or the batch file's lines) and the "
                     "configuration lines it would change, as a diff; nothing is run or written.")},
         RunLaunch},
        {QStringLiteral("standalone"), {QStringLiteral("GAME")},
         QStringLiteral("Write the data file with which the stand-alone launcher (ostrel) starts a game (named, or by "
                        "its index) without Kavra, and print its path."),
         {ValueOption("emulator", "Look for the game among this emulator's games.", "NAME"),
          FlagOption("shortcut", "Also make the game's entry in the Kavra folder of the applications menu.")},
         RunStandalone},
        {QStringLiteral("scan"), {QStringLiteral("EMULATOR"), QStringLiteral("FOLDER")},
         QStringLiteral("Add the games found in a folder to an emulator and save the games file."),
         {ValueOption("extensions",
                      "Extensions of the game files of single-image emulators, e.g. nes,fds; they also pick the "
                      "image inside ZIP files that hold several files (default: any extension).",
                      "LIST"),
          FlagOption("recursive", "Scan the sub-folders too."), FlagOption("include-zips", "ZIP files are games."),
          FlagOption("match", "Name the games from the emulator's resource file."),
          FlagOption("media", "Attach media files from the emulator's media locations.")},
         RunScan},
        {QStringLiteral("match"), {QStringLiteral("EMULATOR")},
         QStringLiteral("Name the emulator's games from its resource file and save the games file."), {}, RunMatch},
        {QStringLiteral("import-games"), {QStringLiteral("FILE")},
         QStringLiteral("Add the games of another front end's list to an emulator (made when new) and save them."),
         {ValueOption("format", "The list's format (required): esde (gamelist.xml), retroarch (.lpl playlist), "
                                "attract (romlist) or pegasus (metadata.pegasus.txt).", "FORMAT"),
          ValueOption("emulator", "The emulator to import into (required); a new name makes a new emulator.", "NAME"),
          FlagOption("overwrite", "Give games already in the catalogue every value the list has (default: only "
                                  "the values they lack)."),
          PathMapOption(),
          ValueOption("rom-folder",
                      "The folder the list's relative paths start from (default: the list's folder); ES-DE keeps "
                      "its gamelists apart from the system's ROM folder.",
                      "DIR"),
          ValueOption("media-folder",
                      "A folder of media in a folder per kind (screenshots, covers, marquees, titlescreens, videos, "
                      "...), as ES-DE's downloaded_media/SYSTEM; each game's files are found by its file's path "
                      "under the ROM folder.",
                      "DIR")},
         RunImportGames},
        {QStringLiteral("resource-add"), {QStringLiteral("FILE")},
         QStringLiteral("Register a game resource file or a ROM DAT (XML or clrmamepro) as the one that names an "
                        "emulator's games, in place of the one that did; a damaged file is refused."),
         {ValueOption("emulator", "The emulator the file serves (required).", "NAME")},
         RunResourceAdd},
        {QStringLiteral("scrape"), {QStringLiteral("EMULATOR")},
         QStringLiteral("Fill the games' details and media from online databases (libretro thumbnails, ArcadeDB, "
                        "ScreenScraper, TheGamesDB, IGDB), keeping every answer in a cache in the application folder, "
                        "and save the games. Values and files the user set stay unless --overwrite. Sources with an "
                        "account take their details from the environment (") + OnlineAccounts::EnvironmentHelp()
             + QStringLiteral("), then the keyring (see online-account), then, for a source named with --source, "
                              "from the terminal without echo. Exits with 4 when a source's quota ended the run; "
                              "running it again goes on from the cache."),
         {ValueOption("game", "Only this game (named, or by its index); repeat for several.", "NAME"),
          ValueOption("source", "Ask this source (libretro, arcadedb, screenscraper, thegamesdb, igdb); repeat for "
                                "several (default: every source that can be used).", "S"),
          FlagOption("only-missing", "Only games that lack one of the chosen details or media."),
          ValueOption("media", "The media to fetch, of box, title, snap, marquee, video and manual (default: "
                               "box,title,snap).", "LIST"),
          FlagOption("no-media", "Fetch no media."),
          ValueOption("fields", "The details to fill, of name, year, maker, genre, players, rating and description "
                                "(default: all).", "LIST"),
          FlagOption("offline", "Answer from the cache alone; nothing is asked online."),
          FlagOption("dry-run", "Change nothing; print what would change as TSV (game, what, now, would be, source)."),
          FlagOption("overwrite", "Replace values and media files the user set, too.")},
         RunScrape},
        {QStringLiteral("online-cache"), {},
         QStringLiteral("Print the size of each online source's cache; with --source, clear that source's first."),
         {ValueOption("source", "Clear this source's cache; repeat for several.", "S"),
          ValueOption("format", "Output form: text (default), tsv or json.", "FORMAT")},
         RunOnlineCache},
        {QStringLiteral("online-account"), {QStringLiteral("SOURCE")},
         QStringLiteral("Keep the account details of thegamesdb, screenscraper or igdb in the system keyring, typed "
                        "on the terminal without echo."),
         {FlagOption("forget", "Remove them from the keyring instead.")},
         RunOnlineAccount},
        {QStringLiteral("resource-create"), {QStringLiteral("EMULATOR"), QStringLiteral("FILE")},
         QStringLiteral("Write a game resource file from the emulator's games."), {}, RunResourceCreate},
        {QStringLiteral("find"), {QStringLiteral("TEXT")},
         QStringLiteral("List the games whose chosen detail matches a text or a number."),
         {ValueOption("category",
                      "What is compared: name (default), manufacturer, year, rating, play-count, genre, players, "
                      "origin, display-type or colour.",
                      "CATEGORY"),
          ValueOption("operator",
                      "For year, rating, play-count and players: =, >, >=, < or <= (default =); TEXT is then a "
                      "number, rounded to a whole one.",
                      "OP"),
          FlagOption("whole-word", "The whole detail equals TEXT (case ignored); without it the detail contains TEXT."),
          ValueOption("emulator", "Search this emulator's games; repeat for several (default: every emulator).", "NAME"),
          ValueOption("format", "Output form: text (default), tsv or json.", "FORMAT")},
         RunFind},
        {QStringLiteral("replace"), {QStringLiteral("FIND"), QStringLiteral("REPLACE")},
         QStringLiteral("Replace a text in game names (letter case counts) and save the games file."),
         {FlagOption("proper-case", "Then capitalise the first letter of every word of every name searched."),
          ValueOption("emulator", "Only this emulator's games (default: all games).", "NAME")},
         RunReplace},
        {QStringLiteral("rename-media-to-crc"), {QStringLiteral("EMULATOR")},
         QStringLiteral("Rename media files after their games' CRCs, save the games file, print the results file."),
         {FlagOption("move", "Rename the files (default: keep them and make renamed copies)."),
          FlagOption("overwrite", "Replace files that already have the new name and no game uses."),
          FlagOption("skip-shared", "Leave alone media files that several media items use.")},
         RunRenameMediaToCrc},
        {QStringLiteral("report"), {QStringLiteral("EMULATOR"), QStringLiteral("FILE")},
         QStringLiteral("Write the list of an emulator's games to a file and print its path."),
         {FlagOption("html", "Write an HTML page (default)."), FlagOption("text", "Write plain text."),
          FlagOption("name", "Include each game's name."),
          FlagOption("maker", "Include each game's manufacturer and year."),
          FlagOption("hide-paths", "Show the game file's name without its folder."),
          FlagOption("extracted-file", "Include the file inside the ZIP file (single-image emulators)."),
          FlagOption("crc", "Include the CRC-32 of each game's image (single-image emulators).")},
         RunReport},
        {QStringLiteral("export-emulator"), {QStringLiteral("NAME"), QStringLiteral("FILE")},
         QStringLiteral("Write one emulator to a file of its own."), {}, RunExportEmulator},
        {QStringLiteral("import-emulator"), {QStringLiteral("FILE")},
         QStringLiteral("Add the emulator of an export file to the catalogue."),
         {PathMapOption()},
         RunImportEmulator},
        {QStringLiteral("media-search"), {},
         QStringLiteral("Attach the media files found for an emulator's games, save the games file and print the "
                        "games without a file as TSV. Each KIND:FOLDER is a media location (KIND is picture, video, "
                        "audio, text or html); without any, the emulator's own locations are searched."),
         {FlagOption("all",
                     "Search the games of every emulator; give no EMULATOR then. Without KIND:FOLDER the default "
                     "media locations of the preferences are searched."),
          FlagOption("remove-missing", "First remove the games' media items whose files are gone.")},
         RunMediaSearch, QStringLiteral("EMULATOR|--all [KIND:FOLDER...]")},
        {QStringLiteral("detect-emulators"), {},
         QStringLiteral("List the ready-made emulators: where each is installed and its version, or where Kavra "
                        "looked and the Debian package that provides it."),
         {ValueOption("format", "Output form: text (default), tsv or json.", "FORMAT"),
          FlagOption("installed", "Only the installed ones."),
          FlagOption("no-versions", "Do not ask the programs their versions.")},
         RunDetectEmulators},
        {QStringLiteral("add-emulator"), {},
         QStringLiteral("Add an emulator named NAME whose program is --exe PATH, or a ready-made one with --preset "
                        "(see detect-emulators); names must be new, case ignored."),
         {ValueOption("exe", "The emulator's program (required without --preset).", "PATH"),
          ValueOption("preset", "A ready-made emulator; a libretro front end makes one emulator per core.", "NAME"),
          ValueOption("name", "With --preset: the new emulator's name.", "NAME"),
          ValueOption("core", "With --preset: a core to set up (repeat for several; default: every installed core "
                              "of --system).", "CORE"),
          ValueOption("rom-folder", "With --preset: the folder of the games, for emulators that need it (MAME).",
                      "DIR"),
          ValueOption("system", "The emulated system (with --preset: which of its systems).", "TEXT"),
          ValueOption("version", "The emulator's version (with --preset: instead of the one it tells).", "TEXT"),
          ValueOption("extract-path", "Folder that ZIP files are extracted into for the emulator.", "DIR"),
          FlagOption("batch", "Start the emulator through a script with the TSR programs (default: directly)."),
          FlagOption("single-image", "Each game is one ROM or disk image file."),
          FlagOption("full-path", "Pass the game file with its full path (default: its name alone)."),
          FlagOption("process-zips", "The emulator reads ZIP files itself (default: Kavra extracts them)."),
          FlagOption("single-game", "The emulator is one game by itself; its game is added with it."),
          FlagOption("parameters-after", "Put the parameters after the game file (default: before it).")},
         RunAddEmulator, QStringLiteral("[NAME]")},
        {QStringLiteral("delete-emulator"), {QStringLiteral("NAME")},
         QStringLiteral("Remove an emulator and all its games from the catalogue."), {}, RunDeleteEmulator},
        {QStringLiteral("convert-mame"), {},
         QStringLiteral("Build MAME.KRF and the game information files from MAME's game list."),
         {ValueOption("mame", "The MAME program (required).", "PATH"),
          ValueOption("catver", "MAME's catver.ini, for the genres (default: catver.ini in the output folder).", "FILE"),
          ValueOption("history", "MAME's history.dat, for the histories (default: history.dat in the output folder).", "FILE"),
          FlagOption("html", "Write the information files as HTML (default)."),
          FlagOption("text", "Write the information files as plain text."),
          ValueOption("out", "Folder for the results (default: the application folder).", "DIR"),
          ValueOption("idle-timeout",
                      "Stop MAME when it has printed nothing for this many seconds (default: 120; 0: wait for ever).",
                      "SECONDS")},
         RunConvertMame},
    };
}

} // namespace

const QList<CliCommand>& AllCommands()
{
    static const QList<CliCommand> commands = MakeCommands();
    return commands;
}

} // namespace kavra::cli
