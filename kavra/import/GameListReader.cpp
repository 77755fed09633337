/*
 * Formats a read problem for display, keeps the first problem a reader records, and builds the
 * reader class that matches a list format around an already opened device.
 */
#include "import/GameListReader.h"

#include "import/AttractRomListReader.h"
#include "import/EsGameListReader.h"
#include "import/PegasusMetadataReader.h"
#include "import/RetroArchPlaylistReader.h"

namespace kavra {

QString GameListProblem::text() const
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(", line %1").arg(line);
    else if (offset >= 0)
        where += QStringLiteral(", byte %1").arg(offset);
    return where + QStringLiteral(": ") + reason;
}

void GameListReader::fail(qint64 line, const QString& reason, qint64 offset)
{
    // Only the first failure is kept, so a later call cannot overwrite where and why reading first
    // went wrong. An empty reason leaves failed() false, since failed() tests the reason.
    if (failed())
        return;
    m_problem.line = line;
    m_problem.offset = offset;
    m_problem.reason = reason;
}

std::unique_ptr<GameListReader> OpenGameListReader(GameListFormat format, QIODevice& device, const QString& file)
{
    switch (format) {
    case GameListFormat::EsGameList:
        return std::make_unique<EsGameListReader>(device, file);
    case GameListFormat::RetroArchPlaylist:
        return std::make_unique<RetroArchPlaylistReader>(device, file);
    case GameListFormat::AttractRomList:
        return std::make_unique<AttractRomListReader>(device, file);
    case GameListFormat::PegasusMetadata:
        return std::make_unique<PegasusMetadataReader>(device, file);
    }
    // A format value outside the enum gives an empty pointer.
    return {};
}

} // namespace kavra
