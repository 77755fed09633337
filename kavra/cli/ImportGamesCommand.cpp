// Bringing a collection in from another front end: import-games.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "InputFile.h"
#include "PathMapOption.h"
#include "PrintableText.h"
#include "TerminalPrompter.h"
#include "emulators/EmulatorEdits.h"
#include "import/GameImport.h"

#include <QDir>
#include <QFileInfo>

#include <numeric>

namespace kavra::cli {

namespace {

// Notes about single entries are listed up to this many; every kind is counted.
constexpr int kListedNotes = 10;

GameListFormat FormatOf(const CommandInput& input)
{
    const QString name = input.value("format");
    if (name.isEmpty())
        throw CommandError{QStringLiteral("import-games needs the list's format (--format esde|retroarch|attract|pegasus)"),
                           kUsageExitCode};
    const std::optional<GameListFormat> format = GameListFormatNamed(name);
    if (!format)
        throw CommandError{QStringLiteral("unknown list format \"%1\" (esde, retroarch, attract or pegasus)").arg(name),
                           kUsageExitCode};
    return *format;
}

// The emulator of that name, or -1 when the import is to make it.
int ExistingEmulator(CliCatalogue& catalogue, const QString& name)
{
    try {
        return catalogue.EmulatorNamed(name);
    } catch (const CommandError&) {
        return -1;
    }
}

// The folder an option names, made absolute; empty when the option is not given.
QString ExistingFolderOption(const CommandInput& input, const char* option)
{
    const QString given = input.value(option);
    if (given.isEmpty())
        return {};
    const QFileInfo folder(given);
    if (!folder.isDir())
        throw CommandError{QStringLiteral("the folder ") + given + QStringLiteral(" (--") + QLatin1String(option)
                               + QStringLiteral(") does not exist"),
                           kUsageExitCode};
    return QDir::cleanPath(folder.absoluteFilePath());
}

void PrintSummary(QTextStream& out, const GameImportSummary& summary, const QString& emulator)
{
    out << QStringLiteral("%1 game(s) added to %2, %3 updated, %4 unchanged, %5 skipped\n")
               .arg(summary.added)
               .arg(PrintableText(emulator))
               .arg(summary.updated)
               .arg(summary.unchanged)
               .arg(summary.skipped);
    for (auto it = summary.counts.cbegin(); it != summary.counts.cend(); ++it) {
        out << QStringLiteral("  %1 %2: %3\n")
                   .arg(IsSkipNote(it.key()) ? QStringLiteral("skipped") : QStringLiteral("note"))
                   .arg(it.value())
                   .arg(ImportNoteText(it.key()));
    }
    for (const ImportNoteAt& note : summary.notes.mid(0, kListedNotes))
        out << QStringLiteral("  line %1: %2: %3\n").arg(note.line).arg(ImportNoteText(note.note), PrintableText(note.path));
    const qint64 notes = std::accumulate(summary.counts.cbegin(), summary.counts.cend(), qint64(0));
    if (notes > kListedNotes)
        out << QStringLiteral("  ... and %1 more\n").arg(notes - kListedNotes);
}

} // namespace

void RunImportGames(CommandInput& input)
{
    const GameListFormat format = FormatOf(input);
    const QString emulatorName = input.value("emulator").trimmed();
    if (emulatorName.isEmpty())
        throw CommandError{QStringLiteral("import-games needs the emulator to import into (--emulator NAME)"),
                           kUsageExitCode};
    const QString list = QFileInfo(input.arguments[0]).absoluteFilePath();
    if (const QString problem = InputFileProblem(list); !problem.isEmpty())
        throw CommandError{problem};
    GameImportOptions options;
    options.format = format;
    options.listFile = list;
    options.overwrite = input.isSet("overwrite");
    options.progressCaption = QStringLiteral("Importing games");
    options.pathMap = PathMappings(input);
    options.romFolder = ExistingFolderOption(input, "rom-folder");
    options.mediaFolder = ExistingFolderOption(input, "media-folder");

    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    AppContext& context = catalogue.context();
    options.emulatorIndex = ExistingEmulator(catalogue, emulatorName);
    if (options.emulatorIndex < 0)
        options.newEmulator = emulatorName;
    const GameImportSummary summary = ImportGames(context, options);
    switch (summary.outcome) {
    case GameImportSummary::Imported:
        break;
    case GameImportSummary::Unreadable:
        throw CommandError{summary.problem.text() + QStringLiteral("; nothing was imported")};
    case GameImportSummary::Stopped:
        throw CommandError{QStringLiteral("the import was stopped; nothing was imported")};
    case GameImportSummary::NoEmulator:
        throw CommandError{emulatorName + QStringLiteral(" is a single-game emulator and takes no games")};
    case GameImportSummary::EmulatorNameRefused:
        throw CommandError{EmulatorNames::ProblemText(summary.emulatorName)};
    }
    // A new emulator and its games are one change.
    CatalogueFileSet files;
    if (summary.emulatorCreated)
        files |= CatalogueFile::Emulators;
    if (summary.added > 0 || summary.updated > 0)
        files |= CatalogueFile::Games;
    catalogue.Save(files);
    if (summary.emulatorCreated)
        input.out << QStringLiteral("emulator %1 created\n").arg(PrintableText(emulatorName));
    PrintSummary(input.out, summary, context.catalogue.emulator(EmulatorId(summary.emulatorIndex)).strName);
}

} // namespace kavra::cli
