#include "QStringPrinter.h"
#include "frmConverter.h"
#include "support/TestFiles.h"
#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace sorvane;
using kavra::test::readBytes;
using kavra::test::writeBytes;

namespace {

class frmConverterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<frmConverter> Open(CommandRunner runner = {})
    {
        auto window = std::make_unique<frmConverter>(dir.path(), std::move(runner));
        window->openFileDialog = [this](const QString& title, const QString& filter) {
            dialogs << title + QLatin1Char('|') + filter;
            return dialogAnswer;
        };
        window->messageBox = [this](const kavra::PromptMessage& message) { messages << message.text; };
        return window;
    }

    QTemporaryDir dir;
    QString dialogAnswer;
    QStringList dialogs;
    QStringList messages;
};

} // namespace

TEST_F(frmConverterTest, StartsWithTheStatedControls)
{
    writeBytes(dir.filePath(QStringLiteral("catver.ini")), "[Category]\r\n");
    const auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sorvane converter"));
    EXPECT_EQ(window->txtCommandLine->text(), QStringLiteral("-listinfo"));
    EXPECT_EQ(window->txtCatVerPath->text(), dir.path() + QStringLiteral("/catver.ini"));
    EXPECT_TRUE(window->txtHistoryDATLocation->text().isEmpty()); // no history.dat there
    EXPECT_TRUE(window->txtMAMEEXEPath->text().isEmpty());
    EXPECT_FALSE(window->cmdGenerate->isEnabled());
    EXPECT_TRUE(window->chkConvertLongGenreNames->isChecked());
    EXPECT_FALSE(window->chkSubclassifyShootEmUps->isChecked());
    EXPECT_TRUE(window->optSoccerChoice[1]->isChecked());
    EXPECT_TRUE(window->optOutputOption[1]->isChecked());
    EXPECT_FALSE(window->chkIncludeOrientationPicture->isChecked());
    EXPECT_EQ(window->pwlFileOptions->caption(), QStringLiteral("File O&ptions"));
    EXPECT_EQ(window->cmdGenerate->caption(), QStringLiteral("&Generate"));
    EXPECT_EQ(window->cmdExit->caption(), QStringLiteral("E&xit"));
    EXPECT_TRUE(window->pwlProgress->isHidden());
}

TEST_F(frmConverterTest, TypingOrBrowsingTheMamePathEnablesGenerate)
{
    const auto window = Open();
    window->show();
    window->txtMAMEEXEPath->setFocus();
    QTest::keyClicks(window->txtMAMEEXEPath, QStringLiteral("mame"));
    EXPECT_TRUE(window->cmdGenerate->isEnabled());
    window->txtMAMEEXEPath->clear();
    EXPECT_FALSE(window->cmdGenerate->isEnabled());
    window->txtMAMEEXEPath->insert(QStringLiteral("/usr/games/mame")); // pasted
    EXPECT_TRUE(window->cmdGenerate->isEnabled());
    window->txtMAMEEXEPath->setText(QStringLiteral("   "));
    EXPECT_FALSE(window->cmdGenerate->isEnabled());
    window->txtMAMEEXEPath->setText(QStringLiteral("typed"));

    dialogAnswer.clear(); // cancelled
    window->cmdBrowse[0]->click();
    EXPECT_EQ(window->txtMAMEEXEPath->text(), QStringLiteral("typed"));
    window->txtMAMEEXEPath->clear();
    EXPECT_FALSE(window->cmdGenerate->isEnabled());

    dialogAnswer = QStringLiteral("/usr/games/mame");
    window->cmdBrowse[0]->click();
    EXPECT_EQ(window->txtMAMEEXEPath->text(), QStringLiteral("/usr/games/mame"));
    EXPECT_TRUE(window->cmdGenerate->isEnabled());

    dialogAnswer = QStringLiteral("/data/history.dat");
    window->cmdBrowse[1]->click();
    dialogAnswer = QStringLiteral("/data/catver.ini");
    window->cmdBrowse[2]->click();
    EXPECT_EQ(window->txtHistoryDATLocation->text(), QStringLiteral("/data/history.dat"));
    EXPECT_EQ(window->txtCatVerPath->text(), QStringLiteral("/data/catver.ini"));
    ASSERT_EQ(dialogs.size(), 4);
#ifdef Q_OS_WIN
    EXPECT_TRUE(dialogs[1].startsWith(QStringLiteral("Locate the MAME.EXE file|")));
#else
    EXPECT_EQ(dialogs[1], QStringLiteral("Locate the MAME program|All files (*)"));
    EXPECT_EQ(window->lblMameEXEPath->text(), QStringLiteral("&MAME program:"));
#endif
    EXPECT_EQ(dialogs[2], QStringLiteral("Locate the History.dat file|Data files (*.dat)"));
    EXPECT_EQ(dialogs[3], QStringLiteral("Locate the catver.ini file|Configuration files (*.ini)"));
}

TEST_F(frmConverterTest, OptionsEnableTheirDependants)
{
    const auto window = Open();
    EXPECT_TRUE(window->chkSubclassifyShootEmUps->isEnabled());
    window->chkConvertLongGenreNames->click();
    EXPECT_FALSE(window->chkSubclassifyShootEmUps->isEnabled());
    window->chkConvertLongGenreNames->click();
    EXPECT_TRUE(window->chkSubclassifyShootEmUps->isEnabled());

    EXPECT_TRUE(window->chkIncludeOrientationPicture->isEnabled());
    window->optOutputOption[0]->click();
    EXPECT_FALSE(window->chkIncludeOrientationPicture->isEnabled());
    EXPECT_FALSE(window->optOutputOption[1]->isChecked());
    EXPECT_TRUE(window->optSoccerChoice[1]->isChecked()); // a separate group
    window->optOutputOption[1]->click();
    EXPECT_TRUE(window->chkIncludeOrientationPicture->isEnabled());
}

TEST_F(frmConverterTest, GenerateRunsMameWithTheButtonsDisabled)
{
    bool buttonsDisabledWhileRunning = false;
    QString commandLine;
    frmConverter* seen = nullptr;
    const auto window = Open([&](const QString& line, int windowStyle, kavra::Prompter&, const QString&, const kavra::StopCheck&) {
        commandLine = line;
        EXPECT_EQ(windowStyle, 1);
        buttonsDisabledWhileRunning = !seen->cmdGenerate->isEnabled() && !seen->cmdExit->isEnabled();
        writeBytes(dir.filePath(QStringLiteral("listinfo.txt")),
                   "game (\r\nname 1942\r\ndescription \"1942\"\r\n)\r\n");
        return kavra::ShellResult::exited(0);
    });
    seen = window.get();
    dialogAnswer = QStringLiteral("/usr/games/mame");
    window->cmdBrowse[0]->click();
    window->chkConvertLongGenreNames->click();
    window->chkSubclassifyShootEmUps->setChecked(true); // disabled, so it does not count
    window->optSoccerChoice[0]->click();
    window->optOutputOption[0]->click();
    Q_EMIT window->cmdGenerate->Click();

    EXPECT_TRUE(buttonsDisabledWhileRunning);
    EXPECT_TRUE(window->cmdGenerate->isEnabled());
    EXPECT_TRUE(window->cmdExit->isEnabled());
    EXPECT_TRUE(commandLine.endsWith(QStringLiteral("runme.sh")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Processing completed: MAME.KRF with 1 game and 1 information "
                                                   "page (plain text) written in ")
                                    + dir.path() + u'.'});
    EXPECT_TRUE(window->pwlProgress->isHidden());
    EXPECT_FALSE(window->converter().options.mbooConvertLongGenres);
    EXPECT_FALSE(window->converter().options.mbooSubclassifyShootEmUps);
    EXPECT_FALSE(window->converter().options.mbooSoccerIsFootball);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("game info/1942.txt"))));
    EXPECT_TRUE(readBytes(dir.filePath(QStringLiteral("MAME.KRF"))).contains("\r\n1942¬1942¬"));
}

// While MAME runs, Stop takes Generate's place and ends the run; the old
// MAME.KRF stays and MAME's list and script are not left behind.
TEST_F(frmConverterTest, StopEndsARunningConversion)
{
    writeBytes(dir.filePath(QStringLiteral("MAME.KRF")), "Kavra Resource File V1\r\nkept\r\n");
    frmConverter* seen = nullptr;
    bool stopShown = false;
    QString caption;
    const auto window = Open([&](const QString&, int, kavra::Prompter&, const QString&, const kavra::StopCheck& stop) {
        stopShown = seen->cmdStop->isVisible() && seen->cmdStop->isEnabled() && !seen->cmdGenerate->isVisible();
        writeBytes(dir.filePath(QStringLiteral("listinfo.txt")), QByteArray(3 * 1024 * 1024, ' '));
        EXPECT_FALSE(stop().has_value());
        caption = seen->pwlProgress->caption();
        Q_EMIT seen->cmdStop->Click();
        const std::optional<QString> reason = stop();
        EXPECT_TRUE(reason.has_value());
        return kavra::ShellResult::stopped(reason.value_or(QString()));
    });
    seen = window.get();
    window->show();
    window->txtMAMEEXEPath->setText(QStringLiteral("/usr/games/mame"));
    Q_EMIT window->cmdGenerate->Click();

    EXPECT_TRUE(stopShown);
    EXPECT_EQ(caption, QStringLiteral("MAME is listing its games (MB written): 3"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Stopped before MAME had listed its games; MAME.KRF was left as it was.")});
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("MAME.KRF"))), QByteArray("Kavra Resource File V1\r\nkept\r\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("listinfo.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("runme.sh"))));
    EXPECT_TRUE(window->cmdGenerate->isVisible());
    EXPECT_FALSE(window->cmdStop->isVisible());
}

TEST_F(frmConverterTest, TheOutputLandsInTheChosenFolderWhichIsRememberedForTheNextStart)
{
    const auto runner = [this](const QString&, int, kavra::Prompter&, const QString& workingFolder,
                               const kavra::StopCheck&) {
        EXPECT_EQ(QDir::cleanPath(workingFolder), dir.path()); // MAME's list stays in the application folder
        writeBytes(dir.filePath(QStringLiteral("listinfo.txt")), "game (\r\nname 1942\r\ndescription \"1942\"\r\n)\r\n");
        return kavra::ShellResult::exited(0);
    };
    const QString chosen = dir.filePath(QStringLiteral("my output"));
    {
        const auto window = Open(runner);
        EXPECT_EQ(window->txtOutputFolder->text(), dir.path()); // nothing kept yet: the application folder
        QString asked;
        window->chooseFolderDialog = [&](const QString& title, const QString& start) {
            asked = title + u'|' + start;
            return chosen;
        };
        window->cmdBrowseOutputFolder->click();
        EXPECT_EQ(asked, QStringLiteral("Choose the folder for MAME.KRF and the information pages|") + dir.path());
        EXPECT_EQ(window->txtOutputFolder->text(), chosen);
        window->txtMAMEEXEPath->setText(QStringLiteral("/usr/games/mame"));
        Q_EMIT window->cmdGenerate->Click();
    }
    EXPECT_TRUE(readBytes(chosen + QStringLiteral("/MAME.KRF")).contains("\r\n1942¬1942¬"));
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral("/game info/1942.html")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("MAME.KRF"))));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(" written in ") + chosen + u'.')) << messages[0].toStdString();

    const auto again = Open();
    EXPECT_EQ(again->txtOutputFolder->text(), chosen);
}
