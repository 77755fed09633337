#include "emulators/StandingDataEdits.h"

#include "catalogue/Catalogue.h"
#include "emulators/EmulatorGames.h"

namespace kavra {

namespace {

QStringList& ListOf(Catalogue& catalogue, StandingDataEdits::Which which)
{
    return which == StandingDataStore::Genres ? catalogue.gstrGenres : catalogue.gstrOrigins;
}

quint8& IndexOf(GameRecord& game, StandingDataEdits::Which which)
{
    return which == StandingDataStore::Genres ? game.bytGenre : game.bytOrigin;
}

QString& TextOf(GameRecord& game, StandingDataEdits::Which which)
{
    return which == StandingDataStore::Genres ? game.strGenre : game.strOrigin;
}

} // namespace

bool StandingDataEdits::EntryDeleted(Catalogue& catalogue, Which which, int entry)
{
    if (entry <= 0)
        return false;
    const QString first = ListOf(catalogue, which).value(0);
    ForEachGameRecord(catalogue, [&](GameRecord& game) {
        quint8& index = IndexOf(game, which);
        if (index == entry) {
            index = 0;
            TextOf(game, which) = first;
        } else if (index > entry) {
            --index;
        }
    });
    return true;
}

int StandingDataEdits::DuplicateOf(const QStringList& entries, const QString& value, int editedEntry)
{
    const QString wanted = value.trimmed();
    for (int i = 0; i < entries.size(); ++i) {
        if (i != editedEntry && !wanted.isEmpty() && entries[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void StandingDataEdits::Store(Catalogue& catalogue, Which which, const QStringList& entries)
{
    QStringList& list = ListOf(catalogue, which);
    list = entries.isEmpty() ? QStringList{QString()} : entries;
    ForEachGameRecord(catalogue, [&](GameRecord& game) {
        quint8& index = IndexOf(game, which);
        if (index >= list.size())
            index = 0;
        TextOf(game, which) = list[index];
    });
}

} // namespace kavra
