#pragma once

#include "online/OnlineSource.h"

#include <QHash>

namespace kavra {

// TheGamesDB's interface, version 1, with the user's API key:
// "/v1/Games/ByGameName" finds games by name on a platform, with their
// players, overview, genres and publishers (as ids) and, with
// "include=boxart", the addresses of their box art. The names behind the
// genre and publisher ids come from "/v1/Genres" and "/v1/Publishers",
// asked once per run. Each answer tells how much of the month's allowance
// is left; none left is a used-up quota.
class TheGamesDb : public OnlineSource {
public:
    TheGamesDb(QString baseUrl, const PlatformTable& platforms);

    QString id() const override { return QStringLiteral("thegamesdb"); }
    QStringList credentialKeys() const override { return {QStringLiteral("apikey")}; }
    bool Serves(const GameIdentity& game) const override;
    QString CacheKey(const GameIdentity& game) const override;
    QList<HttpRequest> SessionRequests() const override;
    AnswerVerdict TakeSessionAnswer(int index, const HttpAnswer& answer) override;
    std::optional<HttpRequest> LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const override;
    AnswerVerdict Judge(const HttpAnswer& answer) const override;
    SourceLookup Parse(const GameIdentity& game, const QList<QByteArray>& answers) const override;
    AccountNews Account(const QByteArray& body) const override;

private:
    static bool AllowanceUsedUp(const QByteArray& body);

    QString m_baseUrl;
    const PlatformTable& m_platforms;
    QHash<QString, QString> m_genres;     // by id
    QHash<QString, QString> m_publishers; // by id
};

} // namespace kavra
