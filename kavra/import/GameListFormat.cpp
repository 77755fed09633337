/*
 * Maps each game list format to its short command-line name, its English title and its file-dialog
 * patterns through one table, so every lookup, whether by format or by name, walks the same four
 * rows.
 */
#include "import/GameListFormat.h"

namespace kavra {

namespace {

struct FormatInfo {
    GameListFormat format;
    const char* name;
    const char* title;
    const char* patterns;
};

constexpr FormatInfo kInfos[] = {
    {GameListFormat::EsGameList, "esde", "EmulationStation gamelist.xml", "gamelist.xml *.xml"},
    {GameListFormat::RetroArchPlaylist, "retroarch", "RetroArch playlist", "*.lpl"},
    {GameListFormat::AttractRomList, "attract", "Attract-Mode romlist", "*.txt"},
    {GameListFormat::PegasusMetadata, "pegasus", "Pegasus metadata", "metadata.pegasus.txt metadata.txt *.txt"},
};

// A format that no row holds, such as an int cast to the enum, falls back to the EsGameList row
// instead of failing.
const FormatInfo& InfoOf(GameListFormat format)
{
    for (const FormatInfo& info : kInfos) {
        if (info.format == format)
            return info;
    }
    return kInfos[0];
}

} // namespace

QString GameListFormatName(GameListFormat format)
{
    return QString::fromLatin1(InfoOf(format).name);
}

std::optional<GameListFormat> GameListFormatNamed(QStringView name)
{
    for (const FormatInfo& info : kInfos) {
        // The match ignores case, so "ESDE" and "esde" both give EsGameList; any other text, an
        // empty one included, gives nullopt.
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.format;
    }
    return std::nullopt;
}

QString GameListFormatTitle(GameListFormat format)
{
    return QString::fromLatin1(InfoOf(format).title);
}

QStringList GameListFilePatterns(GameListFormat format)
{
    // The patterns are split on single spaces: "gamelist.xml *.xml" becomes two entries.
    return QString::fromLatin1(InfoOf(format).patterns).split(u' ');
}

} // namespace kavra
