#include "online/LibretroThumbnails.h"

#include "online/PlatformTable.h"

#include <QUrl>

namespace kavra {

LibretroThumbnails::LibretroThumbnails(QString baseUrl, const PlatformTable& platforms)
    : m_baseUrl(std::move(baseUrl)), m_platforms(platforms)
{
}

QString LibretroThumbnails::ThumbnailName(const QString& name)
{
    QString written = name;
    for (QChar& c : written) {
        if (QStringView(u"&*/:`<>?\\|").contains(c))
            c = u'_';
    }
    return written;
}

QString LibretroThumbnails::NameOf(const GameIdentity& game) const
{
    // The thumbnails carry the DAT's names; files named by the same DATs match as they are.
    if (!game.searchName.isEmpty())
        return game.searchName;
    return game.datName.isEmpty() ? game.fileName : game.datName;
}

bool LibretroThumbnails::Serves(const GameIdentity& game) const
{
    return !m_platforms.PlatformOf(game.system, id()).isEmpty() && !NameOf(game).isEmpty();
}

QString LibretroThumbnails::CacheKey(const GameIdentity& game) const
{
    return m_platforms.PlatformOf(game.system, id()) + u'/' + NameOf(game);
}

SourceLookup LibretroThumbnails::Parse(const GameIdentity& game, const QList<QByteArray>&) const
{
    const QString playlist = m_platforms.PlatformOf(game.system, id());
    const QString name = ThumbnailName(NameOf(game));
    const auto address = [&](const char* folder) {
        // Each part is one path segment: "/" in a name is "_" already.
        return m_baseUrl + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(playlist)) + u'/' + QLatin1String(folder)
            + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(name + QStringLiteral(".png")));
    };
    SourceCandidate candidate;
    candidate.sourceId = id();
    candidate.id = NameOf(game);
    candidate.title = NameOf(game);
    candidate.platform = playlist;
    // The name is the key: the picture is that game's or there is none.
    candidate.exact = true;
    candidate.media.insert(MediaKind::Box, {address("Named_Boxarts")});
    candidate.media.insert(MediaKind::Title, {address("Named_Titles")});
    candidate.media.insert(MediaKind::Snap, {address("Named_Snaps")});
    SourceLookup lookup;
    lookup.outcome = SourceLookup::Outcome::Found;
    lookup.candidates.append(candidate);
    RankCandidates(game, lookup.candidates);
    return lookup;
}

} // namespace kavra
