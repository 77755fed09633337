#include "MainWindowFixture.h"
#include "ToolWindowTesting.h"

#include "media/MediaCrcRenamer.h"
#include "windows/main/ToolWindows.h"
#include "windows/media/frmConvertFileNamesToCRC.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace kavra::test {
namespace {

class CrcConverterWindowTest : public MainWindowFixture {
protected:
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }

    // Leads the wizard from its first page to the last question.
    static void ToLastQuestion(frmConvertFileNamesToCRC& wizard, bool move)
    {
        wizard.cmdNext->click();
        wizard.cboEmulators->setCurrentIndex(wizard.cboEmulators->findText(QStringLiteral("Demo Arcade")));
        wizard.cmdNext->click();
        wizard.optDeleteRenamedFiles[move ? 0 : 1]->click();
        wizard.cmdNext->click();
        wizard.cmdNext->click();
    }

    QStringList mediaOf(const QString& name)
    {
        return {game(name).MediaLocations[0].strSearchPath, game(name).MediaLocations[1].strSearchPath};
    }
};

TEST_F(CrcConverterWindowTest, PagesFollowTheWizardAndTheRunRenamesTheMedia)
{
    frmConvertFileNamesToCRC wizard(*context, window.get());
    wizard.show();
    const struct {
        int text;
        bool emulators, yesNo, back, next;
    } pages[] = {
        {175, false, false, false, true}, {176, true, false, true, false}, {177, false, true, true, true},
        {179, false, true, true, true},   {178, false, true, true, true},
    };
    for (int stage = 0; stage < 5; ++stage) {
        const auto& page = pages[stage];
        SCOPED_TRACE(stage);
        EXPECT_EQ(wizard.lblStageInformation->text(), text(page.text));
        EXPECT_EQ(wizard.cboEmulators->isVisible(), page.emulators);
        EXPECT_EQ(wizard.optDeleteRenamedFiles[0]->isVisible(), page.yesNo);
        EXPECT_EQ(wizard.cmdBack->isVisible(), page.back);
        EXPECT_EQ(wizard.cmdNext->isEnabled(), page.next);
        EXPECT_EQ(wizard.cmdNext->text(), text(23));
        if (stage == 1) {
            EXPECT_EQ(wizard.cboEmulators->count(), 3) << "the single-image emulators";
            wizard.cboEmulators->setCurrentIndex(wizard.cboEmulators->findText(QStringLiteral("Demo Arcade")));
            EXPECT_TRUE(wizard.cmdNext->isEnabled());
        }
        if (stage == 2)
            wizard.optDeleteRenamedFiles[0]->click(); // move the files
        if (stage < 4)
            wizard.cmdNext->click();
    }
    // Back and forth keeps the answers.
    wizard.cmdBack->click();
    wizard.cmdBack->click();
    EXPECT_TRUE(wizard.optDeleteRenamedFiles[0]->isChecked());
    wizard.cmdNext->click();
    wizard.cmdNext->click();

    const QStringList before = mediaOf(QStringLiteral("Cave Diver"));
    wizard.cmdNext->click();
    EXPECT_EQ(wizard.lblStageInformation->text(), wizard.Wizard().FinishedText());
    EXPECT_TRUE(wizard.lblStageInformation->text().startsWith(text(193)));
    EXPECT_EQ(wizard.cmdNext->text(), text(28));
    EXPECT_TRUE(wizard.picProgress->isVisible());
    EXPECT_TRUE(wizard.cmdNext->isEnabled());
    EXPECT_EQ(wizard.cmdCancel->text(), QStringLiteral("&Cancel"));

    const QStringList after = mediaOf(QStringLiteral("Cave Diver"));
    static const QRegularExpression crcName(QStringLiteral("^[0-9A-F]{8}\\.(PNG|TXT)$"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(crcName.match(QFileInfo(after[i]).fileName()).hasMatch()) << after[i].toStdString();
        EXPECT_TRUE(QFileInfo::exists(after[i]));
        EXPECT_FALSE(QFileInfo::exists(before[i])) << "moved, not copied";
    }
    EXPECT_EQ(mediaOf(QStringLiteral("Ember Racer"))[0], appPath() + QStringLiteral("/Media/Ember_Racer.png"))
        << "another emulator's game";
    EXPECT_TRUE(QFileInfo::exists(MediaCrcRenamer::ResultsFilePath(*context)));

    wizard.cmdNext->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(CrcConverterWindowTest, AStoppedRunSaysSoAndAFailedResultsFileGoesBack)
{
    {
        frmConvertFileNamesToCRC wizard(*context, window.get());
        ToLastQuestion(wizard, false);
        prompter.stopAfterEvents = prompter.eventCalls + 1;
        wizard.cmdNext->click();
        prompter.stopAfterEvents = -1;
        EXPECT_TRUE(wizard.lblStageInformation->text().startsWith(text(294)))
            << wizard.lblStageInformation->text().toStdString();
        EXPECT_EQ(wizard.Wizard().LastRun().games, 1);
    }

    // The results file cannot be made where a file takes the folder's place.
    ASSERT_TRUE(QDir(appPath() + QStringLiteral("/Output")).removeRecursively());
    QFile blocker(appPath() + QStringLiteral("/Output"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList before = mediaOf(QStringLiteral("Cave Diver"));
    frmConvertFileNamesToCRC wizard(*context, window.get());
    ToLastQuestion(wizard, true);
    wizard.cmdNext->click();
    EXPECT_EQ(prompter.messageNumbers(), QList<int>{MediaCrcRenamer::kWriteFailedMessage});
    EXPECT_EQ(wizard.Wizard().Stage(), 4);
    EXPECT_EQ(wizard.lblStageInformation->text(), text(178));
    EXPECT_EQ(mediaOf(QStringLiteral("Cave Diver")), before);
}

TEST_F(CrcConverterWindowTest, CancelLeavesEveryMediaFileAsItWas)
{
    const QStringList before = mediaOf(QStringLiteral("Asteroid Belt"));
    WhenShown<frmConvertFileNamesToCRC>([](frmConvertFileNamesToCRC& wizard) {
        ToLastQuestion(wizard, true);
        wizard.cmdCancel->click();
    });
    window->tools->Open(ToolWindow::CrcConverter);
    EXPECT_EQ(mediaOf(QStringLiteral("Asteroid Belt")), before);
    EXPECT_FALSE(QFileInfo::exists(MediaCrcRenamer::ResultsFilePath(*context)));
}

} // namespace
} // namespace kavra::test
