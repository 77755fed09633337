#pragma once

#include "online/CredentialStore.h"

#include <QList>
#include <QString>

#include <memory>

namespace kavra {

class KeychainCredentials;

// The account details of the online sources while Kavra runs: in the system
// keyring when there is one, else for this session only (the Online page of
// the preferences says so, and they are asked for again next session). The
// keyring is opened on first use, as asking for it waits for its answer.
class AccountStore : public CredentialStore {
public:
    AccountStore();
    ~AccountStore() override;

    std::optional<QString> Read(const QString& sourceId, const QString& key) override;
    bool Write(const QString& sourceId, const QString& key, const QString& value) override;
    bool Remove(const QString& sourceId, const QString& key) override;
    bool Lasting() const override;

    // The details each source with an account takes, as its source asks for
    // them; `secret` ones are typed into password boxes.
    struct Key {
        QString sourceId;
        QString key;
        bool secret = false;
    };
    static const QList<Key>& Keys();
    // Whether every detail the source takes has a value (a source without an account: yes).
    static bool Complete(CredentialStore& store, const QString& sourceId);

private:
    KeychainCredentials* Keyring() const;

    mutable std::unique_ptr<KeychainCredentials> m_keyring;
    SessionCredentials m_session;
};

} // namespace kavra
