#pragma once

#include "online/OnlineSource.h"

namespace kavra {

// IGDB's interface, version 4, with the user's Twitch application (client
// id and secret): an access token is asked for once per run (and never
// kept), then "POST /games" with an Apicalypse query searches a name on a
// platform and expands what it needs in the same answer (cover, screenshots,
// genres, companies, multiplayer modes). Pictures come from IGDB's image
// server by image id and size name.
class Igdb : public OnlineSource {
public:
    Igdb(QString baseUrl, QString tokenUrl, QString imageUrl, const PlatformTable& platforms);

    QString id() const override { return QStringLiteral("igdb"); }
    QStringList credentialKeys() const override { return {QStringLiteral("client_id"), QStringLiteral("client_secret")}; }
    bool Serves(const GameIdentity& game) const override;
    QString CacheKey(const GameIdentity& game) const override;
    QList<HttpRequest> SessionRequests() const override;
    AnswerVerdict TakeSessionAnswer(int index, const HttpAnswer& answer) override;
    bool KeepsSessionAnswer(int) const override { return false; }
    std::optional<HttpRequest> LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const override;
    AnswerVerdict Judge(const HttpAnswer& answer) const override;
    SourceLookup Parse(const GameIdentity& game, const QList<QByteArray>& answers) const override;

    // The name as it may stand between the quotes of a query: no quote or
    // backslash can end the text and change the query.
    static QString QueryText(const QString& name);

private:
    QString m_baseUrl;
    QString m_tokenUrl;
    QString m_imageUrl;
    const PlatformTable& m_platforms;
    QString m_token;
};

} // namespace kavra
