#include "app/LanguageChange.h"

#include "app/AppContext.h"
#include "catalogue/StandingDataStore.h"
#include "prompts/Prompter.h"
#include "app/CatalogueStorage.h"

namespace kavra {

namespace {

bool LoadTexts(AppContext& context)
{
    clsLocaliser& texts = context.localiser;
    texts.SetLanguageFolder(context.LanguageTextsFolder());
    return texts.LoadControlText() && texts.LoadMessagesFromResource() && texts.LoadPreceduralTextFromResource();
}

// Saves the lists in use into the current language's folder, unless they were damaged when read.
void SaveLists(AppContext& context)
{
    for (const auto which : {StandingDataStore::Genres, StandingDataStore::Countries}) {
        const QString file = CatalogueStorage::StandingDataFileName(context, which);
        if (context.damagedFiles.contains(context.AppFile(file)))
            continue;
        if (const FileWrite saved = CatalogueStorage::WriteStandingData(context, which); !saved)
            context.localiser.DisplayMessage(Message::FileNotWritten, file, msgbox::Exclamation, saved.text());
    }
}

// A list shorter than the one left (the user added entries in the other
// language) keeps those entries, so every game's position stays valid.
void KeepPositions(QStringList& list, const QStringList& before)
{
    for (qsizetype i = list.size(); i < before.size(); ++i)
        list.append(before[i]);
}

void NameGamesData(Catalogue& catalogue)
{
    for (GameId id : catalogue.games()) {
        GameRecord& game = catalogue.game(id);
        game.strGenre = catalogue.gstrGenres.value(game.bytGenre);
        game.strOrigin = catalogue.gstrOrigins.value(game.bytOrigin);
        game.strDisplayType = catalogue.gstrDisplayTypes.value(game.bytDisplayType);
        game.strColourType = catalogue.gstrColourTypes.value(game.bytColourType);
    }
}

} // namespace

bool LanguageChange::Apply(AppContext& context, const QString& language)
{
    Settings& settings = context.settings;
    const QString before = settings.gstrLanguage;
    if (language.isEmpty() || language.compare(before, Qt::CaseInsensitive) == 0)
        return false;
    SaveLists(context);
    settings.gstrLanguage = language;
    if (!LoadTexts(context)) {
        settings.gstrLanguage = before;
        static_cast<void>(LoadTexts(context));
        context.localiser.DisplayMessage(Message::FileUnreadable, QStringLiteral("Languages/") + language,
                                         msgbox::Exclamation);
        return false;
    }
    Catalogue& catalogue = context.catalogue;
    const QStringList genres = catalogue.gstrGenres;
    const QStringList origins = catalogue.gstrOrigins;
    for (const auto which : {StandingDataStore::Genres, StandingDataStore::Countries}) {
        const ReadResult read = which == StandingDataStore::Genres ? CatalogueStorage::ReadGenres(context)
                                                                   : CatalogueStorage::ReadCountries(context);
        // A damaged list is never saved over, here as at start-up.
        if (read.damaged())
            context.damagedFiles.append(context.AppFile(CatalogueStorage::StandingDataFileName(context, which)));
    }
    KeepPositions(catalogue.gstrGenres, genres);
    KeepPositions(catalogue.gstrOrigins, origins);
    CatalogueStorage::SetDisplayTypesAndColours(context);
    NameGamesData(catalogue);
    if (EmulatorRecord& favourites = catalogue.emulator(Catalogue::FavouritesEntry); favourites.booFavouritesEmulator) {
        const EmulatorRecord named = Catalogue::FavouritesEmulator(context.localiser.RuntimeTextItem(220),
                                                                   context.localiser.RuntimeTextItem(251), {}, 0);
        favourites.strName = named.strName;
        favourites.strSystem = named.strSystem;
    }
    return true;
}

} // namespace kavra
