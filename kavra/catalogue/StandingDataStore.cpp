#include "catalogue/StandingDataStore.h"

#include "catalogue/LineSource.h"
#include "files/TextFile.h"
#include "app/AppContext.h"

namespace kavra {

namespace {

const char* FileNameOf(StandingDataStore::Which which)
{
    return which == StandingDataStore::Genres ? StandingDataStore::GenresFileName
                                              : StandingDataStore::CountriesFileName;
}

QString ListFile(const AppContext& context, StandingDataStore::Which which)
{
    return context.LanguageFolder() + u'/' + QLatin1String(FileNameOf(which));
}

ReadResult ReadListFile(AppContext& context, StandingDataStore::Which which, QStringList& list)
{
    list = {QString()};
    const QString name = StandingDataStore::ListFileName(context, which);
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

QString StandingDataStore::ListFileName(const AppContext& context, Which which)
{
    return QStringLiteral("Languages/") + context.settings.gstrLanguage + u'/' + QLatin1String(FileNameOf(which));
}

ReadResult StandingDataStore::ReadList(QIODevice& device, const QString& fileName, QStringList& list)
{
    list = {QString()};
    LineSource source(device, fileName);
    return source.Read([&] {
        for (bool first = true; !source.AtEnd(); first = false) {
            if (first)
                list[0] = source.NextTrimmed();
            else
                list.append(source.NextTrimmed());
        }
    });
}

ReadResult StandingDataStore::ReadCountries(AppContext& context)
{
    return ReadListFile(context, Countries, context.catalogue.gstrOrigins);
}

ReadResult StandingDataStore::ReadGenres(AppContext& context)
{
    return ReadListFile(context, Genres, context.catalogue.gstrGenres);
}

FileWrite StandingDataStore::WriteStandingData(const AppContext& context, Which which)
{
    return WriteFileAtomically(ListFile(context, which), Content(context.catalogue, which));
}

FileContent StandingDataStore::Content(const Catalogue& catalogue, Which which)
{
    return LinesContent(which == Genres ? catalogue.gstrGenres : catalogue.gstrOrigins);
}

void StandingDataStore::SetDisplayTypesAndColours(AppContext& context)
{
    auto& catalogue = context.catalogue;
    catalogue.gstrDisplayTypes = Texts(context.localiser, {213, 214, 215});
    catalogue.gstrColourTypes = Texts(context.localiser, {216, 217, 218});
    catalogue.gstrParameterTypes = Texts(context.localiser, {48, 49, 50, 51, 99, 102, 103, 219});
}

} // namespace kavra
