#include "games/GameNameReplacer.h"

#include "catalogue/Catalogue.h"
#include "catalogue/DataFormat.h"
#include "catalogue/FieldBounds.h"
#include "text/TextTokens.h"

namespace kavra {

namespace {

// The name with every occurrence replaced, left to right, made no longer than
// a name can be as it is made: a long replacement of a short text that
// occurs often would otherwise take more memory than there is.
QString ReplacedName(const QString& name, const QString& find, const QString& replace)
{
    const qsizetype bound = FieldBounds::kName;
    if (name.size() + name.count(find) * (replace.size() - find.size()) <= bound)
        return QString(name).replace(find, replace);
    QString result;
    qsizetype from = 0;
    while (result.size() <= bound) {
        const qsizetype at = name.indexOf(find, from);
        if (at < 0) {
            result += QStringView(name).mid(from);
            break;
        }
        result += QStringView(name).mid(from, at - from);
        result += replace;
        from = at + find.size();
    }
    return FieldBounds::Bounded(std::move(result), bound);
}

} // namespace

QList<EmulatorChoice> GameNameReplacer::Emulators(const Catalogue& catalogue)
{
    return ToolEmulators(catalogue);
}

QList<GameNameReplacer::Change> GameNameReplacer::Preview(const Catalogue& catalogue, const Request& request)
{
    QList<Change> changes;
    if (!CanReplace(request))
        return changes;
    // Removed games too.
    for (GameId id : catalogue.gamesWithRemoved()) {
        const GameRecord& game = catalogue.game(id);
        // A game without a name is no game; it stays so.
        if (game.strName.isEmpty() || (request.emulator != kAllEmulators && game.intEmulator != request.emulator))
            continue;
        const bool occurs = game.strName.contains(request.find);
        if (!occurs && !request.properCase)
            continue;
        QString name = occurs ? ReplacedName(game.strName, request.find, request.replace) : game.strName;
        if (request.properCase)
            name = ProperCase(std::move(name));
        // "|" ends a name in the games file and a line break a line.
        name = FieldBounds::Bounded(StorableText(std::move(name), true), FieldBounds::kName);
        if (name == game.strName)
            continue;
        // A game without a name would vanish from every list.
        const bool refused = name.trimmed().isEmpty();
        changes.append({id.value, refused ? QString() : std::move(name), refused});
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
        catalogue.game(GameId(change.game)).strName = std::move(change.after);
        result.renamed.append(change.game);
    }
    return result;
}

} // namespace kavra
