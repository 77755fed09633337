#include "app/CatalogueStorage.h"

#include "app/AppContext.h"
#include "app/OutputFile.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/FieldBounds.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/ResourceRegistry.h"
#include "catalogue/TSRStore.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"

#include <QFileInfo>

namespace kavra {

namespace {

QString ListFile(const AppContext& context, StandingDataStore::Which which)
{
    return context.LanguageFolder() + u'/' + QLatin1String(StandingDataStore::FileNameOf(which));
}

ReadResult ReadListFile(AppContext& context, StandingDataStore::Which which, QStringList& list)
{
    list = {QString()};
    const QString name = CatalogueStorage::StandingDataFileName(context, which);
    // The user's own list, else the one shipped with the program.
    return ReadDataFile(context.DataFile(name), name,
                        [&](QIODevice& file) { return StandingDataStore::ReadList(file, name, list); });
}

QStringList Texts(const clsLocaliser& localiser, std::initializer_list<int> numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts.append(localiser.RuntimeTextItem(number));
    return texts;
}

} // namespace

ReadResult CatalogueStorage::ReadEmulators(AppContext& context)
{
    return ReadEmulators(context.AppFile(QString::fromLatin1(EmulatorsStore::FileName)), EmulatorBlockTexts(context),
                         context.FavouritesEmulator(), context.catalogue);
}

ReadResult CatalogueStorage::ReadEmulators(const QString& file, const EmulatorsStore::BlockTexts& texts,
                                           const EmulatorRecord& favourites, Catalogue& catalogue)
{
    catalogue.ResetEmulators(favourites);
    const QString name = QString::fromLatin1(EmulatorsStore::FileName);
    return ReadDataFile(file, name,
                        [&](QIODevice& device) { return EmulatorsStore::ReadEmulators(device, name, texts, catalogue); });
}

FileWrite CatalogueStorage::WriteEmulators(const AppContext& context)
{
    return WriteFileAtomically(context.AppFile(QString::fromLatin1(EmulatorsStore::FileName)),
                               EmulatorsStore::Content(context.catalogue));
}

FileWrite CatalogueStorage::ExportEmulator(AppContext& context, int emulatorIndex, const QString& path)
{
    const EmulatorRecord* emulator = context.catalogue.findEmulator(EmulatorId(emulatorIndex));
    if (!emulator)
        return FileWrite::Failed(path, QStringLiteral("there is no such emulator"));
    if (const QString problem = OutputFile::Problem(context, path); !problem.isEmpty())
        return FileWrite::Failed(path, problem);
    FileWrite written = WriteLines(path, EmulatorsStore::SingleEmulatorLines(*emulator));
    if (written)
        context.localiser.DisplayMessage(Message::EmulatorExported, path, msgbox::Information);
    return written;
}

ReadResult CatalogueStorage::ImportEmulator(AppContext& context, const QString& path,
                                            const std::function<void(EmulatorRecord&)>& adjust)
{
    EmulatorRecord e;
    if (ReadResult read = EmulatorsStore::ReadEmulatorFile(path, EmulatorBlockTexts(context), e); !read)
        return read;
    if (adjust)
        adjust(e);
    FieldBounds::Fit(e);

    // Reuse a known icon of the same file name; else the file itself, else the
    // same name in the icon folder, else the default icon.
    auto& icons = context.catalogue.gstrEmulatorIcons;
    // A definition written on Windows names its icon with "\" between folders.
    const QString iconName = kavra::FileName(e.strIconFile, true,
                                             e.strIconFile.contains(u'\\') ? PathStyle::Windows : NativePathStyle);
    e.intIconIndex = -1;
    for (qsizetype i = 0; i < icons.size(); ++i) {
        if (QFileInfo(icons[i]).fileName().compare(iconName, Qt::CaseInsensitive) == 0) {
            e.intIconIndex = int(i);
            break;
        }
    }
    if (e.intIconIndex < 0) {
        QString usable;
        const QString inIconFolder = context.AppFile(QStringLiteral("Emulator Icons/") + iconName);
        if (QFileInfo(e.strIconFile).isFile())
            usable = e.strIconFile;
        else if (!iconName.isEmpty() && QFileInfo(inIconFolder).isFile())
            usable = inIconFolder;
        if (usable.isEmpty()) {
            e.intIconIndex = 0;
        } else {
            e.intIconIndex = int(icons.size());
            icons.append(usable);
        }
    }
    context.catalogue.AddEmulator(e);
    return {};
}

EmulatorsStore::BlockTexts CatalogueStorage::EmulatorBlockTexts(const AppContext& context)
{
    return {DefaultIconFile(context), LegacyMediaNames::From(context.localiser)};
}

QString CatalogueStorage::DefaultIconFile(const AppContext& context)
{
    return context.DataFile(QStringLiteral("Emulator Icons/Emulators.ico"));
}

ReadResult CatalogueStorage::ReadGames(AppContext& context, const GamesStore::ProgressStep& step)
{
    return ReadGames(context.AppFile(QString::fromLatin1(GamesStore::FileName)),
                     LegacyMediaNames::From(context.localiser), context.catalogue, step);
}

ReadResult CatalogueStorage::ReadGames(const QString& file, const LegacyMediaNames& legacyNames, Catalogue& catalogue,
                                       const GamesStore::ProgressStep& step)
{
    catalogue.ClearGames();
    const QString name = QString::fromLatin1(GamesStore::FileName);
    return ReadDataFile(file, name, [&](QIODevice& device) {
        return GamesStore::ReadGames(device, name, catalogue, legacyNames, step);
    });
}

FileWrite CatalogueStorage::WriteGames(const AppContext& context)
{
    return WriteFileAtomically(context.AppFile(QString::fromLatin1(GamesStore::FileName)),
                               GamesStore::Content(context.catalogue));
}

ReadResult CatalogueStorage::ReadGroups(AppContext& context)
{
    auto& groups = context.catalogue.gstrGroups;
    groups = {QStringLiteral("All")};
    const QString name = QString::fromLatin1(GroupsStore::FileName);
    return ReadDataFile(context.AppFile(name), name,
                        [&](QIODevice& file) { return GroupsStore::ReadGroups(file, name, groups); });
}

FileWrite CatalogueStorage::WriteGroups(const AppContext& context)
{
    const QString path = context.AppFile(QString::fromLatin1(GroupsStore::FileName));
    const FileContent content = GroupsStore::Content(context.catalogue, path);
    return content ? WriteFileAtomically(path, content) : FileWrite();
}

ReadResult CatalogueStorage::ReadTSRs(AppContext& context)
{
    auto& tsrs = context.catalogue.gudtTSRs;
    tsrs = {TSRRecord{}};
    const QString name = QString::fromLatin1(TSRStore::FileName);
    return ReadDataFile(context.AppFile(name), name,
                        [&](QIODevice& file) { return TSRStore::ReadTSRs(file, name, tsrs); });
}

FileWrite CatalogueStorage::WriteTSRs(const AppContext& context)
{
    return WriteFileAtomically(context.AppFile(QString::fromLatin1(TSRStore::FileName)),
                               TSRStore::Content(context.catalogue));
}

ReadResult CatalogueStorage::ReadResourceRegistry(AppContext& context)
{
    auto& catalogue = context.catalogue;
    catalogue.gcolResources.clear();
    const QString name = QString::fromLatin1(ResourceRegistry::FileName);
    return ReadDataFile(context.AppFile(name), name, [&](QIODevice& file) {
        return ResourceRegistry::ReadResourceRegistry(file, name, CatalogueFiles::Emulators(catalogue),
                                                      catalogue.gcolResources);
    });
}

FileWrite CatalogueStorage::WriteResourceRegistry(const AppContext& context)
{
    return WriteFileAtomically(context.AppFile(QString::fromLatin1(ResourceRegistry::FileName)),
                               ResourceRegistry::Content(context.catalogue));
}

ReadResult CatalogueStorage::ReadCountries(AppContext& context)
{
    return ReadListFile(context, StandingDataStore::Countries, context.catalogue.gstrOrigins);
}

ReadResult CatalogueStorage::ReadGenres(AppContext& context)
{
    return ReadListFile(context, StandingDataStore::Genres, context.catalogue.gstrGenres);
}

FileWrite CatalogueStorage::WriteStandingData(const AppContext& context, StandingDataStore::Which which)
{
    return WriteFileAtomically(ListFile(context, which), StandingDataStore::Content(context.catalogue, which));
}

QString CatalogueStorage::StandingDataFileName(const AppContext& context, StandingDataStore::Which which)
{
    return QStringLiteral("Languages/") + context.settings.gstrLanguage + u'/'
        + QLatin1String(StandingDataStore::FileNameOf(which));
}

void CatalogueStorage::SetDisplayTypesAndColours(AppContext& context)
{
    auto& catalogue = context.catalogue;
    catalogue.gstrDisplayTypes = Texts(context.localiser, {213, 214, 215});
    catalogue.gstrColourTypes = Texts(context.localiser, {216, 217, 218});
    catalogue.gstrParameterTypes = Texts(context.localiser, {48, 49, 50, 51, 99, 102, 103, 219});
}

} // namespace kavra
