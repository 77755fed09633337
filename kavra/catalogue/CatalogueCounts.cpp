#include "catalogue/CatalogueCounts.h"

#include "catalogue/Catalogue.h"
#include "localisation/clsLocaliser.h"

namespace kavra {

namespace {
QString Counted(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}
} // namespace

CatalogueCounts CatalogueCounts::Of(const Catalogue& catalogue)
{
    CatalogueCounts counts;
    counts.emulators = catalogue.EmulatorCount();
    counts.games = catalogue.GameCount();
    return counts;
}

QString CatalogueCounts::Text(const clsLocaliser& texts) const
{
    return Counted(emulators, texts.RuntimeTextItem(267), texts.RuntimeTextItem(268)) + QStringLiteral(", ")
        + Counted(games, texts.RuntimeTextItem(43), texts.RuntimeTextItem(42)) + u'.';
}

QString CatalogueCounts::ListCount(qsizetype rows, const clsLocaliser& texts)
{
    return rows > 0 ? Counted(rows, texts.RuntimeTextItem(43), texts.RuntimeTextItem(42)) : QString();
}

} // namespace kavra
