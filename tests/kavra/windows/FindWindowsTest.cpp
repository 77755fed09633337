#include "MainWindowFixture.h"
#include "ToolWindowTesting.h"

#include <tallix/Tallix.h>
#include <velmar/TitleBar.h>
#include "windows/main/GamesPane.h"
#include "windows/main/ToolWindows.h"
#include "windows/media/frmConvertFileNamesToCRC.h"
#include "windows/games/frmFind.h"
#include "windows/games/frmFindAndReplace.h"
#include "windows/resources/frmGameNameManager.h"
#include "windows/games/frmOutputROMDetails.h"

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
        find.cboCategory->setCurrentIndex(find.cboCategory->findData(int(category)));
    }
    static void check(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
    void openFind() { window->tbrGames->setListIndex(0); }
};

TEST_F(FindWindowsTest, TheCategoryChoosesHowTheMatchIsEntered)
{
    using Category = GameFinder::Category;
    frmFind find(*context, window.get());
    EXPECT_EQ(find.cboCategory->count(), GameFinder::kCategoryCount);
    EXPECT_EQ(find.cboCategory->currentIndex(), -1);
    EXPECT_FALSE(find.cmdOK->isEnabled());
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
        find.txtMatchText->clear();
        chooseCategory(find, c.category);
        EXPECT_EQ(find.cboCategory->currentText(), text(GameFinder::TextNumberOf(c.category)));
        EXPECT_EQ(!find.txtMatchText->isHidden(), c.text);
        EXPECT_EQ(!find.cboOperator->isHidden(), c.op);
        EXPECT_EQ(!find.cboMatch->isHidden(), c.list);
        if (c.op) {
            EXPECT_EQ(find.cboOperator->currentText(), QStringLiteral("="));
        }
        if (c.list) {
            EXPECT_EQ(find.cboMatch->count(), GameFinder::ValuesOf(catalogue(), c.category).size());
            EXPECT_EQ(find.cboMatch->currentIndex(), 0);
        }
        // A list entry is chosen at once; a text has to be typed.
        EXPECT_EQ(find.cmdOK->isEnabled(), c.list);
        find.txtMatchText->setText(QStringLiteral("1"));
        EXPECT_TRUE(find.cmdOK->isEnabled());
    }

    // Searching emulators needs one checked.
    find.optSearchChoice[0]->click();
    EXPECT_TRUE(find.fraEmulators->isEnabled());
    EXPECT_TRUE(find.chkClearGameList->isEnabled());
    EXPECT_FALSE(find.cmdOK->isEnabled());
    check(find.lstEmulators, QStringLiteral("Demo Console"));
    EXPECT_TRUE(find.cmdOK->isEnabled());
    find.cmdNone->click();
    EXPECT_FALSE(find.cmdOK->isEnabled());
    find.cmdAll->click();
    EXPECT_TRUE(find.cmdOK->isEnabled());
    find.optSearchChoice[1]->click();
    EXPECT_FALSE(find.fraEmulators->isEnabled());
    EXPECT_FALSE(find.chkClearGameList->isEnabled());
}

TEST_F(FindWindowsTest, FindShowsTheGamesFoundInTheGamesList)
{
    ASSERT_EQ(listedGames(), (QStringList{"Asteroid Belt", "Brick Breaker", "Cave Diver", "Dragon Gate"}));
    WhenShown<frmFind>([](frmFind& find) {
        chooseCategory(find, GameFinder::Category::Manufacturer);
        find.txtMatchText->setText(QStringLiteral("deep"));
        find.cmdOK->click();
    });
    openFind();
    EXPECT_EQ(listedGames(), QStringList{"Cave Diver"});
    EXPECT_EQ(catalogue().gintCurrentEmulator, -1);

    // Games of other emulators join the list.
    WhenShown<frmFind>([](frmFind& find) {
        chooseCategory(find, GameFinder::Category::Year);
        find.cboOperator->setCurrentText(QStringLiteral(">="));
        find.txtMatchText->setText(QStringLiteral("1989"));
        find.optSearchChoice[0]->click();
        find.chkClearGameList->setChecked(false);
        check(find.lstEmulators, QStringLiteral("Demo Console"));
        check(find.lstEmulators, QStringLiteral("Demo Computer"));
        find.cmdOK->click();
    });
    openFind();
    EXPECT_EQ(listedGames(), (QStringList{"Cave Diver", "Frost Quest", "Gem Hunter"}));

    // Cancel changes nothing; the emulator clicked again lists its games.
    WhenShown<frmFind>([](frmFind& find) {
        chooseCategory(find, GameFinder::Category::Name);
        find.txtMatchText->setText(QStringLiteral("a"));
        find.cmdCancel->click();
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
    find.txtMatchText->setText(QStringLiteral("198?"));
    find.cmdOK->click();
    EXPECT_EQ(prompter.messageNumbers(), QList<int>{70});
    EXPECT_EQ(prompter.messages.value(0).replacement, QStringLiteral("198?"));
    EXPECT_TRUE(find.isVisible());
    EXPECT_FALSE(find.HasRun());
    // With the whole value compared, the same text is a plain text.
    find.chkWholeWord->setChecked(true);
    find.cmdOK->click();
    EXPECT_TRUE(find.HasRun());
    EXPECT_TRUE(find.Result().added.isEmpty());
}

TEST_F(FindWindowsTest, ReplaceRenamesTheGamesAndTheListShowsThem)
{
    WhenShown<frmFindAndReplace>([this](frmFindAndReplace& replace) {
        EXPECT_EQ(replace.cboEmulators->itemText(0), text(84));
        EXPECT_FALSE(replace.cmdReplace->isEnabled());
        replace.txtFind->setText(QStringLiteral("Dragon"));
        replace.txtReplace->setText(QStringLiteral("wyrm"));
        replace.chkSetProperCase->setChecked(true);
        replace.cboEmulators->setCurrentIndex(replace.cboEmulators->findText(QStringLiteral("Demo Arcade")));
        ASSERT_TRUE(replace.cmdReplace->isEnabled());
        // What will change shows before anything is changed, once typing pauses.
        QTRY_COMPARE_WITH_TIMEOUT(replace.lvwPreview->topLevelItemCount(), 1, 2000);
        EXPECT_EQ(replace.lvwPreview->topLevelItem(0)->text(0), QStringLiteral("Dragon Gate"));
        EXPECT_EQ(replace.lvwPreview->topLevelItem(0)->text(1), QStringLiteral("Wyrm Gate"));
        EXPECT_EQ(game(QStringLiteral("Dragon Gate")).strName, QStringLiteral("Dragon Gate"));
        replace.cmdReplace->click();
        EXPECT_EQ(replace.lblResult->text(), text(297) + QStringLiteral(" 1")) << "the other names are proper already";
        EXPECT_TRUE(replace.isVisible()) << "the window stays open";
        EXPECT_EQ(replace.lvwPreview->topLevelItemCount(), 0) << "nothing more to change";
        // The games list shows the new name while the window is still open.
        EXPECT_EQ(listedGames(), (QStringList{"Asteroid Belt", "Brick Breaker", "Cave Diver", "Wyrm Gate"}));

        // A name that would be left empty is refused and said so.
        replace.txtFind->setText(QStringLiteral("Wyrm Gate"));
        replace.txtReplace->clear();
        replace.chkSetProperCase->setChecked(false);
        replace.cmdReplace->click();
        EXPECT_EQ(replace.lblResult->text(), text(297) + QStringLiteral(" 0"));
        replace.cmdCancel->click();
    });
    window->findChild<QAction*>(QStringLiteral("mnuFindReplace"))->trigger();
    EXPECT_EQ(prompter.messageNumbers(), QList<int>{71});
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
            window->tbrGames->setListIndex(tool.dropDownItem);
            EXPECT_EQ(title, tool.title) << "drop-down item " << tool.dropDownItem;
        }
    }
}

} // namespace
} // namespace kavra::test
