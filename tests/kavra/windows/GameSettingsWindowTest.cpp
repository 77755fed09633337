// The game settings window from the games drop-down: only the attributes
// the user changed are set, on every listed game; Cancel sets nothing.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "windows/games/GameAttributeFields.h"
#include "windows/games/frmGlobalSettings.h"
#include "windows/main/ToolWindows.h"
#include "windows/preferences/frmStandingData.h"
#include "windows/shared/PromptedMultiItemEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kavra::test {
namespace {

class GameSettingsWindowTest : public MainWindowFixture {
protected:
    void change(std::function<void(frmGlobalSettings*)> act)
    {
        bool opened = false;
        WhenShown<frmGlobalSettings>([&](frmGlobalSettings* settings) {
            opened = true;
            act(settings);
            if (settings->isVisible())
                settings->reject();
        });
        ASSERT_TRUE(window->tools->Exists(ToolWindow::GameSettings));
        window->tools->Open(ToolWindow::GameSettings);
        EXPECT_TRUE(opened);
    }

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
    ASSERT_GE(listed.size(), 2);
    const QList<GameRecord> before = catalogue().gudtGames;
    const int puzzle = int(catalogue().gstrGenres.indexOf(QStringLiteral("Puzzle")));
    ASSERT_GT(puzzle, 0);
    change([&](frmGlobalSettings* settings) {
        EXPECT_EQ(settings->attributes->lblRatingValue->text(), QStringLiteral("0"));
        for (QCheckBox* include : settings->chkInclude)
            EXPECT_FALSE(include->isChecked());
        QComboBox* genre = settings->attributes->cmbGenre;
        genre->setCurrentIndex(genre->findText(QStringLiteral("Puzzle")));
        EXPECT_TRUE(settings->chkInclude[GameAttributeFields::Genre]->isChecked());
        EXPECT_FALSE(settings->chkInclude[GameAttributeFields::Manufacturer]->isChecked());
        settings->cmdOK->click();
    });
    for (int i = 0; i < before.size(); ++i) {
        GameRecord expected = before[i];
        if (listed.contains(i)) {
            expected.bytGenre = quint8(puzzle);
            expected.strGenre = QStringLiteral("Puzzle");
        }
        EXPECT_EQ(catalogue().gudtGames[i], expected) << i;
    }
}

// The "..." button edits the genre list; the box shows the edited list at once.
TEST_F(GameSettingsWindowTest, TheGenreListShowsWhatItsEditorAdded)
{
    change([&](frmGlobalSettings* settings) {
        WhenShown<frmStandingData>([this](frmStandingData* editor) {
            prompter.input(QStringLiteral("Rhythm"));
            editor->mieDataType->findChild<QPushButton*>(QStringLiteral("cmdAddItem"))->click();
            editor->cmdClose->click();
        });
        settings->attributes->cmdGenres->click();
        EXPECT_GE(settings->attributes->cmbGenre->findText(QStringLiteral("Rhythm")), 0);
        EXPECT_EQ(settings->attributes->cmbGenre->count(), catalogue().gstrGenres.size());
        EXPECT_FALSE(settings->chkInclude[GameAttributeFields::Genre]->isChecked()) << "nothing chosen yet";
    });
}

TEST_F(GameSettingsWindowTest, TypingTicksTheBoxAndCancelSetsNothing)
{
    const QList<GameRecord> before = catalogue().gudtGames;
    change([&](frmGlobalSettings* settings) {
        QTest::keyClicks(settings->attributes->txtManufacturer, QStringLiteral("Acme"));
        EXPECT_TRUE(settings->chkInclude[GameAttributeFields::Manufacturer]->isChecked());
        settings->attributes->chkFavourite->setChecked(true);
        EXPECT_TRUE(settings->chkInclude[GameAttributeFields::Favourite]->isChecked());
        QTest::keyClick(settings, Qt::Key_Escape);
        EXPECT_FALSE(settings->isVisible());
    });
    EXPECT_EQ(catalogue().gudtGames, before);
}

} // namespace
} // namespace kavra::test
