// The game settings window from the games drop-down: only the attributes
// the user changed are set, on every listed game; Cancel sets nothing.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "windows/games/GameAttributeFields.h"
#include "windows/games/frmGlobalSettings.h"
#include "windows/main/ToolWindows.h"
#include "windows/preferences/frmStandingData.h"
#include "windows/shared/PromptedMultiItemEdit.h"
#include "WindowChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kavra::test {
namespace {

// Drives frmGlobalSettings through the main window's tool windows, with all checks on the window
// made inside change's WhenShown handler.
class GameSettingsWindowTest : public MainWindowFixture {
protected:
    void change(std::function<void(frmGlobalSettings*)> act)
    {
        bool opened = false;
        WhenShown<frmGlobalSettings>([&](frmGlobalSettings* settings) {
            opened = true;
            act(settings);
            // If act left the window open, reject closes it without applying anything, so Open can
            // return.
            if (settings->isVisible())
                settings->reject();
        });
        // When the tool window is unknown, this ASSERT returns from change before Open is reached.
        ASSERT_TRUE(window->Tools().Exists(ToolWindow::GameSettings));
        window->Tools().Open(ToolWindow::GameSettings);
        EXPECT_TRUE(opened);
    }

    // Turns each name in the visible games list into its catalogue index, in list order.
    QList<int> listedGameIndices() const
    {
        QList<int> indices;
        for (const QString& name : listedGames())
            indices << gameIndex(name);
        return indices;
    }
};

TEST_F(GameSettingsWindowTest, OnlyTheChangedGenreIsSetOnEveryListedGame)
{
    const QList<int> listed = listedGameIndices();
    // At least two listed games are required so that "every listed game" means more than one
    // record.
    ASSERT_GE(listed.size(), 2);
    const QList<GameRecord> before = allGames();
    const int puzzle = int(catalogue().gstrGenres.indexOf(QStringLiteral("Puzzle")));
    // The check rejects index 0 as well as -1, so Puzzle must be present and not the first genre.
    ASSERT_GT(puzzle, 0);
    change([&](frmGlobalSettings* settings) {
        EXPECT_EQ(Child<QLabel>(settings, "lblRatingValue")->text(), QStringLiteral("0"));
        for (int attribute = 0; attribute < GameAttributeFields::Count; ++attribute)
            EXPECT_FALSE(Child<QCheckBox>(settings, "chkInclude", attribute)->isChecked());
        QComboBox* genre = Child<QComboBox>(settings, "cmbGenre");
        genre->setCurrentIndex(genre->findText(QStringLiteral("Puzzle")));
        // Picking a genre ticks only its own include box.
        EXPECT_TRUE(Child<QCheckBox>(settings, "chkInclude", GameAttributeFields::Genre)->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(settings, "chkInclude", GameAttributeFields::Manufacturer)->isChecked());
        Child<QPushButton>(settings, "cmdOK")->click();
    });
    for (int i = 0; i < before.size(); ++i) {
        GameRecord expected = before[i];
        if (listed.contains(i)) {
            expected.bytGenre = quint8(puzzle);
            expected.strGenre = QStringLiteral("Puzzle");
        }
        // Listed games get both the genre index and its name. Every other field, and every game
        // not listed, must equal its earlier record.
        EXPECT_EQ(catalogue().game(GameId(i)), expected) << i;
    }
}

// The "..." button edits the genre list; the box shows the edited list at once.
TEST_F(GameSettingsWindowTest, TheGenreListShowsWhatItsEditorAdded)
{
    change([&](frmGlobalSettings* settings) {
        // The genre editor is modal and opens inside the cmdGenres click. The prompter's queued
        // input answers its add prompt with Rhythm.
        WhenShown<frmStandingData>([this](frmStandingData* editor) {
            prompter.input(QStringLiteral("Rhythm"));
            Child<PromptedMultiItemEdit>(editor, "mieDataType")->findChild<QPushButton*>(QStringLiteral("cmdAddItem"))
                ->click();
            Child<QPushButton>(editor, "cmdClose")->click();
        });
        Child<QPushButton>(settings, "cmdGenres")->click();
        EXPECT_GE(Child<QComboBox>(settings, "cmbGenre")->findText(QStringLiteral("Rhythm")), 0);
        // After the editor closes, the box holds exactly the catalogue's genre list, Rhythm
        // included.
        EXPECT_EQ(Child<QComboBox>(settings, "cmbGenre")->count(), catalogue().gstrGenres.size());
        // Refilling the box does not count as choosing a genre.
        EXPECT_FALSE(Child<QCheckBox>(settings, "chkInclude", GameAttributeFields::Genre)->isChecked())
            << "nothing chosen yet";
    });
}

TEST_F(GameSettingsWindowTest, TypingTicksTheBoxAndCancelSetsNothing)
{
    const QList<GameRecord> before = allGames();
    change([&](frmGlobalSettings* settings) {
        QTest::keyClicks(Child<QLineEdit>(settings, "txtManufacturer"), QStringLiteral("Acme"));
        // Typing in a field ticks that field's include box, and ticking favourite does the same
        // for Favourite.
        EXPECT_TRUE(Child<QCheckBox>(settings, "chkInclude", GameAttributeFields::Manufacturer)->isChecked());
        Child<QCheckBox>(settings, "chkFavourite")->setChecked(true);
        EXPECT_TRUE(Child<QCheckBox>(settings, "chkInclude", GameAttributeFields::Favourite)->isChecked());
        QTest::keyClick(settings, Qt::Key_Escape);
        EXPECT_FALSE(settings->isVisible());
    });
    // Escape closes the window with both ticked boxes ignored, so every record is unchanged.
    EXPECT_EQ(allGames(), before);
}

} // namespace
} // namespace kavra::test
