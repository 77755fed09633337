#include "app/StartUp.h"

#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/IndexList.h"
#include "catalogue/MediaMoveJournal.h"
#include "catalogue/ResourceRegistry.h"
#include "catalogue/StandingDataStore.h"
#include "catalogue/TSRStore.h"
#include "files/FileTransaction.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "app/CatalogueReadAhead.h"
#include "app/CatalogueSaver.h"
#include "app/CatalogueSnapshot.h"
#include "zip/ZipWriter.h"
#include "app/CatalogueStorage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace kavra {

namespace {

void Progress(AppContext& context, int value, const QString& message)
{
    context.prompter.progress(value, StartUp::LoaderProgressLimit, message);
}

void FixedMessage(AppContext& context, const QString& text, int style)
{
    PromptMessage message;
    message.text = text;
    message.title = QStringLiteral("Kavra");
    message.style = style;
    context.prompter.showMessage(message);
}

void MarkSelectedEmulators(AppContext& context)
{
    Catalogue& catalogue = context.catalogue;
    const QStringList names = context.settings.gstrSelectedEmulatorNames.split(u'|', Qt::SkipEmptyParts);
    QList<int> selected;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        EmulatorRecord& emulator = catalogue.emulator(id);
        emulator.booSelected = names.contains(emulator.strName, Qt::CaseInsensitive);
        if (emulator.booSelected)
            selected.append(id.value);
    }
    context.catalogue.gstrSelectedEmulators = IndexListText(selected);
}

// Data files are named in the case Windows ignores; find them whatever their case.
QString ExistingFile(const QString& folder, const QString& name)
{
    const QString exact = folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList matches = QDir(folder).entryList({name}, QDir::Files);
    return matches.isEmpty() ? exact : folder + u'/' + matches.first();
}

// Remembers a damaged file so that nothing saves over it; a missing one is no damage.
void Remember(AppContext& context, const QString& path, const ReadResult& result)
{
    if (result.damaged())
        context.damagedFiles.append(path);
}

QString FirstHelpFile(const AppContext& context, const QStringList& names)
{
    const QString folders[] = {QStringLiteral("Languages/") + context.settings.gstrLanguage,
                               QStringLiteral("Languages/English")};
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QString file = context.DataFile(folder + u'/' + name);
            if (QFileInfo::exists(file))
                return file;
        }
    }
    return QString();
}

} // namespace

QString StartUp::RecoverInterruptedSaves(const QString& appFolder)
{
    if (QString problem = FileTransaction::Recover(CatalogueSnapshot::JournalPath(appFolder)); !problem.isEmpty())
        return problem;
    for (CatalogueFile file : CatalogueSnapshot::SaveOrder) {
        const QString name = CatalogueSnapshot::Name(file);
        if (file != CatalogueFile::Genres && file != CatalogueFile::Countries) {
            RemoveInterruptedSaves(appFolder + u'/' + name);
            continue;
        }
        const QString languages = appFolder + QStringLiteral("/Languages");
        for (const QString& language : QDir(languages).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            RemoveInterruptedSaves(languages + u'/' + language + u'/' + name);
    }
    return {};
}

FileWrite StartUp::RepairInterruptedMoves(AppContext& context)
{
    if (MediaMoveJournal::Repair(context.catalogue, context.gstrAppPath) > 0) {
        if (FileWrite saved = context.SaveFiles(CatalogueFile::Games); !saved)
            return saved;
    }
    MediaMoveJournal::Drop(context.gstrAppPath);
    return {};
}

ReadResult StartUp::ReadSettingsFile(AppContext& context)
{
    ReadResult result = context.settings.ReadSettings(context.SettingsFile());
    Remember(context, context.SettingsFile(), result);
    return result;
}

QList<ReadError> StartUp::LoadTextsAndStandingData(AppContext& context)
{
    auto& localiser = context.localiser;
    localiser.SetLanguageFolder(context.LanguageTextsFolder());
    context.gbooMainFormLoaded = false;

    Progress(context, 0, QStringLiteral("Loading control text."));
    if (localiser.LoadControlText())
        Progress(context, 1, QStringLiteral("Loading messages."));
    else
        FixedMessage(context, QStringLiteral("Unable to load Kavra; couldn't locate the control text resource"),
                     msgbox::Critical);
    if (localiser.LoadMessagesFromResource())
        Progress(context, 2, QStringLiteral("Loading procedural text."));
    else
        FixedMessage(context, QStringLiteral("Unable to load Kavra; couldn't locate the message text resource"),
                     msgbox::Critical);
    if (localiser.LoadPreceduralTextFromResource())
        Progress(context, 3, QString());
    else
        FixedMessage(context,
                     QStringLiteral("Unable to load Kavra; couldn't locate the procedural text resource"),
                     msgbox::Critical);

    // A missing list is not reported: games that need it name it when they fail.
    QList<ReadError> damaged;
    const QString language = context.LanguageFolder() + u'/';
    const ReadResult countries = CatalogueStorage::ReadCountries(context);
    Remember(context, language + QLatin1String(StandingDataStore::CountriesFileName), countries);
    if (countries.damaged())
        damaged.append(countries.error());
    const ReadResult genres = CatalogueStorage::ReadGenres(context);
    Remember(context, language + QLatin1String(StandingDataStore::GenresFileName), genres);
    if (genres.damaged())
        damaged.append(genres.error());
    CatalogueStorage::SetDisplayTypesAndColours(context);
    return damaged;
}

QList<ReadError> StartUp::LoadSettingsAndTexts(AppContext& context)
{
    QList<ReadError> damaged;
    if (const ReadResult settings = ReadSettingsFile(context); settings.damaged())
        damaged.append(settings.error());
    return damaged + LoadTextsAndStandingData(context);
}

void StartUp::ReportDamagedFiles(AppContext& context, const QList<ReadError>& damaged)
{
    for (const ReadError& error : damaged)
        context.localiser.DisplayMessage(Message::FileUnreadable, error.file, msgbox::Exclamation, error.text());
}

QString StartUp::HelpFile(const AppContext& context)
{
    // The help is HTML; folders laid out before it was named so keep the old name.
    return FirstHelpFile(context, {QStringLiteral("Kavra.html"), QStringLiteral("Kavra.CHM")});
}

QString StartUp::HelpPage(const AppContext& context, const QString& page)
{
    // A page name from the program's own table, never a path.
    if (page.isEmpty() || page.contains(u'/') || page.startsWith(u'.'))
        return QString();
    return FirstHelpFile(context, {page});
}

bool StartUp::BuildEmulatorIconList(AppContext& context, bool reset)
{
    auto& catalogue = context.catalogue;
    const QString defaultIcon = CatalogueStorage::DefaultIconFile(context);
    if (reset) {
        catalogue.gstrEmulatorIcons = {defaultIcon};
        if (!QFileInfo::exists(defaultIcon))
            return false;
    }
    auto& icons = catalogue.gstrEmulatorIcons;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        EmulatorRecord& emulator = catalogue.emulator(id);
        QString icon = emulator.strIconFile;
        if (icon.isEmpty()) {
            icon = defaultIcon;
        } else if (!QFileInfo(icon).isFile()) {
            const QString inFolder =
                context.AppFile(QStringLiteral("Emulator Icons/") + QFileInfo(QString(icon).replace(u'\\', u'/')).fileName());
            icon = QFileInfo(inFolder).isFile() ? inFolder : defaultIcon;
        }
        qsizetype index = -1;
        for (qsizetype k = 0; k < icons.size() && index < 0; ++k) {
            if (icons[k].compare(icon, Qt::CaseInsensitive) == 0)
                index = k;
        }
        if (index < 0) {
            index = icons.size();
            icons.append(icon);
        }
        emulator.intIconIndex = int(index);
    }
    return true;
}

CatalogueLoad StartUp::LoadCatalogue(AppContext& context, bool resetIconList, CatalogueReadAhead* readAhead)
{
    // Nothing saves a half-read catalogue; a save waits until the reading is done.
    context.catalogueLoading = true;
    // Whatever was read, those who show the catalogue start over.
    const auto done = qScopeGuard([&context] {
        context.catalogueLoading = false;
        context.model.Reset();
    });
    // Each file read remembers its damage, so that the exit leaves the file as it is.
    const auto failed = [&context](const char* name, const ReadResult& result, CatalogueLoad::Outcome outcome) {
        Remember(context, context.AppFile(QString::fromLatin1(name)), result);
        return CatalogueLoad{outcome, result.error(), {}};
    };

    // The bar runs from 4 to the end over the games, counting them: a large
    // catalogue takes seconds.
    const auto gamesRead = [&context](qsizetype read, qsizetype announced) {
        const qint64 span = LoaderProgressLimit - 4;
        context.prompter.progress(4 * announced + span * read, LoaderProgressLimit * announced,
                                  QStringLiteral("Loading games: %L1 of %L2").arg(read).arg(announced));
    };
    Progress(context, 3, QStringLiteral("Loading emulators."));
    std::optional<CatalogueReadAhead::Read> readAlready;
    if (readAhead) {
        readAlready = readAhead->TakeInto(context.catalogue, [&](qsizetype read, qsizetype announced) {
            if (read > 0)
                gamesRead(read, announced);
            context.prompter.processEvents();
        });
    }
    if (const ReadResult emulators = readAlready ? readAlready->emulators : CatalogueStorage::ReadEmulators(context);
        !emulators)
        return failed(EmulatorsStore::FileName, emulators, CatalogueLoad::Outcome::Fatal);
    // Games read ahead were counted while they were read: the bar does not go back.
    if (!readAlready) {
        Progress(context, 4, QStringLiteral("Loading games"));
        context.prompter.processEvents();
    }

    MarkSelectedEmulators(context);
    if (!BuildEmulatorIconList(context, resetIconList))
        return CatalogueLoad{CatalogueLoad::Outcome::Fatal, std::nullopt, CatalogueStorage::DefaultIconFile(context)};

    const ReadResult games = readAlready ? readAlready->games : CatalogueStorage::ReadGames(context, gamesRead);
    if (!games)
        return failed(GamesStore::FileName, games, CatalogueLoad::Outcome::Fatal);
    Progress(context, LoaderProgressLimit, QStringLiteral("Loading games"));

    if (const ReadResult tsrs = CatalogueStorage::ReadTSRs(context); !tsrs)
        return failed(TSRStore::FileName, tsrs, CatalogueLoad::Outcome::LoadedWithoutLists);
    if (const ReadResult groups = CatalogueStorage::ReadGroups(context); !groups)
        return failed(GroupsStore::FileName, groups, CatalogueLoad::Outcome::Fatal);
    return CatalogueLoad{};
}

ReadResult StartUp::LoadResourceRegistry(AppContext& context)
{
    ReadResult result = CatalogueStorage::ReadResourceRegistry(context);
    Remember(context, context.AppFile(QString::fromLatin1(ResourceRegistry::FileName)), result);
    return result;
}

void StartUp::ReportCatalogueLoad(AppContext& context, const CatalogueLoad& load)
{
    if (!load.missingDefaultIcon.isEmpty()) {
        FixedMessage(context,
                     QStringLiteral("Unable to locate the default emulator icon (") + load.missingDefaultIcon
                         + QStringLiteral(").  Kavra will exit"),
                     msgbox::Critical);
        return;
    }
    if (!load.error)
        return;
    const int style = load.outcome == CatalogueLoad::Outcome::Fatal ? msgbox::Critical : msgbox::Exclamation;
    context.localiser.DisplayMessage(Message::FileUnreadable, load.error->file, style, load.error->text());
}

QList<FileWrite> StartUp::SaveAllFiles(AppContext& context)
{
    if (context.catalogueLoading)
        return {};
    // A save in the background must not land after these.
    if (context.saver)
        context.saver->StopBackground();
    QList<FileWrite> failures;
    // File by file: one that cannot be saved keeps no other from being saved.
    for (CatalogueFile file : CatalogueSnapshot::SaveOrder) {
        if (FileWrite saved = context.SaveFiles(file); !saved)
            failures.append(std::move(saved));
    }
    // The backup is a convenience; its failure is not reported.
    if (context.settings.gbooBackupOnExit)
        static_cast<void>(BackUpDataFiles(context));
    return failures;
}

void StartUp::SaveAll(AppContext& context)
{
    // The message names the file; the detail says why, so the user can act on it.
    for (const FileWrite& failure : SaveAllFiles(context))
        context.localiser.DisplayMessage(Message::FileNotWritten, QFileInfo(failure.path()).fileName(),
                                         msgbox::Exclamation, failure.text());
}

bool StartUp::BackUpDataFiles(AppContext& context, const QString& archiveName)
{
    const QString folder = context.AppFile(QStringLiteral("BackUp"));
    const QDateTime now = QDateTime::currentDateTime();
    QFileInfoList archives = QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files);
    if (archives.size() > 9) {
        // Only archives dated before 25 days from now count, so one with a
        // future time (a clock set wrong) is never taken for the oldest.
        const QDateTime limit = now.addDays(25);
        const QFileInfo* oldest = nullptr;
        for (const QFileInfo& archive : archives) {
            if (archive.lastModified() < limit && (!oldest || archive.lastModified() < oldest->lastModified()))
                oldest = &archive;
        }
        if (oldest)
            QFile::remove(oldest->absoluteFilePath());
    }
    const QString name = archiveName.isEmpty()
        ? folder + u'/' + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".zip")
        : archiveName;
    if (!QFileInfo(folder).isDir() && archiveName.isEmpty())
        return false;
    ZipWriter writer(name, context.gstrAppPath);
    const QString app = context.gstrAppPath;
    const QString language = context.LanguageFolder();
    QStringList files;
    for (const char* file : {"GAMES.KAV", "EMULATORS.KAV", "GROUPS.KAV", "TSR.KAV", "Resources.KAV", "Kavra.INI"})
        files << ExistingFile(app, QString::fromLatin1(file));
    files << ExistingFile(language, QString::fromLatin1(StandingDataStore::CountriesFileName))
          << ExistingFile(language, QString::fromLatin1(StandingDataStore::GenresFileName));
    // A file that is not there (no registry yet) is left out of the archive.
    for (const QString& file : files)
        static_cast<void>(writer.addFile(file));
    return writer.write();
}

} // namespace kavra
