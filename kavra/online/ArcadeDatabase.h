#pragma once

#include "online/OnlineSource.h"

namespace kavra {

// ArcadeDB: details and pictures of arcade games by MAME set name, from
// "service_scraper.php?ajax=query_mame&game_name=<set>", a JSON object whose
// "result" list holds one object per set it knows.
class ArcadeDatabase : public OnlineSource {
public:
    ArcadeDatabase(QString baseUrl, const PlatformTable& platforms);

    QString id() const override { return QStringLiteral("arcadedb"); }
    bool Serves(const GameIdentity& game) const override;
    QString CacheKey(const GameIdentity& game) const override { return game.fileName.toLower(); }
    std::optional<HttpRequest> LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const override;
    SourceLookup Parse(const GameIdentity& game, const QList<QByteArray>& answers) const override;

private:
    QString m_baseUrl;
    const PlatformTable& m_platforms;
};

} // namespace kavra
