#include "OnlineAccounts.h"

#include "SecretInput.h"
#include "TerminalPrompter.h"
#include "online/KeychainCredentials.h"
#include "online/OnlineSettings.h"

#include <QProcessEnvironment>

namespace kavra::cli {

namespace {

struct KeyName {
    const char* source;
    const char* key;
    const char* variable;
    const char* title;
};

// ScreenScraper's "ssid" is the user's account name.
constexpr KeyName kKeys[] = {
    {"thegamesdb", "apikey", "KAVRA_THEGAMESDB_APIKEY", "TheGamesDB API key"},
    {"screenscraper", "devid", "KAVRA_SCREENSCRAPER_DEVID", "ScreenScraper developer id"},
    {"screenscraper", "devpassword", "KAVRA_SCREENSCRAPER_DEVPASSWORD", "ScreenScraper developer password"},
    {"screenscraper", "ssid", "KAVRA_SCREENSCRAPER_USER", "ScreenScraper user name"},
    {"screenscraper", "sspassword", "KAVRA_SCREENSCRAPER_PASSWORD", "ScreenScraper password"},
    {"igdb", "client_id", "KAVRA_IGDB_CLIENT_ID", "IGDB (Twitch) client id"},
    {"igdb", "client_secret", "KAVRA_IGDB_CLIENT_SECRET", "IGDB (Twitch) client secret"},
};

const KeyName* Find(const QString& sourceId, const QString& key)
{
    for (const KeyName& known : kKeys) {
        if (sourceId == QLatin1String(known.source) && key == QLatin1String(known.key))
            return &known;
    }
    return nullptr;
}

} // namespace

OnlineAccounts::OnlineAccounts(TerminalPrompter& prompter, QStringList askFor)
    : m_prompter(prompter), m_askFor(std::move(askFor))
{
}

OnlineAccounts::~OnlineAccounts() = default;

QString OnlineAccounts::VariableName(const QString& sourceId, const QString& key)
{
    const KeyName* known = Find(sourceId, key);
    return known ? QString::fromLatin1(known->variable) : QString();
}

QString OnlineAccounts::KeyTitle(const QString& sourceId, const QString& key)
{
    const KeyName* known = Find(sourceId, key);
    return known ? QString::fromLatin1(known->title) : sourceId + u' ' + key;
}

QString OnlineAccounts::EnvironmentHelp()
{
    QStringList lines;
    for (const KeyName& known : kKeys)
        lines.append(QStringLiteral("%1 (%2)").arg(QLatin1String(known.variable), QLatin1String(known.title)));
    return lines.join(QStringLiteral(", "));
}

KeychainCredentials* OnlineAccounts::keyring(bool quiet)
{
    if (!m_keyringTried) {
        m_keyringTried = true;
        m_keyring = std::make_unique<KeychainCredentials>();
    }
    if (!m_keyring->available() && !quiet && !m_toldNoKeyring) {
        m_toldNoKeyring = true;
        m_prompter.say(QStringLiteral("no keyring (%1): account details are asked for each session")
                           .arg(m_keyring->problem()));
    }
    return m_keyring->available() ? m_keyring.get() : nullptr;
}

std::optional<QString> OnlineAccounts::Read(const QString& sourceId, const QString& key)
{
    const QString variable = VariableName(sourceId, key);
    if (!variable.isEmpty()) {
        const QString value = QProcessEnvironment::systemEnvironment().value(variable);
        if (!value.isEmpty())
            return value;
    }
    if (const std::optional<QString> typed = m_typed.Read(sourceId, key))
        return typed;
    // Sources not asked for by name are used when their details are at hand,
    // without asking: a plain "scrape" never prompts for a source the user
    // has not set up.
    const bool asked = m_askFor.contains(sourceId);
    if (KeychainCredentials* store = keyring(!asked)) {
        if (std::optional<QString> kept = store->Read(sourceId, key); kept && !kept->isEmpty())
            return kept;
    }
    if (!asked)
        return std::nullopt;
    const std::optional<QString> typed = ReadSecretLine(KeyTitle(sourceId, key) + QStringLiteral(": "));
    if (!typed || typed->isEmpty())
        return std::nullopt;
    m_typed.Write(sourceId, key, *typed);
    return typed;
}

bool OnlineAccounts::Write(const QString& sourceId, const QString& key, const QString& value)
{
    KeychainCredentials* store = keyring();
    return store && store->Write(sourceId, key, value);
}

bool OnlineAccounts::Remove(const QString& sourceId, const QString& key)
{
    KeychainCredentials* store = keyring();
    return store && store->Remove(sourceId, key);
}

bool OnlineAccounts::Lasting() const
{
    return m_keyring && m_keyring->available();
}

} // namespace kavra::cli
