// "Set up Kavra" with its online step: after Finish the new games are looked
// up, against the fake sources, and the main window lists what was found.
#include "OnlineWindowFixture.h"
#include "support/WaitFor.h"

#include "../ModalWindows.h"
#include "support/TestFiles.h"
#include "windows/main/ToolWindows.h"
#include "windows/main/frmMain.h"
#include "windows/online/frmFindOnline.h"
#include "windows/wizards/frmSetupWizard.h"

#include <tallix/Tallix.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kavra::test {
namespace {

// A PATH that holds only a self-made "fceux", and a folder of NES games the
// fake sources know.
class SetupWizardOnlineTest : public OnlineWindowFixture {
protected:
    // Builds a PATH that holds only a script named fceux, which exits at once, so the wizard finds
    // exactly one emulator on this machine. It also writes the two fake games' ROMs into roms/NES.
    void SetUp() override
    {
        OnlineWindowFixture::SetUp();
        ASSERT_TRUE(work.isValid());
        const QString program = work.filePath(QStringLiteral("bin/fceux"));
        writeBytes(program, "#!/bin/sh\nexit 0\n");
        // The script needs the owner's execute bit, or it would not count as a runnable program
        // found on PATH.
        ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
        // The old PATH is kept here so that TearDown can put it back for the tests that follow.
        path = qgetenv("PATH");
        qputenv("PATH", work.filePath(QStringLiteral("bin")).toUtf8());
        for (const char* title : {"Star Quest", "Moon Base"}) {
            const QByteArray content = QByteArray("ROM of ") + title;
            // The file name comes from the fake sources' own record of the game, so the ROM
            // written below, with the same bytes as its content, is one they recognise.
            const FakeApis::Game& game = apis->AddGame(QString::fromLatin1(title), content);
            writeBytes(work.filePath(QStringLiteral("roms/NES/") + game.file), content);
        }
    }
    // Puts back the PATH that SetUp saved.
    void TearDown() override { qputenv("PATH", path); }

    QTemporaryDir work;
    QByteArray path;
};

TEST_F(SetupWizardOnlineTest, AfterFinishTheNewGamesAreLookedUpOnline)
{
    frmMain window(context);
    ASSERT_TRUE(window.Load());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The fake sources' accounts are handed to the tools before the wizard opens, so the lookup
    // that Finish starts can reach them without asking.
    auto store = std::make_unique<SessionCredentials>();
    apis->FillCredentials(*store);
    window.Tools().SetAccounts(std::move(store));
    // A copy of the saved games, used to show that the wizard changed nothing before Finish.
    const QByteArray gamesBefore = SavedGames();

    bool finished = false;
    // Both handlers are registered before the Open call below, because each must be ready when its
    // window appears after that call.
    WhenShown<frmSetupWizard>([&](frmSetupWizard* wizard) {
        const QList<QListWidgetItem*> nes = Child<QListWidget>(wizard, "lstSystems")->findItems(QStringLiteral("Nintendo NES"), Qt::MatchStartsWith);
        ASSERT_EQ(nes.size(), 1);
        nes.first()->setCheckState(Qt::Checked);
        Child<QPushButton>(wizard, "cmdNext")->click();
        // There is one folder box for the one ticked system.
        ASSERT_EQ(wizard->findChildren<QLineEdit*>(QStringLiteral("txtFolder")).size(), 1);
        Child<QLineEdit>(wizard, "txtFolder", 0)->setText(work.filePath(QStringLiteral("roms/NES")));
        Child<QPushButton>(wizard, "cmdNext")->click();
        ASSERT_EQ(wizard->ShownPage(), frmSetupWizard::OnlinePage);
        EXPECT_TRUE(Child<QCheckBox>(wizard, "chkOnline")->isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(wizard, "chkOnline")->isChecked()) << "offered";
        Child<QPushButton>(wizard, "cmdNext")->click();
        ASSERT_EQ(wizard->ShownPage(), frmSetupWizard::ReadyPage);
        EXPECT_TRUE(Child<QLabel>(wizard, "lblSummary")->text().contains(context.localiser.RuntimeTextItem(402)))
            << Child<QLabel>(wizard, "lblSummary")->text().toStdString();
        EXPECT_EQ(server.requestCount(), 0);
        EXPECT_EQ(SavedGames(), gamesBefore) << "nothing before Finish";
        // Set before the click, because clicking Finish ends the wizard.
        finished = true;
        Child<QPushButton>(wizard, "cmdFinish")->click();
    });
    // This stays null unless the lookup window appeared. The summary is copied out because Escape
    // closes that window.
    const ScrapeSummary* looked = nullptr;
    ScrapeSummary summary;
    WhenShown<frmFindOnline>([&](frmFindOnline* online) {
        // Waits up to 20000 ms for exactly one summary, with the lookup no longer busy.
        KAVRA_WAIT_FOR(online->Summaries().size() == 1 && !online->Busy(), 20000);
        summary = online->Summaries().first();
        looked = &summary;
        QTest::keyClick(online, Qt::Key_Escape);
    });
    window.Tools().Open(ToolWindow::SetupKavra);
    ASSERT_TRUE(finished);
    ASSERT_NE(looked, nullptr) << "the lookup opened after Finish";
    EXPECT_EQ(looked->games, 2);
    EXPECT_EQ(looked->changed, 2);

    // Each row's item data is a game id, which gives the game's name. The names are sorted because
    // the list's order is not what this checks.
    QStringList listed;
    for (int row = 0; row < Child<tallix::Tallix>(window, "lstGames")->ListCount(); ++row)
        listed << context.catalogue.game(GameId(Child<tallix::Tallix>(window, "lstGames")->ItemData(row).toInt())).strName;
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Moon Base"), QStringLiteral("Star Quest")}));
    // Each of the two looked-up games has saved the text Fake Soft from the fake sources.
    EXPECT_EQ(SavedGames().count("Fake Soft"), 2);
}

} // namespace
} // namespace kavra::test
