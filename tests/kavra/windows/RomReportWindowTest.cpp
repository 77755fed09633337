#include "MainWindowFixture.h"
#include "ToolWindowTesting.h"

#include "files/TextFile.h"
#include "games/RomDetailsReport.h"
#include "windows/games/frmOutputROMDetails.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kavra::test {
namespace {

using Include = frmOutputROMDetails::Include;

class RomReportWindowTest : public MainWindowFixture {
protected:
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }
    static void chooseEmulator(frmOutputROMDetails& report, const QString& name)
    {
        Child<QComboBox>(report, "cboEmulators")
            ->setCurrentIndex(Child<QComboBox>(report, "cboEmulators")->findText(name));
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(RomReportWindowTest, GoWritesTheChosenItemsAndTheWindowStaysOpen)
{
    const QString target = appPath() + QStringLiteral("/Output/report.html");
    frmOutputROMDetails report(*context, window.get());
    report.show();
    EXPECT_FALSE(Child<QPushButton>(report, "cmdGo")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(report, "chkInclude", Include::ExtractedFile)->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(report, "chkInclude", Include::Crc)->isEnabled());
    FileQuestion asked;
    report.chooseFile = [&](const FileQuestion& question) {
        asked = question;
        return target;
    };
    Child<QPushButton>(report, "cmdBrowseToBatch")->click();
    EXPECT_EQ(asked.kind, FileQuestion::Kind::Save);
    EXPECT_EQ(asked.title, text(46));
    EXPECT_EQ(asked.folder, appPath());
    EXPECT_EQ(asked.filter, text(245) + u'|' + text(164));
    EXPECT_EQ(Child<QLineEdit>(report, "txtOutputFile")->text(), target);
    EXPECT_FALSE(Child<QPushButton>(report, "cmdGo")->isEnabled()) << "no emulator chosen";

    chooseEmulator(report, QStringLiteral("Demo Arcade"));
    ASSERT_TRUE(Child<QPushButton>(report, "cmdGo")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(report, "chkInclude", Include::Crc)->isEnabled());
    Child<QCheckBox>(report, "chkInclude", Include::GameName)->setChecked(true);
    Child<QCheckBox>(report, "chkInclude", Include::Crc)->setChecked(true);
    Child<QCheckBox>(report, "chkHidePaths")->setChecked(true);
    prompter.progressCalls.clear();
    Child<QPushButton>(report, "cmdGo")->click();
    const QString html = QString::fromUtf8(contents(target));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE HTML")));
    EXPECT_TRUE(html.contains(QStringLiteral("<B>Brick Breaker : </B>Brick_Breaker.rom CRC32:"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("Ember Racer")));
    EXPECT_EQ(Child<QLabel>(report, "lblResult")->text(), text(295) + QStringLiteral(" 4"));
    ASSERT_FALSE(prompter.progressCalls.isEmpty());
    EXPECT_EQ(prompter.progressCalls.first().caption, text(290));
    EXPECT_TRUE(report.isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Boxes that do not apply to the emulator count as unchecked.
    catalogue().emulator(catalogue().EmulatorIdOf(QStringLiteral("Demo Console"))).booSingleImage = false;
    chooseEmulator(report, QStringLiteral("Demo Console"));
    EXPECT_FALSE(Child<QCheckBox>(report, "chkInclude", Include::Crc)->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(report, "chkInclude", Include::Crc)->isChecked());
    Child<QRadioButton>(report, "optOutputStyle", 1)->click();
    Child<QPushButton>(report, "cmdGo")->click();
    const QString plain = QString::fromUtf8(contents(target));
    EXPECT_TRUE(plain.startsWith(QStringLiteral("ROM/Game information for Demo Console\r\n"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Ember Racer : Ember_Racer.rom\r\n"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("CRC32")));

    Child<QPushButton>(report, "cmdCancel")->click();
    EXPECT_FALSE(report.isVisible());
}

TEST_F(RomReportWindowTest, AStoppedOrFailedReportLeavesTheOldFile)
{
    const QString target = appPath() + QStringLiteral("/Output/report.txt");
    ASSERT_TRUE(WriteFileAtomically(target, QByteArray("old report")));
    frmOutputROMDetails report(*context, window.get());
    report.show();
    Child<QLineEdit>(report, "txtOutputFile")->setText(target);
    chooseEmulator(report, QStringLiteral("Demo Arcade"));
    Child<QCheckBox>(report, "chkInclude", Include::Crc)->setChecked(true);

    prompter.stopAfterEvents = prompter.eventCalls + 1;
    Child<QPushButton>(report, "cmdGo")->click();
    prompter.stopAfterEvents = -1;
    EXPECT_EQ(Child<QLabel>(report, "lblResult")->text(), text(296));
    EXPECT_EQ(contents(target), QByteArray("old report"));
    EXPECT_TRUE(Child<QPushButton>(report, "cmdGo")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(report, "cmdCancel")->text(), QStringLiteral("Cancel"))
        << "Stop turns back into Cancel";

    const QString unwritable = appPath() + QStringLiteral("/no such folder/report.txt");
    Child<QLineEdit>(report, "txtOutputFile")->setText(unwritable);
    Child<QPushButton>(report, "cmdGo")->click();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(prompter.messages.value(0).replacement, unwritable);
    EXPECT_TRUE(Child<QLabel>(report, "lblResult")->text().isEmpty());
}

} // namespace
} // namespace kavra::test
