#include "CatalogueListing.h"

#include "CliCatalogue.h"
#include "catalogue/GamesStore.h"

#include <cmath>

namespace kavra::cli {

namespace {

constexpr double kSecondsPerDay = 86400.0;

QString EmulatorText(const EmulatorRecord& emulator, qsizetype games)
{
    QString text = emulator.strName;
    const QString system = QStringList{emulator.strSystem, emulator.strVersion}.join(u' ').trimmed();
    if (!system.isEmpty())
        text += QStringLiteral(" (") + system + u')';
    return text + QStringLiteral(" - %1 game(s)").arg(games);
}

} // namespace

qint64 CatalogueListing::PlaySeconds(double days)
{
    return qint64(std::llround(days * kSecondsPerDay));
}

void CatalogueListing::Emulators(const CliCatalogue& catalogue, int emulatorIndex, QTextStream& out,
                                 ListingTable::Format format)
{
    ListingTable table({"index", "name", "system", "version", "exe", "direct", "single_image", "single_game",
                        "process_zips", "games"},
                       out, format);
    const Catalogue& data = catalogue.context().catalogue;
    // One pass over the games counts them all, however many emulators there are.
    QList<qsizetype> counts(data.emulatorIdEnd(), 0);
    for (GameId id : data.games()) {
        const int emulator = data.game(id).intEmulator;
        if (emulator >= 0 && emulator < counts.size())
            ++counts[emulator];
    }
    for (EmulatorId id : data.emulators()) {
        if (emulatorIndex >= 0 && id.value != emulatorIndex)
            continue;
        const EmulatorRecord& e = data.emulator(id);
        const qsizetype games = counts[id.value];
        table.addRow({qlonglong(id.value), e.strName, e.strSystem, e.strVersion, e.strEXE, e.booDirectLaunch,
                      e.booSingleImage, e.booSingleGameEmulator, e.booProcessZips, qlonglong(games)},
                     table.WantsText() ? EmulatorText(e, games) : QString());
    }
    table.end();
}

namespace {

QStringList GameColumns()
{
    return {"index", "name", "manufacturer", "year", "emulator", "file", "zip_element", "genre",
            "origin", "display", "colour", "players", "rating", "play_count", "play_seconds",
            "playable", "favourite"};
}

void AddGameRow(ListingTable& table, const AppContext& context, int i)
{
    const GameRecord& g = context.catalogue.game(GameId(i));
    const QStringView emulator(context.catalogue.emulatorOf(g).strName);
    table.addRow({qlonglong(i), g.strName, g.strManufacturer, g.strYear, emulator, g.strFile, g.strZipElement,
                  g.strGenre, g.strOrigin, g.strDisplayType, g.strColourType, qlonglong(g.lngPlayers),
                  double(g.sngRating), qlonglong(g.lngPlayCount), CatalogueListing::PlaySeconds(g.dtePlayTime),
                  g.booPlayable, g.booFavourite},
                 table.WantsText() ? GamesStore::GameListText(context.catalogue, GameId(i)) : QString());
}

} // namespace

void CatalogueListing::Games(const CliCatalogue& catalogue, int emulatorIndex, QTextStream& out,
                             ListingTable::Format format)
{
    ListingTable table(GameColumns(), out, format);
    const AppContext& context = catalogue.context();
    for (GameId id : context.catalogue.games()) {
        if (emulatorIndex < 0 || context.catalogue.game(id).intEmulator == emulatorIndex)
            AddGameRow(table, context, id.value);
    }
    table.end();
}

void CatalogueListing::GamesAt(const CliCatalogue& catalogue, const QList<int>& gameIndices, QTextStream& out,
                               ListingTable::Format format)
{
    ListingTable table(GameColumns(), out, format);
    for (int i : gameIndices)
        AddGameRow(table, catalogue.context(), i);
    table.end();
}

} // namespace kavra::cli
