#include "CliCatalogue.h"

#include "CliCommand.h"
#include "CommandError.h"
#include "TerminalPrompter.h"
#include "app/RunStatistics.h"
#include "app/CatalogueSeed.h"
#include "app/CatalogueSnapshot.h"
#include "app/KavraApplicationFolder.h"
#include "app/StartUp.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>

namespace kavra::cli {

namespace {

// A file that could not be saved ends the command: which file, and why.
void Save(const FileWrite& saved)
{
    if (!saved)
        throw CommandError{saved.text()};
}

} // namespace

CliCatalogue::CliCatalogue(const QString& appFolder, TerminalPrompter& prompter)
    : m_appFolder(QDir::cleanPath(QFileInfo(appFolder).absoluteFilePath()))
    , m_prompter(prompter)
    , m_context(m_appFolder, prompter, m_platform)
{
    m_context.gstrCommandInterpreter = QStringLiteral("/bin/sh");
    KavraApplicationFolder::SetProgramFolder(m_context, QCoreApplication::applicationDirPath());
}

void CliCatalogue::Load(Access access, bool withResources)
{
    if (!QFileInfo(m_appFolder).isDir())
        throw CommandError{QStringLiteral("the application folder ") + m_appFolder + QStringLiteral(" does not exist")};
    if (access == Access::Change && !m_lock.emplace(m_appFolder).Acquire()) {
        if (!m_lock->Problem().isEmpty())
            throw CommandError{m_lock->Problem()};
        throw CommandError{QStringLiteral("the catalogue in ") + m_appFolder
                           + QStringLiteral(" is in use by Kavra or another command; Kavra saves the catalogue"
                                            " while it runs, so close it first")};
    }
    RecoverInterruptedSaves(access);
    // A folder without a catalogue starts with an empty one, as in Kavra.
    if (const CatalogueSeed::Result seed = CatalogueSeed::SeedEmptyCatalogue(m_context); seed.failed())
        throw CommandError{QStringLiteral("no catalogue could be set up in ") + m_appFolder + QStringLiteral(": ")
                           + seed.text()};
    // Each file that cannot be read ends the command with where and why.
    const auto fail = [](const ReadError& error) { throw CommandError{error.text()}; };
    // A missing settings file leaves the defaults, as it does for Kavra.
    if (const ReadResult settings = StartUp::ReadSettingsFile(m_context); settings.damaged())
        fail(settings.error());
    if (const QList<ReadError> damaged = StartUp::LoadTextsAndStandingData(m_context); !damaged.isEmpty())
        fail(damaged.first());
    const CatalogueLoad load = StartUp::LoadCatalogue(m_context, true);
    // Without a TSR file the catalogue is still whole: Kavra goes on without lists.
    const bool missingTsrFile = load.outcome == CatalogueLoad::Outcome::LoadedWithoutLists && load.error
                                && load.error->kind == ReadError::Kind::Missing;
    if (!load.loaded() && !missingTsrFile)
        throw CommandError{load.text()};
    if (withResources) {
        if (const ReadResult registry = StartUp::LoadResourceRegistry(m_context); registry.damaged())
            fail(registry.error());
    }
    // The sessions of stand-alone launches count in every listing, and stay
    // in their file until a saved games file holds them.
    RunStatistics::TakeIn(m_context);
    m_loadedGenres = m_context.catalogue.gstrGenres;
    m_loadedOrigins = m_context.catalogue.gstrOrigins;
    if (access == Access::Change) {
        if (const FileWrite repaired = StartUp::RepairInterruptedMoves(m_context); !repaired)
            throw CommandError{repaired.text()};
    }
}

void CliCatalogue::RecoverInterruptedSaves(Access access)
{
    // A command that only reads puts right what a kill left when nobody holds
    // the catalogue; Kavra, if it holds it, did so at its start.
    std::optional<CatalogueLock> briefly;
    if (access == Access::Read) {
        if (!QFileInfo::exists(CatalogueSnapshot::JournalPath(m_appFolder)) || !briefly.emplace(m_appFolder).Acquire())
            return;
    }
    if (const QString problem = StartUp::RecoverInterruptedSaves(m_appFolder); !problem.isEmpty())
        throw CommandError{QStringLiteral("a change to the catalogue that was cut short cannot be finished: ") + problem};
}

int CliCatalogue::EmulatorNamed(const QString& name) const
{
    const Catalogue& catalogue = m_context.catalogue;
    for (EmulatorId id : catalogue.emulators()) {
        if (catalogue.emulator(id).strName.compare(name, Qt::CaseInsensitive) == 0)
            return id.value;
    }
    throw CommandError{QStringLiteral("unknown emulator \"") + name + u'"'};
}

QList<int> CliCatalogue::Games(int emulatorIndex) const
{
    QList<int> games;
    const Catalogue& catalogue = m_context.catalogue;
    for (GameId id : catalogue.games()) {
        if (emulatorIndex < 0 || catalogue.game(id).intEmulator == emulatorIndex)
            games.append(id.value);
    }
    return games;
}

int CliCatalogue::GameNamed(const QString& nameOrIndex, int emulatorIndex) const
{
    const Catalogue& catalogue = m_context.catalogue;
    const QList<int> candidates = Games(emulatorIndex);
    QList<int> named;
    for (int index : candidates) {
        if (catalogue.game(GameId(index)).strName.compare(nameOrIndex, Qt::CaseInsensitive) == 0)
            named.append(index);
    }
    if (named.size() > 1)
        throw CommandError{QStringLiteral("%1 games are named \"%2\"; choose one with --emulator or by its index")
                               .arg(named.size())
                               .arg(nameOrIndex)};
    if (named.size() == 1)
        return named.first();
    bool isNumber = false;
    const int index = nameOrIndex.toInt(&isNumber);
    if (isNumber && candidates.contains(index))
        return index;
    throw CommandError{QStringLiteral("unknown game \"") + nameOrIndex + u'"'};
}

void CliCatalogue::Save(CatalogueFileSet files)
{
    // Games store their genre and country as positions in these lists, and
    // matching appends names it does not know: a games file saved without the
    // grown lists would point beyond them and no longer load.
    if (files.testFlag(CatalogueFile::Games)) {
        if (m_context.catalogue.gstrGenres != m_loadedGenres)
            files |= CatalogueFile::Genres;
        if (m_context.catalogue.gstrOrigins != m_loadedOrigins)
            files |= CatalogueFile::Countries;
    }
    kavra::cli::Save(m_context.SaveFiles(files));
}

void CliCatalogue::KeepUntilExit(std::shared_ptr<CliCatalogue> catalogue, CommandInput& input)
{
    catalogue->m_lock.reset();
    input.keepUntilExit(std::move(catalogue));
}

} // namespace kavra::cli
