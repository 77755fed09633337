#pragma once

#include "online/CredentialStore.h"

namespace kavra {

// Account details in the system keyring (the desktop's secret service),
// under the service "Kavra" and the key "<source>/<name>". Each call waits
// for the keyring's answer.
class KeychainCredentials : public CredentialStore {
public:
    KeychainCredentials();

    // Whether a keyring answered; without one every Write fails and the
    // caller asks for the details each session.
    bool available() const { return m_available; }
    // Why there is none, for the user.
    const QString& problem() const { return m_problem; }

    std::optional<QString> Read(const QString& sourceId, const QString& key) override;
    bool Write(const QString& sourceId, const QString& key, const QString& value) override;
    bool Remove(const QString& sourceId, const QString& key) override;
    bool Lasting() const override { return m_available; }

private:
    bool m_available = false;
    QString m_problem;
};

} // namespace kavra
