#include "online/OnlineSource.h"

#include "online/TitleMatch.h"

#include <QUrl>

#include <algorithm>

namespace kavra {

namespace {

constexpr qsizetype kShortestRedacted = 4;

} // namespace

void OnlineSource::setCredentials(SourceCredentials credentials)
{
    m_credentials = std::move(credentials);
    KeepRedactions();
    CredentialsChanged();
}

void OnlineSource::AddCredential(const QString& key, const QString& value)
{
    m_credentials.insert(key, value);
    KeepRedactions();
    CredentialsChanged();
}

void OnlineSource::KeepRedactions()
{
    // Each value as it is and as an address carries it, in the order of the details.
    m_redactedBytes.clear();
    m_redactedTexts.clear();
    for (const QString& value : std::as_const(m_credentials)) {
        if (value.size() < kShortestRedacted)
            continue;
        const QByteArray plain = value.toUtf8();
        const QByteArray encoded = QUrl::toPercentEncoding(value);
        m_redactedBytes.append(plain);
        if (encoded != plain)
            m_redactedBytes.append(encoded);
        m_redactedTexts.append(value);
        m_redactedTexts.append(QString::fromLatin1(encoded));
    }
}

bool OnlineSource::hasCredentials() const
{
    const QStringList keys = credentialKeys();
    return std::all_of(keys.cbegin(), keys.cend(), [this](const QString& key) { return !m_credentials.value(key).isEmpty(); });
}

AnswerVerdict OnlineSource::TakeSessionAnswer(int, const HttpAnswer&)
{
    return {};
}

bool OnlineSource::KeepsSessionAnswer(int) const
{
    return true;
}

bool OnlineSource::TakeCachedSessionAnswer(int index, const QByteArray& body)
{
    HttpAnswer answer;
    answer.status = 200;
    answer.body = body;
    return TakeSessionAnswer(index, answer).kind == AnswerVerdict::Kind::Good;
}

AnswerVerdict OnlineSource::Judge(const HttpAnswer& answer) const
{
    if (answer.status == 200)
        return {};
    if (answer.status == 404)
        return {AnswerVerdict::Kind::NotFound, {}};
    if (answer.status == 401 || answer.status == 403)
        return {AnswerVerdict::Kind::Credentials, QStringLiteral("the account details were refused (HTTP %1)").arg(answer.status)};
    if (answer.status == 429)
        return {AnswerVerdict::Kind::Bad, QStringLiteral("too many requests (HTTP 429), still after waiting")};
    if (answer.status >= 500)
        return {AnswerVerdict::Kind::Bad, QStringLiteral("server error (HTTP %1)").arg(answer.status)};
    return {AnswerVerdict::Kind::Bad, QStringLiteral("unexpected answer (HTTP %1)").arg(answer.status)};
}

HttpRequest OnlineSource::MediaRequest(const QUrl& url) const
{
    HttpRequest request;
    request.url = url.toEncoded();
    request.media = true;
    return request;
}

QByteArray OnlineSource::Redacted(QByteArray bytes) const
{
    for (const QByteArray& secret : m_redactedBytes)
        bytes.replace(secret, QByteArray());
    return bytes;
}

QString OnlineSource::Redacted(QString text) const
{
    for (const QString& secret : m_redactedTexts)
        text.replace(secret, QString());
    return text;
}

void RankCandidates(const GameIdentity& game, QList<SourceCandidate>& candidates)
{
    const QString wanted = game.BestName();
    for (SourceCandidate& candidate : candidates) {
        if (candidate.exact) {
            candidate.confidence = 1.0;
            continue;
        }
        double best = TitleSimilarity(candidate.title, wanted);
        // A typed name is what the user means; otherwise the DAT's and the file's names both count.
        if (game.searchName.isEmpty()) {
            best = std::max(best, TitleSimilarity(candidate.title, game.cleanName));
            if (!game.datName.isEmpty())
                best = std::max(best, TitleSimilarity(candidate.title, game.datName));
        }
        candidate.confidence = best;
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SourceCandidate& a, const SourceCandidate& b) { return a.confidence > b.confidence; });
}

} // namespace kavra
