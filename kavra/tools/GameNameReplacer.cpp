#include "tools/GameNameReplacer.h"

#include "catalogue/Catalogue.h"
#include "catalogue/DataFormat.h"
#include "text/TextTokens.h"

namespace kavra {

QList<EmulatorChoice> GameNameReplacer::Emulators(const Catalogue& catalogue)
{
    return ToolEmulators(catalogue);
}

GameNameReplacer::Result GameNameReplacer::ReplaceInNames(Catalogue& catalogue, const Request& request)
{
    Result result;
    if (!CanReplace(request)) {
        result.status = Result::Status::NothingToFind;
        return result;
    }
    QList<GameRecord>& games = catalogue.gudtGames;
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
        if (name.trimmed().isEmpty()) {
            result.refused.append(int(i));
            continue;
        }
        games[i].strName = std::move(name);
        result.renamed.append(int(i));
    }
    return result;
}

} // namespace kavra
