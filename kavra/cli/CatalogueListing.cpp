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
    const auto& emulators = catalogue.context().catalogue.gudtEmulators;
    // One pass over the games counts them all, however many emulators there are.
    QList<qsizetype> counts(emulators.size(), 0);
    for (const GameRecord& game : catalogue.context().catalogue.gudtGames) {
        if (!game.IsUnused() && game.intEmulator >= 0 && game.intEmulator < counts.size())
            ++counts[game.intEmulator];
    }
    // Index 0 is the favourites pseudo-emulator and the last slot the spare one.
    for (qsizetype i = 1; i + 1 < emulators.size(); ++i) {
        const EmulatorRecord& e = emulators[i];
        if (e.booDeleted || (emulatorIndex >= 0 && i != emulatorIndex))
            continue;
        const qsizetype games = counts[i];
        table.addRow({qlonglong(i), e.strName, e.strSystem, e.strVersion, e.strEXE, e.booDirectLaunch,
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
    const GameRecord& g = context.catalogue.gudtGames[i];
    const auto& emulators = context.catalogue.gudtEmulators;
    const QStringView emulator = g.intEmulator >= 0 && g.intEmulator < emulators.size()
                                     ? QStringView(emulators[g.intEmulator].strName)
                                     : QStringView();
    table.addRow({qlonglong(i), g.strName, g.strManufacturer, g.strYear, emulator, g.strFile, g.strZipElement,
                  g.strGenre, g.strOrigin, g.strDisplayType, g.strColourType, qlonglong(g.lngPlayers),
                  double(g.sngRating), qlonglong(g.lngPlayCount), CatalogueListing::PlaySeconds(g.dtePlayTime),
                  g.booPlayable, g.booFavourite},
                 table.WantsText() ? GamesStore::GameListText(context.catalogue, i) : QString());
}

} // namespace

void CatalogueListing::Games(const CliCatalogue& catalogue, int emulatorIndex, QTextStream& out,
                             ListingTable::Format format)
{
    ListingTable table(GameColumns(), out, format);
    const AppContext& context = catalogue.context();
    const auto& all = context.catalogue.gudtGames;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!all[i].IsUnused() && (emulatorIndex < 0 || all[i].intEmulator == emulatorIndex))
            AddGameRow(table, context, int(i));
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
