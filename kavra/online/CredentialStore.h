#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace kavra {

// Where the account details of online sources are kept: the system keyring
// when there is one, else only for the session. Nothing here writes them to
// a file or shows them.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::optional<QString> Read(const QString& sourceId, const QString& key) = 0;
    // False when the value could not be kept.
    virtual bool Write(const QString& sourceId, const QString& key, const QString& value) = 0;
    virtual bool Remove(const QString& sourceId, const QString& key) = 0;
    // Whether values outlive the session (a keyring keeps them).
    virtual bool Lasting() const = 0;
};

// Details held in memory for this session only: where there is no keyring,
// and in tests.
class SessionCredentials : public CredentialStore {
public:
    std::optional<QString> Read(const QString& sourceId, const QString& key) override
    {
        const auto found = m_values.constFind(sourceId + u'/' + key);
        return found == m_values.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    bool Write(const QString& sourceId, const QString& key, const QString& value) override
    {
        m_values.insert(sourceId + u'/' + key, value);
        return true;
    }
    bool Remove(const QString& sourceId, const QString& key) override
    {
        m_values.remove(sourceId + u'/' + key);
        return true;
    }
    bool Lasting() const override { return false; }

private:
    QHash<QString, QString> m_values;
};

} // namespace kavra
