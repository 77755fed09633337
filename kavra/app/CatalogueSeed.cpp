#include "app/CatalogueSeed.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/StandingDataStore.h"
#include "catalogue/TSRStore.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "app/CatalogueStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace kavra {

namespace {

using Result = CatalogueSeed::Result;

Result Failure(const QString& file, const QString& reason)
{
    return {Result::Outcome::Failed, file, reason};
}

const QString kNotWritten = QStringLiteral("cannot be written (the folder is read-only or the disk is full)");

// Copies a shipped file where the application folder has none; a missing
// shipped file is no failure (the load reports what it then misses).
Result CopyShipped(const AppContext& context, const QString& relative)
{
    const QString target = context.AppFile(relative);
    const QString source = context.sharedDataFolder + u'/' + relative;
    if (context.sharedDataFolder.isEmpty() || QFileInfo::exists(target) || !QFileInfo(source).isFile())
        return {};
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Failure(source, QStringLiteral("cannot be read"));
    if (!QDir().mkpath(QFileInfo(target).path()))
        return Failure(target, kNotWritten);
    if (const FileWrite written = WriteFileAtomically(target, in.readAll()); !written)
        return Failure(target, QStringLiteral("cannot be written: ") + written.reason());
    return {};
}

// Every language shipped with the program, as folder names.
QStringList ShippedLanguages(const AppContext& context)
{
    if (context.sharedDataFolder.isEmpty())
        return {};
    return QDir(context.sharedDataFolder + QStringLiteral("/Languages")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

QString CatalogueSeed::Result::text() const
{
    return file + QStringLiteral(": ") + reason;
}

const QStringList& CatalogueSeed::CatalogueFiles()
{
    static const QStringList files{QString::fromLatin1(EmulatorsStore::FileName), QString::fromLatin1(GamesStore::FileName),
                                   QString::fromLatin1(TSRStore::FileName), QString::fromLatin1(GroupsStore::FileName)};
    return files;
}

bool CatalogueSeed::CatalogueExists(const QString& appFolder)
{
    // Named in the case Windows ignores: a GAMES.KAV is the games file too.
    return !QDir(appFolder).entryList(CatalogueFiles(), QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden).isEmpty();
}

Settings CatalogueSeed::FirstStartSettings()
{
    Settings settings;
    settings.gstrLanguage = QStringLiteral("English");
    settings.gudtDefaultMediaLocations = {
        MediaSearchPath{QStringLiteral("Gameplay image"), QStringLiteral("Preview"), QString(), mediatypePicture, false},
        MediaSearchPath{QStringLiteral("Flyer image"), QStringLiteral("Flyer"), QString(), mediatypePicture, false},
        MediaSearchPath{QStringLiteral("Cabinet image"), QStringLiteral("Cabinet"), QString(), mediatypePicture, false},
        MediaSearchPath{QStringLiteral("Game information"), QStringLiteral("Information"), QString(), mediatypeText,
                        false},
    };
    settings.gbooShowListCount = true;
    settings.gbooShowEmulatorList = true;
    settings.gbooShowParameterList = true;
    settings.gbooDeleteExtractedFiles = true;
    settings.gbooOutputToScreen = true;
    settings.gintCurrentGroup = -1;
    settings.glngPreviewMode = 2; // fit, keeping the picture's proportions
    settings.gsngToggleDelay = 3000;
    return settings;
}

CatalogueSeed::Result CatalogueSeed::SeedEmptyCatalogue(AppContext& context)
{
    const QString folder = context.gstrAppPath;
    if (CatalogueExists(folder))
        return {};

    // The user's own settings stay; without them this start has the first start's.
    if (!QFileInfo::exists(context.SettingsFile())) {
        context.settings = FirstStartSettings();
        if (const FileWrite saved = context.settings.WriteSettings(context.SettingsFile()); !saved)
            return Failure(context.SettingsFile(), QStringLiteral("cannot be written: ") + saved.reason());
    }
    // The lists are edited and saved in the application folder, so every
    // shipped language gets its copy; the texts are read where they were shipped.
    for (const QString& language : ShippedLanguages(context)) {
        for (const char* list : {StandingDataStore::GenresFileName, StandingDataStore::CountriesFileName}) {
            if (Result copied = CopyShipped(context, QStringLiteral("Languages/%1/%2").arg(language, QLatin1String(list)));
                copied.failed())
                return copied;
        }
    }
    if (Result copied = CopyShipped(context, QStringLiteral("Emulator Icons/Emulators.ico")); copied.failed())
        return copied;
    for (const char* name : {"Resources", "BackUp", "Output"}) {
        const QString path = context.AppFile(QString::fromLatin1(name));
        if (!QDir().mkpath(path))
            return Failure(path, QStringLiteral("cannot be created (the folder is read-only or the disk is full)"));
    }

    // The catalogue files last and all or none, so that a start that fails
    // here finds no catalogue next time and tries again.
    AppContext empty(folder, context.prompter, context.platform);
    const struct {
        const char* name;
        std::function<FileWrite()> write;
    } files[] = {
        {TSRStore::FileName, [&] { return CatalogueStorage::WriteTSRs(empty); }},
        {GroupsStore::FileName, [&] { return CatalogueStorage::WriteGroups(empty); }},
        {GamesStore::FileName, [&] { return CatalogueStorage::WriteGames(empty); }},
        {EmulatorsStore::FileName, [&] { return CatalogueStorage::WriteEmulators(empty); }},
    };
    QStringList written;
    for (const auto& file : files) {
        const QString path = context.AppFile(QString::fromLatin1(file.name));
        if (const FileWrite saved = file.write(); !saved) {
            for (const QString& done : written)
                QFile::remove(done);
            return Failure(path, QStringLiteral("cannot be written: ") + saved.reason());
        }
        written << path;
    }
    return {Result::Outcome::Seeded, {}, {}};
}

void CatalogueSeed::Report(AppContext& context, const Result& result)
{
    if (result.failed())
        context.localiser.DisplayMessage(Message::CatalogueNotCreated, context.gstrAppPath, msgbox::Critical,
                                         result.text());
}

} // namespace kavra
