#include "MainWindowFixture.h"
#include "support/WaitFor.h"
#include "ToolWindowTesting.h"
#include "support/ShownMessages.h"

#include <tallix/Tallix.h>
#include <velmar/TitleBar.h>
#include "windows/main/GamesPane.h"
#include "windows/main/ToolWindows.h"
#include "windows/media/frmConvertFileNamesToCRC.h"
#include "windows/games/frmFind.h"
#include "windows/games/frmFindAndReplace.h"
#include "windows/resources/frmGameNameManager.h"
#include "windows/games/frmOutputROMDetails.h"
#include "WindowChild.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace kavra::test {
namespace {

class FindWindowsTest : public MainWindowFixture {
protected:
    QString text(int number) const { return context->localiser.RuntimeTextItem(number); }

    static void chooseCategory(frmFind& find, GameFinder::Category category)
    {
        Child<QComboBox>(find, "cboCategory")
            ->setCurrentIndex(Child<QComboBox>(find, "cboCategory")->findData(int(category)));
    }
    static void check(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
    void openFind() { Child<velmar::TitleBar>(window, "tbrGames")->setListIndex(0); }
};

TEST_F(FindWindowsTest, TheCategoryChoosesHowTheMatchIsEntered)
{
    using Category = GameFinder::Category;
    frmFind find(*context, window.get());
    EXPECT_EQ(Child<QComboBox>(find, "cboCategory")->count(), GameFinder::kCategoryCount);
    EXPECT_EQ(Child<QComboBox>(find, "cboCategory")->currentIndex(), -1);
    EXPECT_FALSE(Child<QPushButton>(find, "cmdOK")->isEnabled());
    const struct {
        Category category;
        bool text, op, list;
    } cases[] = {
        {Category::Name, true, false, false},        {Category::Manufacturer, true, false, false},
        {Category::Year, true, true, false},         {Category::Rating, true, true, false},
        {Category::PlayCount, true, true, false},    {Category::Players, true, true, false},
        {Category::Genre, false, false, true},       {Category::Origin, false, false, true},
        {Category::DisplayType, false, false, true}, {Category::ColourType, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.category));
        Child<QLineEdit>(find, "txtMatchText")->clear();
        chooseCategory(find, c.category);
        EXPECT_EQ(Child<QComboBox>(find, "cboCategory")->currentText(), text(GameFinder::TextNumberOf(c.category)));
        EXPECT_EQ(!Child<QLineEdit>(find, "txtMatchText")->isHidden(), c.text);
        EXPECT_EQ(!Child<QComboBox>(find, "cboOperator")->isHidden(), c.op);
        EXPECT_EQ(!Child<QComboBox>(find, "cboMatch")->isHidden(), c.list);
        if (c.op) {
            EXPECT_EQ(Child<QComboBox>(find, "cboOperator")->currentText(), QStringLiteral("="));
        }
        if (c.list) {
            EXPECT_EQ(Child<QComboBox>(find, "cboMatch")->count(),
                      GameFinder::ValuesOf(catalogue(), c.category).size());
            EXPECT_EQ(Child<QComboBox>(find, "cboMatch")->currentIndex(), 0);
        }
        // A list entry is chosen at once; a text has to be typed.
        EXPECT_EQ(Child<QPushButton>(find, "cmdOK")->isEnabled(), c.list);
        Child<QLineEdit>(find, "txtMatchText")->setText(QStringLiteral("1"));
        EXPECT_TRUE(Child<QPushButton>(find, "cmdOK")->isEnabled());
    }

    // Searching emulators needs one checked.
    Child<QRadioButton>(find, "optSearchChoice", 0)->click();
    EXPECT_TRUE(Child<QGroupBox>(find, "fraEmulators")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(find, "chkClearGameList")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(find, "cmdOK")->isEnabled());
    check(Child<QListWidget>(find, "lstEmulators"), QStringLiteral("Demo Console"));
    EXPECT_TRUE(Child<QPushButton>(find, "cmdOK")->isEnabled());
    Child<QPushButton>(find, "cmdNone")->click();
    EXPECT_FALSE(Child<QPushButton>(find, "cmdOK")->isEnabled());
    Child<QPushButton>(find, "cmdAll")->click();
    EXPECT_TRUE(Child<QPushButton>(find, "cmdOK")->isEnabled());
    Child<QRadioButton>(find, "optSearchChoice", 1)->click();
    EXPECT_FALSE(Child<QGroupBox>(find, "fraEmulators")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(find, "chkClearGameList")->isEnabled());
}

TEST_F(FindWindowsTest, FindShowsTheGamesFoundInTheGamesList)
{
    ASSERT_EQ(listedGames(), (QStringList{"Asteroid Belt", "Brick Breaker", "Cave Diver", "Dragon Gate"}));
    WhenShown<frmFind>([](frmFind& find) {
        chooseCategory(find, GameFinder::Category::Manufacturer);
        Child<QLineEdit>(find, "txtMatchText")->setText(QStringLiteral("deep"));
        Child<QPushButton>(find, "cmdOK")->click();
    });
    openFind();
    EXPECT_EQ(listedGames(), QStringList{"Cave Diver"});
    EXPECT_EQ(catalogue().gintCurrentEmulator, -1);

    // Games of other emulators join the list.
    WhenShown<frmFind>([](frmFind& find) {
        chooseCategory(find, GameFinder::Category::Year);
        Child<QComboBox>(find, "cboOperator")->setCurrentText(QStringLiteral(">="));
        Child<QLineEdit>(find, "txtMatchText")->setText(QStringLiteral("1989"));
        Child<QRadioButton>(find, "optSearchChoice", 0)->click();
        Child<QCheckBox>(find, "chkClearGameList")->setChecked(false);
        check(Child<QListWidget>(find, "lstEmulators"), QStringLiteral("Demo Console"));
        check(Child<QListWidget>(find, "lstEmulators"), QStringLiteral("Demo Computer"));
        Child<QPushButton>(find, "cmdOK")->click();
    });
    openFind();
    EXPECT_EQ(listedGames(), (QStringList{"Cave Diver", "Frost Quest", "Gem Hunter"}));

    // Cancel changes nothing; the emulator clicked again lists its games.
    WhenShown<frmFind>([](frmFind& find) {
        chooseCategory(find, GameFinder::Category::Name);
        Child<QLineEdit>(find, "txtMatchText")->setText(QStringLiteral("a"));
        Child<QPushButton>(find, "cmdCancel")->click();
    });
    openFind();
    EXPECT_EQ(listedGames(), (QStringList{"Cave Diver", "Frost Quest", "Gem Hunter"}));
    clickEmulator(QStringLiteral("Demo Arcade"));
    EXPECT_EQ(listedGames(), (QStringList{"Asteroid Belt", "Brick Breaker", "Cave Diver", "Dragon Gate"}));
}

TEST_F(FindWindowsTest, ANumberSearchRefusesTextThatIsNoNumber)
{
    frmFind find(*context, window.get());
    find.show();
    chooseCategory(find, GameFinder::Category::Year);
    Child<QLineEdit>(find, "txtMatchText")->setText(QStringLiteral("198?"));
    Child<QPushButton>(find, "cmdOK")->click();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::MatchTextNotANumber});
    EXPECT_EQ(prompter.messages.value(0).replacement, QStringLiteral("198?"));
    EXPECT_TRUE(find.isVisible());
    EXPECT_FALSE(find.HasRun());
    // With the whole value compared, the same text is a plain text.
    Child<QCheckBox>(find, "chkWholeWord")->setChecked(true);
    Child<QPushButton>(find, "cmdOK")->click();
    EXPECT_TRUE(find.HasRun());
    EXPECT_TRUE(find.Result().added.isEmpty());
}

TEST_F(FindWindowsTest, ReplaceRenamesTheGamesAndTheListShowsThem)
{
    WhenShown<frmFindAndReplace>([this](frmFindAndReplace& replace) {
        EXPECT_EQ(Child<QComboBox>(replace, "cboEmulators")->itemText(0), text(84));
        EXPECT_FALSE(Child<QPushButton>(replace, "cmdReplace")->isEnabled());
        Child<QLineEdit>(replace, "txtFind")->setText(QStringLiteral("Dragon"));
        Child<QLineEdit>(replace, "txtReplace")->setText(QStringLiteral("wyrm"));
        Child<QCheckBox>(replace, "chkSetProperCase")->setChecked(true);
        Child<QComboBox>(replace, "cboEmulators")
            ->setCurrentIndex(Child<QComboBox>(replace, "cboEmulators")->findText(QStringLiteral("Demo Arcade")));
        ASSERT_TRUE(Child<QPushButton>(replace, "cmdReplace")->isEnabled());
        // What will change shows before anything is changed, once typing pauses.
        KAVRA_WAIT_EQ(Child<QTreeWidget>(replace, "lvwPreview")->topLevelItemCount(), 1, 2000);
        EXPECT_EQ(Child<QTreeWidget>(replace, "lvwPreview")->topLevelItem(0)->text(0), QStringLiteral("Dragon Gate"));
        EXPECT_EQ(Child<QTreeWidget>(replace, "lvwPreview")->topLevelItem(0)->text(1), QStringLiteral("Wyrm Gate"));
        EXPECT_EQ(game(QStringLiteral("Dragon Gate")).strName, QStringLiteral("Dragon Gate"));
        Child<QPushButton>(replace, "cmdReplace")->click();
        EXPECT_EQ(Child<QLabel>(replace, "lblResult")->text(), text(297) + QStringLiteral(" 1"))
            << "the other names are proper already";
        EXPECT_TRUE(replace.isVisible()) << "the window stays open";
        EXPECT_EQ(Child<QTreeWidget>(replace, "lvwPreview")->topLevelItemCount(), 0) << "nothing more to change";
        // The games list shows the new name while the window is still open.
        EXPECT_EQ(listedGames(), (QStringList{"Asteroid Belt", "Brick Breaker", "Cave Diver", "Wyrm Gate"}));

        // A name that would be left empty is refused and said so.
        Child<QLineEdit>(replace, "txtFind")->setText(QStringLiteral("Wyrm Gate"));
        Child<QLineEdit>(replace, "txtReplace")->clear();
        Child<QCheckBox>(replace, "chkSetProperCase")->setChecked(false);
        Child<QPushButton>(replace, "cmdReplace")->click();
        EXPECT_EQ(Child<QLabel>(replace, "lblResult")->text(), text(297) + QStringLiteral(" 0"));
        Child<QPushButton>(replace, "cmdCancel")->click();
    });
    window->findChild<QAction*>(QStringLiteral("mnuFindReplace"))->trigger();
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::NamesLeftUnreplaced});
    EXPECT_EQ(prompter.messages.value(0).replacement, QStringLiteral("1"));
    EXPECT_EQ(listedGames(), (QStringList{"Asteroid Belt", "Brick Breaker", "Cave Diver", "Wyrm Gate"}));
    EXPECT_EQ(gameRowOf(QStringLiteral("Wyrm Gate")), 3) << "relisted in order under the new name";
}

TEST_F(FindWindowsTest, TheMenusAndTheGamesDropDownOpenTheToolWindows)
{
    const struct {
        const char* action;
        int dropDownItem; // -1: none
        QString title;
    } tools[] = {
        {"mnuNameMatching", 4, QStringLiteral("Game name manager")},
        {"mnuCrcConverter", 3, QStringLiteral("Filename to CRC converter wizard")},
        {"mnuFindReplace", -1, QStringLiteral("Find & Replace")},
        {"mnuRomReport", -1, QStringLiteral("Output GAME/ROM details")},
        {nullptr, 0, QStringLiteral("Find")},
    };
    for (const auto& tool : tools) {
        QList<QAction*> actions;
        if (tool.action) {
            QAction* action = window->findChild<QAction*>(QString::fromLatin1(tool.action));
            ASSERT_NE(action, nullptr) << tool.action;
            EXPECT_TRUE(action->isEnabled()) << tool.action;
            actions << action;
        }
        QString title;
        const auto closeShown = [&title](QDialog& dialog) {
            title = dialog.windowTitle();
            dialog.reject();
        };
        for (QAction* action : actions) {
            WhenShown<QDialog>(closeShown);
            action->trigger();
            EXPECT_EQ(title, tool.title);
        }
        if (tool.dropDownItem >= 0) {
            title.clear();
            WhenShown<QDialog>(closeShown);
            Child<velmar::TitleBar>(window, "tbrGames")->setListIndex(tool.dropDownItem);
            EXPECT_EQ(title, tool.title) << "drop-down item " << tool.dropDownItem;
        }
    }
}

} // namespace
} // namespace kavra::test
