#include "online/KeychainCredentials.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace kavra {

namespace {

const QString kService = QStringLiteral("Kavra");

// Runs a job to its end; its error, and the text it read.
struct JobResult {
    QKeychain::Error error = QKeychain::NoError;
    QString text;
};

JobResult Run(QKeychain::Job& job)
{
    QEventLoop loop;
    JobResult result;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        result.error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done); read && !result.error)
            result.text = read->textData();
        loop.quit();
    });
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    loop.exec();
    return result;
}

} // namespace

KeychainCredentials::KeychainCredentials()
{
    // A read of a key nobody writes tells whether a keyring answers at all.
    QKeychain::ReadPasswordJob probe(kService);
    probe.setKey(QStringLiteral("kavra/keyring-check"));
    const JobResult result = Run(probe);
    m_available = result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound;
    if (!m_available)
        m_problem = result.error == QKeychain::NoBackendAvailable
                        ? QStringLiteral("no keyring service is running")
                        : QStringLiteral("the keyring did not answer: %1").arg(probe.errorString());
}

std::optional<QString> KeychainCredentials::Read(const QString& sourceId, const QString& key)
{
    if (!m_available)
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(sourceId + u'/' + key);
    const JobResult result = Run(job);
    return result.error == QKeychain::NoError ? std::optional<QString>(result.text) : std::nullopt;
}

bool KeychainCredentials::Write(const QString& sourceId, const QString& key, const QString& value)
{
    if (!m_available)
        return false;
    QKeychain::WritePasswordJob job(kService);
    job.setKey(sourceId + u'/' + key);
    job.setTextData(value);
    return Run(job).error == QKeychain::NoError;
}

bool KeychainCredentials::Remove(const QString& sourceId, const QString& key)
{
    if (!m_available)
        return false;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(sourceId + u'/' + key);
    const QKeychain::Error error = Run(job).error;
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace kavra
