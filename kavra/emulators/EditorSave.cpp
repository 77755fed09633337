#include "emulators/EditorSave.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/IndexList.h"
#include "emulators/EditorMessages.h"

namespace kavra {

namespace {

// The emulators each registry entry serves, by name.
QList<QStringList> RegistryNames(const Catalogue& catalogue)
{
    QList<QStringList> names;
    for (const ResourceEntry& entry : catalogue.gcolResources) {
        QStringList served;
        for (int index : IndexListIndices(entry.strEmulatorsSupported)) {
            const EmulatorId id(index);
            if (index >= 0 && index < catalogue.emulatorIdEnd() && !catalogue.emulator(id).booDeleted)
                served.append(catalogue.emulator(id).strName);
        }
        names.append(served);
    }
    return names;
}

void RestoreRegistry(Catalogue& catalogue, const QList<QStringList>& names)
{
    for (qsizetype i = 0; i < catalogue.gcolResources.size() && i < names.size(); ++i) {
        QList<int> indices;
        for (const QString& name : names[i]) {
            for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
                if (catalogue.emulator(id).strName == name) {
                    indices.append(id.value);
                    break;
                }
            }
        }
        catalogue.gcolResources[i].strEmulatorsSupported = IndexListText(indices);
    }
}

} // namespace

EditorSave::Outcome EditorSave::SaveAndReload(AppContext& context)
{
    Outcome outcome;
    const auto report = [&](const char* file, const FileWrite& saved) {
        outcome.unsavedFiles.append(QString::fromLatin1(file));
        context.localiser.DisplayMessage(Message::FileNotWritten, QString::fromLatin1(file),
                                         editormessages::WarningStyle, saved.text());
    };
    if (const FileWrite saved = context.SaveFiles(CatalogueFile::Emulators); !saved)
        report(EmulatorsStore::FileName, saved);
    if (const FileWrite saved = context.SaveFiles(CatalogueFile::Games); !saved)
        report(GamesStore::FileName, saved);
    const bool catalogueSaved = outcome.unsavedFiles.isEmpty();

    const EmulatorRecord& favourites = context.catalogue.emulator(Catalogue::FavouritesEntry);
    context.settings.gstrFavouritesIcon = favourites.strIconFile;
    context.settings.gdblFavouritesGroups = favourites.dblGroups;
    if (const FileWrite saved = context.SaveFiles(CatalogueFile::Settings); !saved)
        report(Settings::FileName, saved);
    if (!catalogueSaved)
        return outcome;

    auto& catalogue = context.catalogue;
    const QList<QStringList> registry = RegistryNames(catalogue);
    const QList<TSRRecord> tsrs = catalogue.gudtTSRs;
    const QStringList groups = catalogue.gstrGroups;
    outcome.load = StartUp::LoadCatalogue(context, false);
    outcome.reloaded = true;
    if (outcome.load.outcome == CatalogueLoad::Outcome::Fatal)
        return outcome;
    catalogue.gudtTSRs = tsrs;
    catalogue.gstrGroups = groups;
    RestoreRegistry(catalogue, registry);
    return outcome;
}

} // namespace kavra
