#include "tools/GameNameReplacer.h"

#include "catalogue/Catalogue.h"
#include "catalogue/DataFormat.h"
#include "text/TextTokens.h"

namespace kavra {

QList<EmulatorChoice> GameNameReplacer::Emulators(const Catalogue& catalogue)
{
    return ToolEmulators(catalogue);
}

QList<GameNameReplacer::Change> GameNameReplacer::Preview(const Catalogue& catalogue, const Request& request)
{
    QList<Change> changes;
    if (!CanReplace(request))
        return changes;
    const QList<GameRecord>& games = catalogue.gudtGames;
    for (qsizetype i = 0; i < games.size(); ++i) {
        const GameRecord& game = games.at(i);
        // An empty name marks an unused slot; it stays empty.
        if (game.strName.isEmpty() || (request.emulator != kAllEmulators && game.intEmulator != request.emulator))
            continue;
        const bool occurs = game.strName.contains(request.find);
        if (!occurs && !request.properCase)
            continue;
        QString name = game.strName;
        if (occurs)
            name.replace(request.find, request.replace);
        if (request.properCase)
            name = ProperCase(std::move(name));
        // "|" ends a name in the games file and a line break a line.
        name = StorableText(std::move(name), true);
        if (name == game.strName)
            continue;
        // A game without a name would vanish from every list.
        const bool refused = name.trimmed().isEmpty();
        changes.append({int(i), refused ? QString() : std::move(name), refused});
    }
    return changes;
}

GameNameReplacer::Result GameNameReplacer::ReplaceInNames(Catalogue& catalogue, const Request& request)
{
    Result result;
    if (!CanReplace(request)) {
        result.status = Result::Status::NothingToFind;
        return result;
    }
    for (Change& change : Preview(catalogue, request)) {
        if (change.refused) {
            result.refused.append(change.game);
            continue;
        }
        catalogue.gudtGames[change.game].strName = std::move(change.after);
        result.renamed.append(change.game);
    }
    return result;
}

} // namespace kavra
