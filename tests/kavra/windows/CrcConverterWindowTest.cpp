#include "MainWindowFixture.h"
#include "ToolWindowTesting.h"

#include "media/MediaCrcRenamer.h"
#include "windows/main/ToolWindows.h"
#include "windows/media/frmConvertFileNamesToCRC.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>

namespace kavra::test {
namespace {

class CrcConverterWindowTest : public MainWindowFixture {
protected:
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }

    // Leads the wizard from its first page to the last question.
    static void ToLastQuestion(frmConvertFileNamesToCRC& wizard, bool move)
    {
        Child<QPushButton>(wizard, "cmdNext")->click();
        Child<QComboBox>(wizard, "cboEmulators")
            ->setCurrentIndex(Child<QComboBox>(wizard, "cboEmulators")->findText(QStringLiteral("Demo Arcade")));
        Child<QPushButton>(wizard, "cmdNext")->click();
        Child<QRadioButton>(wizard, "optDeleteRenamedFiles", move ? 0 : 1)->click();
        Child<QPushButton>(wizard, "cmdNext")->click();
        Child<QPushButton>(wizard, "cmdNext")->click();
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
        EXPECT_EQ(Child<QLabel>(wizard, "lblStageInformation")->text(), text(page.text));
        EXPECT_EQ(Child<QComboBox>(wizard, "cboEmulators")->isVisible(), page.emulators);
        EXPECT_EQ(Child<QRadioButton>(wizard, "optDeleteRenamedFiles", 0)->isVisible(), page.yesNo);
        EXPECT_EQ(Child<QPushButton>(wizard, "cmdBack")->isVisible(), page.back);
        EXPECT_EQ(Child<QPushButton>(wizard, "cmdNext")->isEnabled(), page.next);
        EXPECT_EQ(Child<QPushButton>(wizard, "cmdNext")->text(), text(23));
        if (stage == 1) {
            EXPECT_EQ(Child<QComboBox>(wizard, "cboEmulators")->count(), 3) << "the single-image emulators";
            Child<QComboBox>(wizard, "cboEmulators")
                ->setCurrentIndex(Child<QComboBox>(wizard, "cboEmulators")->findText(QStringLiteral("Demo Arcade")));
            EXPECT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
        }
        if (stage == 2)
            Child<QRadioButton>(wizard, "optDeleteRenamedFiles", 0)->click(); // move the files
        if (stage < 4)
            Child<QPushButton>(wizard, "cmdNext")->click();
    }
    // Back and forth keeps the answers.
    Child<QPushButton>(wizard, "cmdBack")->click();
    Child<QPushButton>(wizard, "cmdBack")->click();
    EXPECT_TRUE(Child<QRadioButton>(wizard, "optDeleteRenamedFiles", 0)->isChecked());
    Child<QPushButton>(wizard, "cmdNext")->click();
    Child<QPushButton>(wizard, "cmdNext")->click();

    const QStringList before = mediaOf(QStringLiteral("Cave Diver"));
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_EQ(Child<QLabel>(wizard, "lblStageInformation")->text(), wizard.Wizard().FinishedText());
    EXPECT_TRUE(Child<QLabel>(wizard, "lblStageInformation")->text().startsWith(text(193)));
    EXPECT_EQ(Child<QPushButton>(wizard, "cmdNext")->text(), text(28));
    EXPECT_TRUE(Child<QWidget>(wizard, "picProgress")->isVisible());
    EXPECT_TRUE(Child<QPushButton>(wizard, "cmdNext")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(wizard, "cmdCancel")->text(), QStringLiteral("&Cancel"));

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

    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(CrcConverterWindowTest, AStoppedRunSaysSoAndAFailedResultsFileGoesBack)
{
    {
        frmConvertFileNamesToCRC wizard(*context, window.get());
        ToLastQuestion(wizard, false);
        prompter.stopAfterEvents = prompter.eventCalls + 1;
        Child<QPushButton>(wizard, "cmdNext")->click();
        prompter.stopAfterEvents = -1;
        EXPECT_TRUE(Child<QLabel>(wizard, "lblStageInformation")->text().startsWith(text(294)))
            << Child<QLabel>(wizard, "lblStageInformation")->text().toStdString();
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
    Child<QPushButton>(wizard, "cmdNext")->click();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(wizard.Wizard().Stage(), 4);
    EXPECT_EQ(Child<QLabel>(wizard, "lblStageInformation")->text(), text(178));
    EXPECT_EQ(mediaOf(QStringLiteral("Cave Diver")), before);
}

TEST_F(CrcConverterWindowTest, CancelLeavesEveryMediaFileAsItWas)
{
    const QStringList before = mediaOf(QStringLiteral("Asteroid Belt"));
    WhenShown<frmConvertFileNamesToCRC>([](frmConvertFileNamesToCRC& wizard) {
        ToLastQuestion(wizard, true);
        Child<QPushButton>(wizard, "cmdCancel")->click();
    });
    window->Tools().Open(ToolWindow::CrcConverter);
    EXPECT_EQ(mediaOf(QStringLiteral("Asteroid Belt")), before);
    EXPECT_FALSE(QFileInfo::exists(MediaCrcRenamer::ResultsFilePath(*context)));
}

} // namespace
} // namespace kavra::test
