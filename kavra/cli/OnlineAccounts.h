#pragma once

#include "online/CredentialStore.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kavra {
class KeychainCredentials;
}

namespace kavra::cli {

class TerminalPrompter;

// The account details of online sources as kavra-cli finds them: from an
// environment variable first (KAVRA_<SOURCE>_<KEY>, listed by
// EnvironmentHelp()), then the system keyring, then, for a source asked for
// by name on a terminal, typed without echo. Without a keyring that is said,
// and typed details last for this run only. Details are never printed.
class OnlineAccounts : public CredentialStore {
public:
    OnlineAccounts(TerminalPrompter& prompter, QStringList askFor);
    ~OnlineAccounts() override;

    std::optional<QString> Read(const QString& sourceId, const QString& key) override;
    bool Write(const QString& sourceId, const QString& key, const QString& value) override;
    bool Remove(const QString& sourceId, const QString& key) override;
    bool Lasting() const override;

    // The keyring, opened on first use; null when there is none, which is
    // said once unless `quiet`.
    KeychainCredentials* keyring(bool quiet = false);

    static QString VariableName(const QString& sourceId, const QString& key);
    // What a person is asked for: "ScreenScraper user name".
    static QString KeyTitle(const QString& sourceId, const QString& key);
    // The variables, one line per source, for --help.
    static QString EnvironmentHelp();

private:
    TerminalPrompter& m_prompter;
    QStringList m_askFor;
    std::unique_ptr<KeychainCredentials> m_keyring;
    bool m_keyringTried = false;
    bool m_toldNoKeyring = false;
    SessionCredentials m_typed;
};

} // namespace kavra::cli
