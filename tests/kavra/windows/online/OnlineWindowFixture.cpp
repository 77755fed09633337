/*
 * Builds each online window test's world and drives frmFindOnline through its children's object
 * names. SetUp seeds an empty catalogue and loads the settings and texts. It then starts the local
 * server, writes Online.INI from the fake APIs, fills the session accounts and adds one NES
 * emulator, whose id is kept in emulator. AddGame needs both apis and emulator, so it works only
 * after SetUp. AskOnly and FetchOnly set a window's ticks before RunToEnd starts the run with
 * Enter and waits until it stops.
 */
#include "OnlineWindowFixture.h"
#include "support/WaitFor.h"

#include "app/CatalogueSeed.h"
#include "app/StartUp.h"
#include "online/OnlineSettings.h"
#include "support/TestFiles.h"
#include "windows/online/frmFindOnline.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kavra::test {

void OnlineWindowFixture::SetUp()
{
    // An ASSERT here ends SetUp, and gtest then skips the test body.
    ASSERT_TRUE(app.isValid());
    context.sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
    ASSERT_FALSE(CatalogueSeed::SeedEmptyCatalogue(context).failed());
    ASSERT_TRUE(StartUp::LoadSettingsAndTexts(context).isEmpty());
    ASSERT_TRUE(server.start());
    apis = std::make_unique<FakeApis>(server);
    ASSERT_TRUE(apis->Settings().Write(AppFile(QString::fromLatin1(OnlineSettings::FileName))).ok());
    apis->FillCredentials(accounts);
    context.ResetEmulators();
    EmulatorRecord nes;
    nes.strName = QStringLiteral("NES");
    nes.strSystem = QStringLiteral("Nintendo NES");
    nes.booSingleImage = true;
    // The raw id is kept so AddGame can rebuild an EmulatorId from it.
    emulator = context.catalogue.AddEmulator(nes).value;
}

// The content "ROM of <title>" is registered with the fake APIs, which give the file name; the
// file is written under roms/ so the sources find it by its CRC. The raw GameId value is returned.
int OnlineWindowFixture::AddGame(const QString& title)
{
    const QByteArray content = "ROM of " + title.toUtf8();
    const FakeApis::Game& game = apis->AddGame(title, content);
    const QString file = AppFile(QStringLiteral("roms/") + game.file);
    writeBytes(file, content);
    // As a scan names it: after its file.
    const GameId id = context.catalogue.AddGame(QFileInfo(file).completeBaseName(), file, {}, {}, EmulatorId(emulator), false,
                                                {}, {}, {}, {}, {});
    context.catalogue.game(id).lngPlayers = 1;
    return id.value;
}

QByteArray OnlineWindowFixture::SavedGames() const
{
    return readBytes(AppFile(QStringLiteral("Games.KAV")));
}

// The first media item whose long name matches wins; with none, the result is an empty string.
QString OnlineWindowFixture::MediaOf(int index, const QString& longName) const
{
    for (const MediaSearchPath& item : Game(index).MediaLocations) {
        if (item.strLongName == longName)
            return item.strSearchPath;
    }
    return {};
}

// Each row's Qt::UserRole data holds its source id. A row is ticked only if its id is listed, so
// ticks from earlier calls are cleared.
void OnlineWindowFixture::AskOnly(frmFindOnline& window, const QStringList& sources)
{
    for (int row = 0; row < Child<QListWidget>(window, "lstSources")->count(); ++row) {
        QListWidgetItem* item = Child<QListWidget>(window, "lstSources")->item(row);
        item->setCheckState(sources.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
}

// Box i is ticked exactly when i is in media; an empty list unticks every kind.
void OnlineWindowFixture::FetchOnly(frmFindOnline& window, const QList<int>& media)
{
    for (int i = 0; i < int(window.findChildren<QCheckBox*>(QStringLiteral("chkMedia")).size()); ++i)
        Child<QCheckBox>(window, "chkMedia", i)->setChecked(media.contains(i));
}

// A failed ASSERT here returns only from this helper, so the calling test goes on. Busy right
// after Enter shows the run goes on in the background; the wait allows it up to 30000 ms.
void OnlineWindowFixture::RunToEnd(frmFindOnline& window)
{
    ASSERT_TRUE(Child<QPushButton>(window, "cmdStart")->isEnabled());
    QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_TRUE(window.Busy()) << "Enter starts the run";
    KAVRA_WAIT_FOR(!window.Busy(), 30000);
}

} // namespace kavra::test
