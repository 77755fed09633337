/*
 * Keeps the account details of the online sources, sending each read, write and removal to the
 * system keyring when one is available and otherwise to a store that lasts only for this session.
 * The keyring object is made on the first call that needs it and kept; whether it is available is
 * asked again on every call. Keys lists each detail per source, and Complete uses that list to
 * check any CredentialStore for a source's details.
 */
#include "windows/online/AccountStore.h"

#include "online/KeychainCredentials.h"

namespace kavra {

AccountStore::AccountStore() = default;

const QList<AccountStore::Key>& AccountStore::Keys()
{
    // ScreenScraper's "ssid" is the user's account name; the developer
    // details are those ScreenScraper issues to the program's developers.
    static const QList<Key> keys{
        {QStringLiteral("thegamesdb"), QStringLiteral("apikey"), true},
        {QStringLiteral("screenscraper"), QStringLiteral("ssid"), false},
        {QStringLiteral("screenscraper"), QStringLiteral("sspassword"), true},
        {QStringLiteral("screenscraper"), QStringLiteral("devid"), false},
        {QStringLiteral("screenscraper"), QStringLiteral("devpassword"), true},
        {QStringLiteral("igdb"), QStringLiteral("client_id"), false},
        {QStringLiteral("igdb"), QStringLiteral("client_secret"), true},
    };
    return keys;
}

// Stops at the first detail that is missing or empty. A source with no entry in Keys never enters
// the loop, so it counts as complete; "screenscraper" needs all four of its values.
bool AccountStore::Complete(CredentialStore& store, const QString& sourceId)
{
    for (const Key& key : Keys()) {
        if (key.sourceId != sourceId)
            continue;
        const std::optional<QString> value = store.Read(sourceId, key.key);
        if (!value || value->isEmpty())
            return false;
    }
    return true;
}

AccountStore::~AccountStore() = default;

KeychainCredentials* AccountStore::Keyring() const
{
    // Made once and kept; the member is mutable so that the const Keyring and Lasting can create
    // it.
    if (!m_keyring)
        m_keyring = std::make_unique<KeychainCredentials>();
    // Availability is asked on every call, so each Read, Write or Remove picks its store at that
    // moment.
    return m_keyring->available() ? m_keyring.get() : nullptr;
}

std::optional<QString> AccountStore::Read(const QString& sourceId, const QString& key)
{
    if (KeychainCredentials* keyring = Keyring())
        return keyring->Read(sourceId, key);
    // Values in the session store and in the keyring are separate, so a value written to one is
    // not read from the other.
    return m_session.Read(sourceId, key);
}

bool AccountStore::Write(const QString& sourceId, const QString& key, const QString& value)
{
    if (KeychainCredentials* keyring = Keyring())
        return keyring->Write(sourceId, key, value);
    return m_session.Write(sourceId, key, value);
}

bool AccountStore::Remove(const QString& sourceId, const QString& key)
{
    if (KeychainCredentials* keyring = Keyring())
        return keyring->Remove(sourceId, key);
    return m_session.Remove(sourceId, key);
}

bool AccountStore::Lasting() const
{
    // True only while the keyring is available.
    return Keyring() != nullptr;
}

} // namespace kavra
