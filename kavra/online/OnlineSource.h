#pragma once

#include "online/GameIdentity.h"
#include "online/HttpExchange.h"
#include "online/SourceCandidate.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavra {

class PlatformTable;

// The account details of a source, by key ("apikey", "password").
using SourceCredentials = QHash<QString, QString>;

// What an answer of a source means, before its body is read.
struct AnswerVerdict {
    enum class Kind {
        Good,        // read it
        NotFound,    // the source does not know the game
        Quota,       // the account's quota is used up: the run ends, keeping what it did
        Credentials, // the account details were refused: the source is left out
        SourceDown,  // the source is closed for now: the source is left out
        Bad,         // a bad answer for this game: named, and the run goes on
    };
    Kind kind = Kind::Good;
    QString reason;
};

// One online database, as a scrape asks it about games. A source only
// builds requests and reads answers; the run sends them, keeps the answers
// in the cache and answers later runs from there, so that a source works the
// same from the network and from the cache.
//
// Looking a game up may take several requests: lookupRequest() is asked for
// the next one with the answers so far, and parse() reads them all.
class OnlineSource {
public:
    virtual ~OnlineSource() = default;

    virtual QString id() const = 0;
    // The account details the source needs ("apikey"; none for free sources).
    virtual QStringList credentialKeys() const { return {}; }
    void setCredentials(SourceCredentials credentials);
    const SourceCredentials& credentials() const { return m_credentials; }
    bool hasCredentials() const;

    // Whether the source can be asked about this game at all (it knows the
    // system, the game has what the source looks games up by).
    virtual bool Serves(const GameIdentity& game) const = 0;
    // The text that tells this source's lookups apart: equal keys, equal
    // requests, so one cached answer serves them all.
    virtual QString CacheKey(const GameIdentity& game) const = 0;

    // Requests made once per run before the first lookup that goes to the
    // network (an access token, lists of names the answers refer to).
    virtual QList<HttpRequest> SessionRequests() const { return {}; }
    // Takes the answer to session request `index`; a verdict other than Good
    // leaves the source out of the run.
    virtual AnswerVerdict TakeSessionAnswer(int index, const HttpAnswer& answer);
    // Whether a session answer may be kept in the cache (an access token may not).
    virtual bool KeepsSessionAnswer(int index) const;
    // A session answer read back from the cache.
    virtual bool TakeCachedSessionAnswer(int index, const QByteArray& body);

    // The next request of a lookup, given the bodies of the answers so far;
    // none when the lookup is complete.
    virtual std::optional<HttpRequest> LookupRequest(const GameIdentity& game, const QList<QByteArray>& answers) const = 0;
    // What an answer means; the default reads the HTTP status.
    virtual AnswerVerdict Judge(const HttpAnswer& answer) const;
    // The candidates the answers give, each with its confidence set.
    virtual SourceLookup Parse(const GameIdentity& game, const QList<QByteArray>& answers) const = 0;
    // What a served answer tells about the account: the requests it may
    // have open at once (ScreenScraper's thread count; -1 when it tells
    // nothing), and whether the quota is now used up.
    struct AccountNews {
        int concurrency = -1;
        bool quotaUsedUp = false;
    };
    virtual AccountNews Account(const QByteArray&) const { return {}; }

    // The request for a media file at `url` (one of the candidate's); a
    // source that wants its account details on media requests adds them.
    virtual HttpRequest MediaRequest(const QUrl& url) const;

    // The answer as it may be kept in the cache: without account details.
    virtual QByteArray Keepable(const QByteArray& body) const { return Redacted(body); }
    // The bytes or text with every account detail of four or more characters
    // taken out (shorter ones would take ordinary words with them).
    QByteArray Redacted(QByteArray bytes) const;
    QString Redacted(QString text) const;

protected:
    // An account detail an answer gave (an access token), taken out like the others.
    void AddCredential(const QString& key, const QString& value);
    // Told after every change of the account details, for what a source
    // works out from them once rather than for each request.
    virtual void CredentialsChanged() {}

    // Changed only through setCredentials() and AddCredential().
    SourceCredentials m_credentials;

private:
    void KeepRedactions();

    // What Redacted() takes out, worked out once: it is asked of every answer kept.
    QList<QByteArray> m_redactedBytes;
    QStringList m_redactedTexts;
};

// The confidence of each candidate from how well its title matches the
// game's best name (1 for exact ones), best first.
void RankCandidates(const GameIdentity& game, QList<SourceCandidate>& candidates);

} // namespace kavra
