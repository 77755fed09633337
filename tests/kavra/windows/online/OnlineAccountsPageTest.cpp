// The preferences' Online page: account details go only to the credential
// store, never into a file; without a keyring the page says so; each
// source's cache shows its size and is cleared after a question.
#include "OnlineWindowFixture.h"
#include "support/WaitFor.h"

#include "online/Igdb.h"
#include "online/PlatformTable.h"
#include "online/ScrapeCache.h"
#include "online/ScreenScraper.h"
#include "online/TheGamesDb.h"
#include "support/TestFiles.h"
#include "windows/online/AccountStore.h"
#include "windows/preferences/OnlineAccountsTab.h"
#include "windows/preferences/frmPreferences.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace kavra::test {
namespace {

// Details in memory, as a keyring or the session keeps them, with a say in
// whether they last and whether a write succeeds.
class FakeKeyring : public SessionCredentials {
public:
    // Each call is recorded as "source/key" before the outcome is decided, so refused writes are
    // listed too; for example, Write("thegamesdb", "apikey", v) appends "thegamesdb/apikey". With
    // refuse set, it returns false and nothing is stored.
    bool Write(const QString& sourceId, const QString& key, const QString& value) override
    {
        writes.append(sourceId + u'/' + key);
        return refuse ? false : SessionCredentials::Write(sourceId, key, value);
    }
    // Removals are recorded the same way and are never refused, whatever refuse holds.
    bool Remove(const QString& sourceId, const QString& key) override
    {
        removes.append(sourceId + u'/' + key);
        return SessionCredentials::Remove(sourceId, key);
    }
    // Lets a test play a store that keeps details only for the session, which changes the label
    // the page shows.
    bool Lasting() const override { return lasting; }

    // The defaults make a lasting store that accepts every write; the second test turns both the
    // other way.
    bool lasting = true;
    bool refuse = false;
    // Every Write in call order, including the fake's own seeding until a test clears the list.
    QStringList writes;
    QStringList removes;
};

// The fixture's folder, server and prompter, with two lookups over the preferences window.
class OnlineAccountsPageTest : public OnlineWindowFixture {
protected:
    // The box of a detail, by its source and key.
    static QLineEdit* Box(const frmPreferences& window, const char* source, const char* key)
    {
        // The boxes are matched by position: the index of the source/key pair in
        // AccountStore::Keys() picks the same index among the children named txtAccount. The boxes
        // must therefore be made in that order.
        const QList<AccountStore::Key>& keys = AccountStore::Keys();
        for (int index = 0; index < keys.size(); ++index) {
            if (keys[index].sourceId == QLatin1String(source) && keys[index].key == QLatin1String(key))
                return Child<QLineEdit>(window, "txtAccount", index);
        }
        // An unknown pair records a non-fatal failure and yields nullptr.
        ADD_FAILURE() << "no box for " << source << '/' << key;
        return nullptr;
    }

    // Every file of the temporary application folder, hidden ones and those in subfolders
    // included, is read whole; the paths whose bytes contain the text are kept. An empty list
    // means no file holds it.
    QStringList FilesHolding(const QByteArray& text) const
    {
        QStringList holding;
        QDirIterator files(app.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (readBytes(file).contains(text))
                holding.append(file);
        }
        return holding;
    }
};

// Seeding goes through the fake before the window opens, and the list of writes is then cleared,
// so that only what the page itself writes is checked after OK.
TEST_F(OnlineAccountsPageTest, TheDetailsGoToTheStoreAndNeverIntoAFile)
{
    FakeKeyring keyring;
    keyring.Write(QStringLiteral("screenscraper"), QStringLiteral("ssid"), QStringLiteral("player-one"));
    keyring.Write(QStringLiteral("screenscraper"), QStringLiteral("sspassword"), QString::fromLatin1(FakeApis::Secret));
    keyring.writes.clear();
    // The third argument hands the window this store in place of a real keyring.
    frmPreferences window(context, nullptr, &keyring);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Before the Online tab is current, the page has not read the store; choosing the tab triggers
    // the load.
    EXPECT_FALSE(Child<OnlineAccountsTab>(window, "OnlineAccountsTab")->Loaded()) << "the keyring is asked only when the page shows";
    Child<QTabWidget>(window, "tabPreferences")->setCurrentIndex(frmPreferences::OnlineTab);
    ASSERT_TRUE(Child<OnlineAccountsTab>(window, "OnlineAccountsTab")->Loaded());
    // A store that reports Lasting gets runtime text 403.
    EXPECT_EQ(Child<QLabel>(window, "lblKeyring")->text(), context.localiser.RuntimeTextItem(403));

    // Secrets show as password boxes; names as they are.
    EXPECT_EQ(Box(window, "screenscraper", "sspassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Box(window, "thegamesdb", "apikey")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Box(window, "igdb", "client_secret")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Box(window, "screenscraper", "ssid")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Box(window, "screenscraper", "ssid")->text(), QStringLiteral("player-one"));

    // A new key, a forgotten name, a changed client secret; the password left alone.
    QTest::keyClicks(Box(window, "thegamesdb", "apikey"), QString::fromLatin1(FakeApis::ApiKey));
    Box(window, "screenscraper", "ssid")->clear();
    QTest::keyClicks(Box(window, "igdb", "client_secret"), QString::fromLatin1(FakeApis::ClientSecret));
    // OK saves and closes.
    Child<QPushButton>(window, "cmdOkay")->click();
    EXPECT_FALSE(window.isVisible());
    // Only the two changed boxes are written, in page order; the untouched password is neither
    // written nor removed.
    EXPECT_EQ(keyring.writes, (QStringList{QStringLiteral("thegamesdb/apikey"), QStringLiteral("igdb/client_secret")}));
    // A cleared box removes its detail instead of writing an empty value.
    EXPECT_EQ(keyring.removes, QStringList{QStringLiteral("screenscraper/ssid")});
    EXPECT_EQ(keyring.Read(QStringLiteral("thegamesdb"), QStringLiteral("apikey")).value_or(QString()),
              QString::fromLatin1(FakeApis::ApiKey));
    EXPECT_FALSE(keyring.Read(QStringLiteral("screenscraper"), QStringLiteral("ssid")).has_value());
    // A successful save raises no message.
    EXPECT_TRUE(prompter.messages.isEmpty());

    // The settings were saved, and no file of the folder holds a secret.
    EXPECT_TRUE(QFileInfo::exists(context.SettingsFile()));
    // Each secret's bytes are searched for across the folder, the saved settings file included;
    // any file found is named in the failure.
    for (const char* secret : {FakeApis::Secret, FakeApis::ApiKey, FakeApis::ClientSecret})
        EXPECT_EQ(FilesHolding(secret), QStringList()) << secret;
}

TEST_F(OnlineAccountsPageTest, WithoutAKeyringThePageSaysSoAndARefusedDetailIsNamedNotShown)
{
    FakeKeyring keyring;
    // A store that lasts only for the session and refuses every write.
    keyring.lasting = false;
    keyring.refuse = true;
    frmPreferences window(context, nullptr, &keyring);
    window.show();
    Child<QTabWidget>(window, "tabPreferences")->setCurrentIndex(frmPreferences::OnlineTab);
    // A store that does not last gets runtime text 404 instead of 403.
    EXPECT_EQ(Child<QLabel>(window, "lblKeyring")->text(), context.localiser.RuntimeTextItem(404));
    QTest::keyClicks(Box(window, "screenscraper", "sspassword"), QString::fromLatin1(FakeApis::Secret));
    Child<QPushButton>(window, "cmdOkay")->click();
    // The refused password write gives exactly one message, number 112. Its replacement carries
    // the source's display name, and its text does not carry the secret.
    ASSERT_EQ(prompter.messages.size(), 1);
    const PromptMessage& told = prompter.messages.first();
    EXPECT_EQ(told.number, 112);
    EXPECT_TRUE(told.replacement.contains(QStringLiteral("ScreenScraper"))) << told.replacement.toStdString();
    EXPECT_FALSE(told.text.contains(QString::fromLatin1(FakeApis::Secret)));
}

TEST_F(OnlineAccountsPageTest, EachSourcesCacheShowsItsSizeAndIsClearedAfterAQuestion)
{
    // The cache lives in its named subfolder of the application folder; two ScreenScraper entries
    // are stored before the window opens.
    ScrapeCache cache(AppFile(QString::fromLatin1(ScrapeCache::FolderName)));
    for (const char* key : {"one", "two"}) {
        ScrapeCache::Entry entry;
        entry.key = QString::fromLatin1(key);
        entry.answers = {"{\"answer\": 1}"};
        ASSERT_TRUE(cache.Store(QStringLiteral("screenscraper"), entry).ok());
    }
    FakeKeyring keyring;
    frmPreferences window(context, nullptr, &keyring);
    window.show();
    Child<QTabWidget>(window, "tabPreferences")->setCurrentIndex(frmPreferences::OnlineTab);
    OnlineAccountsTab& page = *Child<OnlineAccountsTab>(window, "OnlineAccountsTab");
    // The sizes are worked out in the background, so the test waits up to 5000 ms for them to
    // show.
    KAVRA_WAIT_FOR(page.SizesShown(), 5000);
    // Each source's label and button are children at that source's position in SourceIds, so
    // indexOf gives the child index.
    const int screenScraper = int(OnlineSettings::SourceIds().indexOf(QStringLiteral("screenscraper")));
    const int libretro = int(OnlineSettings::SourceIds().indexOf(QStringLiteral("libretro")));
    EXPECT_TRUE(Child<QLabel>(page, "lblCacheSize", screenScraper)->text().startsWith(QStringLiteral("ScreenScraper: 2 games")))
        << Child<QLabel>(page, "lblCacheSize", screenScraper)->text().toStdString();
    EXPECT_TRUE(Child<QPushButton>(page, "cmdClearCache", screenScraper)->isEnabled());
    // LibRetro has nothing stored, so its button starts disabled.
    EXPECT_FALSE(Child<QPushButton>(page, "cmdClearCache", libretro)->isEnabled()) << "nothing to clear";

    // The prompter's scripted answer to the next question.
    prompter.answer(msgbox::AnswerNo);
    Child<QPushButton>(page, "cmdClearCache", screenScraper)->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    // The question is message 111, with the source's display name as its replacement.
    EXPECT_EQ(prompter.messages[0].number, 111);
    EXPECT_EQ(prompter.messages[0].replacement, QStringLiteral("ScreenScraper"));
    EXPECT_EQ(cache.SizeOf(QStringLiteral("screenscraper")).games, 2) << "No keeps it";

    // Yes clears at once: the size reads 0 right after the click. The label is then recomputed in
    // the background, so the test waits again before checking it and the disabled button.
    prompter.answer(msgbox::AnswerYes);
    Child<QPushButton>(page, "cmdClearCache", screenScraper)->click();
    EXPECT_EQ(cache.SizeOf(QStringLiteral("screenscraper")).games, 0);
    KAVRA_WAIT_FOR(page.SizesShown(), 5000);
    EXPECT_TRUE(Child<QLabel>(page, "lblCacheSize", screenScraper)->text().startsWith(QStringLiteral("ScreenScraper: 0 games")));
    EXPECT_FALSE(Child<QPushButton>(page, "cmdClearCache", screenScraper)->isEnabled());
}

// The page asks for what each source takes, and takes secrets as secrets.
TEST(AccountKeys, AreTheDetailsEachSourceAsksFor)
{
    // An empty platform table and empty strings; the sources are built only to ask which
    // credential keys they take.
    const PlatformTable none;
    const std::pair<QString, QStringList> sources[] = {
        {QStringLiteral("thegamesdb"), TheGamesDb(QString(), none).credentialKeys()},
        {QStringLiteral("screenscraper"), ScreenScraper(QString(), none).credentialKeys()},
        {QStringLiteral("igdb"), Igdb(QString(), QString(), QString(), none).credentialKeys()},
    };
    // For each source, the keys AccountStore lists are gathered and compared with the ones the
    // source asks for. A key is a secret exactly when it contains "password" or "secret", or is
    // "apikey": "sspassword" is one, "ssid" and "client_id" are not.
    for (const auto& [source, asked] : sources) {
        QStringList listed;
        for (const AccountStore::Key& key : AccountStore::Keys()) {
            if (key.sourceId == source) {
                listed.append(key.key);
                EXPECT_EQ(key.secret, key.key.contains(QStringLiteral("password")) || key.key.contains(QStringLiteral("secret"))
                                          || key.key == QLatin1String("apikey"))
                    << key.key.toStdString();
            }
        }
        // Both lists are sorted so that order does not matter; a key missing on either side fails
        // the comparison.
        listed.sort();
        QStringList sorted = asked;
        sorted.sort();
        EXPECT_EQ(listed, sorted) << source.toStdString();
    }
}

} // namespace
} // namespace kavra::test
