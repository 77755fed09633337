#pragma once

#include "online/OnlineSource.h"

namespace kavra {

// ScreenScraper's interface, version 2: "jeuInfos.php" finds a game by the
// checksums, name and size of its file under a system id and answers with
// everything it knows (names per region, synopsis per language, dates,
// publisher, genres, players, note out of 20, media with their addresses),
// and with the account's limits: "maxthreads" requests at once and
// "maxrequestsperday". It needs the developer credentials ScreenScraper
// issues (devid, devpassword) and the user's account (ssid, sspassword);
// media addresses carry them too, and they are taken out of every answer
// before it is kept.
class ScreenScraper : public OnlineSource {
public:
    ScreenScraper(QString baseUrl, const PlatformTable& platforms);

    QString id() const override { return QStringLiteral("screenscraper"); }
    QStringList credentialKeys() const override;
    bool Serves(const GameIdentity& game) const override;
    QString CacheKey(const GameIdentity& game) const override;
    std::optional<HttpRequest> LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const override;
    AnswerVerdict Judge(const HttpAnswer& answer) const override;
    SourceLookup Parse(const GameIdentity& game, const QList<QByteArray>& answers) const override;
    AccountNews Account(const QByteArray& body) const override;
    HttpRequest MediaRequest(const QUrl& url) const override;
    QByteArray Keepable(const QByteArray& body) const override;

    static constexpr auto SoftwareName = "Kavra";

protected:
    void CredentialsChanged() override;

private:
    // Adds the account's items to an address that ends in its query.
    void AppendAccount(QByteArray& url) const;

    QString m_baseUrl;
    QByteArray m_lookupUrl; // encoded once, with its "?": every game asks it
    QByteArray m_account;   // the account's query items, encoded once: every request carries them
    QString m_baseHost; // media addresses on it take the account
    const PlatformTable& m_platforms;
};

} // namespace kavra
