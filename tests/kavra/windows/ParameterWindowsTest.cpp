// The parameter entry window, the advanced parameter window and the
// configuration entries picker.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "support/TestFiles.h"
#include "windows/emulators/frmAdvancedParameter.h"
#include "windows/emulators/frmConfigurationEntries.h"
#include "windows/emulators/frmParameterEntry.h"
#include "support/ShownMessages.h"
#include "WindowChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

class ParameterWindowsTest : public MainWindowFixture {
protected:
    // Writes the given bytes to Emulators/test.ini under the application path and returns that
    // path, for use as the configuration file of an entry window.
    QString writeConfiguration(const QByteArray& bytes)
    {
        const QString path = appPath() + QStringLiteral("/Emulators/test.ini");
        writeBytes(path, bytes);
        return path;
    }

    // Selects by item data, the type code, rather than by row. setCurrentIndex does not emit
    // activated, which Qt emits only for user choices, so the signal is raised by hand for the
    // window to react.
    static void chooseType(frmParameterEntry& entry, int type)
    {
        Child<QComboBox>(entry, "cboType")->setCurrentIndex(Child<QComboBox>(entry, "cboType")->findData(type));
        Q_EMIT Child<QComboBox>(entry, "cboType")->activated(Child<QComboBox>(entry, "cboType")->currentIndex());
    }

    // The window is created on the heap and owned by m_owned. reset destroys any window from an
    // earlier call, so each loop case gets a fresh one.
    frmAdvancedParameter* advancedOn(const ParameterRecord& parameter)
    {
        auto* advanced = new frmAdvancedParameter(*context, AdvancedDraft(parameter), parameter.bytType, QString(),
                                                  QStringLiteral("Demo Arcade"));
        m_owned.reset(advanced);
        return advanced;
    }

    std::unique_ptr<QWidget> m_owned;
};

TEST_F(ParameterWindowsTest, EachTypeOffersItsOwnControls)
{
    // Each row gives a parameter type, the expected states of the parameter box, picker button,
    // Advanced button and output box, and the runtime text number for the default checkbox.
    const struct {
        int type;
        bool parameter, picker, advanced, outputFile;
        int defaultText;
    } cases[] = {
        {ptSwitch, true, false, false, false, 88},          {ptFilenamePrefix, true, false, false, false, 88},
        {ptConfigEntry, true, true, false, false, 88},      {ptGlobalFunction, true, false, false, true, 87},
        {ptGameFileConfigEntry, true, true, false, false, 88}, {ptAdvancedSwitch, false, false, true, false, 88},
        {ptAdvancedConfigEntry, true, true, true, false, 88}, {ptExclusive, true, false, false, false, 88},
    };
    frmParameterEntry entry(*context, ParameterDraft::ForNew(1), QStringLiteral("/emulators/demo.ini"),
                            QStringLiteral("Demo Arcade"), QStringLiteral("Add a parameter to Demo Arcade"));
    // Shown because isVisible is true only when the window itself is shown too.
    entry.show();
    // The description and parameter are filled first, so OK depends only on whether the type needs
    // advanced settings.
    QTest::keyClicks(Child<QLineEdit>(entry, "txtDescription"), QStringLiteral("Speed"));
    QTest::keyClicks(Child<QLineEdit>(entry, "txtParameter"), QStringLiteral("-speed"));
    for (const auto& c : cases) {
        chooseType(entry, c.type);
        EXPECT_EQ(Child<QLineEdit>(entry, "txtParameter")->isEnabled(), c.parameter) << c.type;
        EXPECT_EQ(Child<QPushButton>(entry, "cmdConfigurationEntries")->isVisible(), c.picker) << c.type;
        EXPECT_EQ(Child<QPushButton>(entry, "cmdAdvanced")->isEnabled(), c.advanced) << c.type;
        EXPECT_EQ(Child<QLineEdit>(entry, "txtOutputFile")->isEnabled(), c.outputFile) << c.type;
        EXPECT_EQ(Child<QCheckBox>(entry, "chkDefault")->text(), context->localiser.RuntimeTextItem(c.defaultText))
            << c.type;
        // The advanced types need their range or options first.
        EXPECT_EQ(Child<QPushButton>(entry, "cmdOK")->isEnabled(), !c.advanced) << c.type;
    }
    // Without a configuration file there is nothing to pick from.
    frmParameterEntry withoutFile(*context, ParameterDraft::ForNew(1), QString(), QStringLiteral("Demo Arcade"),
                                  QString());
    // With an empty configuration path, the picker button is shown for the config-entry type but
    // is disabled.
    withoutFile.show();
    chooseType(withoutFile, ptConfigEntry);
    EXPECT_TRUE(Child<QPushButton>(withoutFile, "cmdConfigurationEntries")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(withoutFile, "cmdConfigurationEntries")->isEnabled());
}

TEST_F(ParameterWindowsTest, AnAdvancedSwitchCanBeSavedOnceItsRangeHasAText)
{
    frmParameterEntry entry(*context, ParameterDraft::ForNew(1), QString(), QStringLiteral("Demo Arcade"), QString());
    entry.show();
    QTest::keyClicks(Child<QLineEdit>(entry, "txtDescription"), QStringLiteral("Volume"));
    // An advanced switch cannot be saved until the advanced window has given it a range or
    // options.
    chooseType(entry, ptAdvancedSwitch);
    ASSERT_FALSE(Child<QPushButton>(entry, "cmdOK")->isEnabled());
    WhenShown<frmAdvancedParameter>([](frmAdvancedParameter* advanced) {
        // Choosing a range shows the ranges frame and hides the options frame.
        Child<QRadioButton>(advanced, "optRange")->setChecked(true);
        EXPECT_TRUE(Child<QGroupBox>(advanced, "fraRanges")->isVisible());
        EXPECT_FALSE(Child<QGroupBox>(advanced, "fraOptions")->isVisible());
        QTest::keyClicks(Child<QLineEdit>(advanced, "txtRangeParameter"), QStringLiteral("-volume "));
        // Typing adds at the cursor to any text already in the box. The stored maximum checked
        // below is 10.
        QTest::keyClicks(Child<QLineEdit>(advanced, "txtMaximum"), QStringLiteral("0"));
        Child<QPushButton>(advanced, "cmdOK")->click();
    });
    Child<QPushButton>(entry, "cmdAdvanced")->click();
    ASSERT_TRUE(Child<QPushButton>(entry, "cmdOK")->isEnabled());
    Child<QPushButton>(entry, "cmdOK")->click();
    const ParameterRecord& saved = entry.Draft().parameter;
    EXPECT_EQ(saved.bytType, ptAdvancedSwitch);
    // Save writes the draft into emulator 1 and returns its index in Parameters.
    const int index = entry.Draft().Save(catalogue());
    const ParameterRecord& stored = catalogue().emulator(EmulatorId(1)).Parameters[index];
    EXPECT_EQ(stored.bytAdvancedKind, advancedkindRange);
    EXPECT_EQ(stored.strRangeParameter, QStringLiteral("-volume "));
    EXPECT_FLOAT_EQ(stored.sngMaximum, 10.0f);
}

TEST_F(ParameterWindowsTest, RangeBoxesKeepOnlyNumbersAsTheyAreTyped)
{
    // Integer boxes drop letters, dots and the minus sign ("-4" becomes "4"). Floating-point boxes
    // keep only the first dot ("1.2.3" becomes "1.23").
    const struct {
        quint8 valueKind;
        const char* typed;
        const char* shown;
    } cases[] = {
        {valuekindInteger, "1a2.5", "125"},
        {valuekindFloatingPoint, "1a2.5", "12.5"},
        {valuekindFloatingPoint, "1.2.3", "1.23"},
        {valuekindInteger, "-4", "4"},
    };
    // Emulator 1's fifth parameter is a range, as asserted, and is copied so its value kind can
    // vary per case.
    ParameterRecord range = catalogue().emulator(EmulatorId(1)).Parameters[4];
    ASSERT_EQ(range.bytAdvancedKind, advancedkindRange);
    for (const auto& c : cases) {
        range.bytValueKind = c.valueKind;
        frmAdvancedParameter* advanced = advancedOn(range);
        advanced->show();
        // Cleared first because the box opens with the parameter's own increment.
        Child<QLineEdit>(advanced, "txtSmallIncrement")->clear();
        QTest::keyClicks(Child<QLineEdit>(advanced, "txtSmallIncrement"), QString::fromLatin1(c.typed));
        EXPECT_EQ(Child<QLineEdit>(advanced, "txtSmallIncrement")->text(), QString::fromLatin1(c.shown)) << c.typed;
        // The draft holds the same filtered text that the box shows.
        EXPECT_EQ(advanced->Draft().boxes.smallIncrement, QString::fromLatin1(c.shown));
    }
}

TEST_F(ParameterWindowsTest, LeavingALimitThatDoesNotFitTheOtherKeepsTheFocusInIt)
{
    frmAdvancedParameter* advanced = advancedOn(catalogue().emulator(EmulatorId(1)).Parameters[4]);
    advanced->show();
    // The window must be active for focus moves to produce the focus-out checks, and qWaitFor
    // waits for that.
    advanced->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([advanced] { return QApplication::activeWindow() == advanced; }));
    // 0.5 to 2.0 in hundredths, small steps of 0.05.
    EXPECT_EQ(Child<QSlider>(advanced, "sldPreview")->minimum(), 50);
    EXPECT_EQ(Child<QSlider>(advanced, "sldPreview")->maximum(), 200);
    EXPECT_EQ(Child<QSlider>(advanced, "sldPreview")->singleStep(), 5);
    EXPECT_EQ(Child<QLineEdit>(advanced, "txtPreview")->text(), QStringLiteral("-speed=1.00"));

    Child<QLineEdit>(advanced, "txtMinimum")->setFocus();
    // A minimum of 3 is above the maximum of 2. Leaving the box shows an exclamation and puts
    // focus back in txtMinimum.
    Child<QLineEdit>(advanced, "txtMinimum")->setText(QStringLiteral("3"));
    Child<QLineEdit>(advanced, "txtSmallIncrement")->setFocus();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::MinimumNotBelowMaximum});
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(advanced, "txtMinimum"));
    EXPECT_EQ(prompter.messages.first().style, msgbox::Exclamation);

    // Going to Cancel is no leaving: the window can always be closed.
    prompter.messages.clear();
    // Moving focus to Cancel runs no check, so an invalid limit never blocks closing.
    Child<QPushButton>(advanced, "cmdCancel")->setFocus();
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A maximum equal to the minimum, 0.5 to 0.5, fails the other check, and focus stays in
    // txtMaximum.
    Child<QLineEdit>(advanced, "txtMinimum")->setText(QStringLiteral("0.5"));
    Child<QLineEdit>(advanced, "txtMaximum")->setFocus();
    Child<QLineEdit>(advanced, "txtMaximum")->setText(QStringLiteral("0.5"));
    Child<QLineEdit>(advanced, "txtDefault")->setFocus();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::MaximumNotAboveMinimum});
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(advanced, "txtMaximum"));
    // OK checks again and stays.
    prompter.messages.clear();
    // 0.25 is below the minimum of 0.5. OK runs the check again, reports the minimum message and
    // keeps the window open.
    Child<QLineEdit>(advanced, "txtMaximum")->setText(QStringLiteral("0.25"));
    Child<QPushButton>(advanced, "cmdOK")->click();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::MinimumNotBelowMaximum});
    EXPECT_TRUE(advanced->isVisible());
}

TEST_F(ParameterWindowsTest, OptionsAreAddedRemovedAndReorderedInTheAdvancedWindow)
{
    // Emulator 1's sixth parameter is a distinct set of options, so the window opens with
    // optDistinct checked.
    ParameterRecord palette = catalogue().emulator(EmulatorId(1)).Parameters[5];
    ASSERT_EQ(palette.bytAdvancedKind, advancedkindDistinctSet);
    frmAdvancedParameter* advanced = advancedOn(palette);
    advanced->show();
    EXPECT_TRUE(Child<QRadioButton>(advanced, "optDistinct")->isChecked());
    EXPECT_FALSE(Child<QPushButton>(advanced, "cmdEdit")->isEnabled());

    // A new option opens the entry window in option mode, with the type fixed and Advanced hidden.
    // It needs a description and a value before OK.
    WhenShown<frmParameterEntry>([](frmParameterEntry* option) {
        EXPECT_EQ(option->WindowMode(), frmParameterEntry::OptionMode);
        EXPECT_EQ(option->windowTitle(), QStringLiteral("Add an option to Demo Arcade"));
        EXPECT_FALSE(Child<QComboBox>(option, "cboType")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(option, "cmdAdvanced")->isVisible());
        EXPECT_TRUE(Child<QLineEdit>(option, "txtParameter")->isEnabled())
            << "an option of an advanced switch has a value";
        QTest::keyClicks(Child<QLineEdit>(option, "txtDescription"), QStringLiteral("Sepia"));
        EXPECT_FALSE(Child<QPushButton>(option, "cmdOK")->isEnabled());
        QTest::keyClicks(Child<QLineEdit>(option, "txtParameter"), QStringLiteral("-palette=sepia"));
        Child<QCheckBox>(option, "chkDefault")->setChecked(true);
        Child<QPushButton>(option, "cmdOK")->click();
    });
    Child<QPushButton>(advanced, "cmdNew")->click();
    QTreeWidget* list = Child<QTreeWidget>(advanced, "lvwOptions");
    // The new option is added as the fourth row. Marking it default moves the single "Yes" from
    // the first row to it.
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(3)->text(2), QStringLiteral("Yes"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("No")) << "one default";

    list->setCurrentItem(list->topLevelItem(3));
    // Down is disabled on the last row, and Up moves Sepia to the third row.
    EXPECT_FALSE(Child<QPushButton>(advanced, "cmdDown")->isEnabled());
    Child<QPushButton>(advanced, "cmdUp")->click();
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("Sepia"));
    list->setCurrentItem(list->topLevelItem(0));
    // Removal asks DeleteParameterEntry first, and the Yes set here removes the first row.
    prompter.answer(msgbox::AnswerYes);
    Child<QPushButton>(advanced, "cmdRemove")->click();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::DeleteParameterEntry});
    QStringList order;
    for (const ParameterOption& option : advanced->Draft().Options())
        order << option.strDescription;
    EXPECT_EQ(order, (QStringList{"Green screen", "Sepia", "Amber"}));
}

TEST_F(ParameterWindowsTest, AChosenConfigurationEntryFillsTheParameterAndItsDescription)
{
    // Lines starting with ";" or "#" are comments. "fullscreen=0" repeats FullScreen with other
    // case and is expected to be left out, so only FullScreen and scale are listed.
    const QString path = writeConfiguration("; comment\r\n[video]\r\nFullScreen = 1\r\nscale=2\r\nfullscreen=0\r\n"
                                            "# other\r\nvsync\r\n");
    frmParameterEntry entry(*context, ParameterDraft::ForNew(1), path, QStringLiteral("Demo Arcade"), QString());
    entry.show();
    chooseType(entry, ptConfigEntry);
    ASSERT_TRUE(Child<QPushButton>(entry, "cmdConfigurationEntries")->isEnabled());
    QStringList listed;
    // The picker fills its list while running, and WhenReady waits until rows exist before reading
    // and choosing.
    WhenShown<frmConfigurationEntries>([&listed](frmConfigurationEntries* picker) {
        const auto listing = [picker] { return Child<QTreeWidget>(picker, "lvwEntries")->topLevelItemCount() > 0; };
        WhenReady(picker, listing, [&listed, picker] {
            QTreeWidget* rows = Child<QTreeWidget>(picker, "lvwEntries");
            for (int row = 0; row < rows->topLevelItemCount(); ++row)
                listed << rows->topLevelItem(row)->text(0) + u'|' + rows->topLevelItem(row)->text(1);
            // OK stays disabled until a row is selected. The second row, scale, is chosen.
            EXPECT_FALSE(Child<QPushButton>(picker, "cmdOK")->isEnabled());
            rows->setCurrentItem(rows->topLevelItem(1));
            EXPECT_TRUE(Child<QPushButton>(picker, "cmdOK")->isEnabled());
            Child<QPushButton>(picker, "cmdOK")->click();
        });
    });
    Child<QPushButton>(entry, "cmdConfigurationEntries")->click();
    EXPECT_EQ(listed, (QStringList{"FullScreen|1", "scale|2"}));
    // The chosen key and value fill the parameter as "scale=2", and the key alone becomes the
    // description.
    EXPECT_EQ(Child<QLineEdit>(entry, "txtParameter")->text(), QStringLiteral("scale=2"));
    EXPECT_EQ(Child<QLineEdit>(entry, "txtDescription")->text(), QStringLiteral("scale"));
    EXPECT_EQ(entry.Draft().key.keyLength(), 0);
    EXPECT_TRUE(Child<QPushButton>(entry, "cmdOK")->isEnabled());

    // Entries without "=" when asked for.
    WhenShown<frmConfigurationEntries>([](frmConfigurationEntries* picker) {
        const auto count = [picker] { return Child<QTreeWidget>(picker, "lvwEntries")->topLevelItemCount(); };
        WhenReady(picker, [count] { return count() == 2; }, [picker, count] {
            // The second equals option also lists lines without "=", so the count goes from 2 to 4
            // with "[video]" and "vsync". Comment lines stay out.
            Child<QRadioButton>(picker, "optEquals", 1)->setChecked(true);
            WhenReady(picker, [count] { return count() == 4; }, [picker] {
                EXPECT_EQ(Child<QTreeWidget>(picker, "lvwEntries")->topLevelItem(0)->text(0),
                          QStringLiteral("[video]"));
                EXPECT_EQ(Child<QTreeWidget>(picker, "lvwEntries")->topLevelItem(3)->text(0), QStringLiteral("vsync"));
                Child<QPushButton>(picker, "cmdCancel")->click();
            });
        });
    });
    Child<QPushButton>(entry, "cmdConfigurationEntries")->click();
    // Cancelling the picker leaves the earlier choice in place.
    EXPECT_EQ(Child<QLineEdit>(entry, "txtParameter")->text(), QStringLiteral("scale=2")) << "Cancel chooses nothing";
}

TEST_F(ParameterWindowsTest, AnUnreadableConfigurationFileIsNamedAndNothingIsChosen)
{
    const QString path = appPath() + QStringLiteral("/Emulators/missing.ini");
    // Choose returns false for a file it cannot read. It shows the path as an exclamation message.
    EXPECT_FALSE(frmConfigurationEntries::Choose(*context, path, nullptr));
    ASSERT_EQ(MessagesShown(prompter), QList<Message>{Message::ConfigurationUnreadable});
    EXPECT_EQ(prompter.messages.first().replacement, path);
    EXPECT_EQ(prompter.messages.first().style, msgbox::Exclamation);
}

TEST_F(ParameterWindowsTest, StopEndsTheReadingWithTheEntriesFoundSoFar)
{
    QByteArray bytes;
    // Sixty thousand long lines, so the reading takes long enough to be stopped midway.
    for (int i = 0; i < 60000; ++i)
        bytes += "key" + QByteArray::number(i) + "=value of some length to make the file long\r\n";
    frmConfigurationEntries picker(*context, writeConfiguration(bytes));
    // Stop is pressed as soon as the reading lets events run.
    QTimer::singleShot(0, Child<QPushButton>(picker, "cmdStop"), &QPushButton::click);
    picker.Read();
    EXPECT_FALSE(picker.Reading());
    // A stopped read keeps a partial list: more than none, fewer than the 10000 cap. The status
    // shows text 273 and Stop is hidden.
    EXPECT_GT(Child<QTreeWidget>(picker, "lvwEntries")->topLevelItemCount(), 0);
    EXPECT_LT(Child<QTreeWidget>(picker, "lvwEntries")->topLevelItemCount(), 10000);
    EXPECT_EQ(Child<QLabel>(picker, "lblStatus")->text(), context->localiser.RuntimeTextItem(273));
    EXPECT_FALSE(Child<QPushButton>(picker, "cmdStop")->isVisibleTo(&picker));
    // Read again to the end: all of it, up to what a list can show.
    picker.Read();
    EXPECT_EQ(Child<QTreeWidget>(picker, "lvwEntries")->topLevelItemCount(), 10000);
    EXPECT_EQ(Child<QLabel>(picker, "lblStatus")->text(), context->localiser.RuntimeTextItem(274));
}

} // namespace
} // namespace kavra::test
