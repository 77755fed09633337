/*
 * These tests cover language choice through the main window fixture. A language written into the
 * settings takes effect after a restart, while one picked in the preferences applies at once to
 * captions, the window title and game genres and countries. Each language keeps its own list files
 * under Languages/<name>, so changes to one language's list never show up in another's.
 * chooseLanguage and the hint test register a WhenShown handler first and then open the
 * preferences, and that handler does the choosing.
 */
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "app/StartUp.h"
#include "support/TestFiles.h"
#include "windows/main/ToolWindows.h"
#include "windows/preferences/frmPreferences.h"
#include "WindowChild.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace kavra;
using namespace kavra::test;

namespace {

class LanguageChoiceTest : public MainWindowFixture {
protected:
    void chooseLanguage(const QString& language)
    {
        WhenShown<frmPreferences>([language](frmPreferences* preferences) {
            // The language is found by its visible name. Choosing it and confirming with Okay is
            // what applies it.
            const int row = Child<QComboBox>(preferences, "cboLanguages")->findText(language);
            ASSERT_GE(row, 0) << language.toStdString();
            Child<QComboBox>(preferences, "cboLanguages")->setCurrentIndex(row);
            Child<QPushButton>(preferences, "cmdOkay")->click();
        });
        window->Tools().Open(ToolWindow::Preferences);
    }
    QString listFile(const char* language, const char* name) const
    {
        // This builds the path of a list file inside a language's own folder under the app path.
        return appPath() + QStringLiteral("/Languages/") + QLatin1String(language) + u'/' + QLatin1String(name);
    }
};

TEST_F(LanguageChoiceTest, ShippedTranslationTakesEffectAtTheNextStart)
{
    // Exactly two languages are shipped, Deutsch and English.
    EXPECT_EQ(QDir(appPath() + QStringLiteral("/Languages")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Deutsch"), QStringLiteral("English")}));
    // The language goes into the settings file, which restart() reads, so this tests the start-up
    // path and not the preferences.
    context->settings.gstrLanguage = QStringLiteral("Deutsch");
    ASSERT_TRUE(context->settings.WriteSettings(context->AppFile(QLatin1String(Settings::FileName))));

    restart();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).text.toStdString();
    EXPECT_EQ(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->caption(), QStringLiteral("&Starten"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 Emulatoren, 12 Spiele."));
    EXPECT_EQ(Child<velmar::TitleBar>(window, "tbrGames")->infoCaption(), QStringLiteral("4 Spiele"));
    // Games keep their genre and country by position; the names come from the language.
    EXPECT_EQ(game(QStringLiteral("Harbour Chess")).strGenre, QStringLiteral("Brettspiel"));
    EXPECT_EQ(game(QStringLiteral("Harbour Chess")).strOrigin, QStringLiteral("Deutschland"));
    // The help file is taken from the chosen language's folder.
    EXPECT_EQ(StartUp::HelpFile(*context), appPath() + QStringLiteral("/Languages/Deutsch/Kavra.html"));
}

// A language chosen in the preferences applies at once, and each language
// keeps its own lists: the English ones never land in the German folder.
TEST_F(LanguageChoiceTest, AChosenLanguageAppliesAtOnceAndEachLanguageKeepsItsOwnLists)
{
    // The English genre list is changed in memory: one entry is renamed and one is appended. The
    // variable `pinball` holds the appended entry's index, and Iron Skies is given it.
    const int board = int(catalogue().gstrGenres.indexOf(QStringLiteral("Board game")));
    ASSERT_GT(board, 0);
    catalogue().gstrGenres[board] = QStringLiteral("Board and card games"); // the user's own change
    catalogue().gstrGenres.append(QStringLiteral("Rhythm"));               // and an entry of their own
    const int pinball = int(catalogue().gstrGenres.size() - 1);
    game(QStringLiteral("Iron Skies")).bytGenre = quint8(pinball);

    chooseLanguage(QStringLiteral("Deutsch"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).text.toStdString();
    EXPECT_EQ(context->settings.gstrLanguage, QStringLiteral("Deutsch"));
    EXPECT_EQ(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->caption(), QStringLiteral("&Starten"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavra 3 Emulatoren, 12 Spiele."));
    EXPECT_EQ(game(QStringLiteral("Harbour Chess")).strGenre, QStringLiteral("Brettspiel"));
    EXPECT_EQ(game(QStringLiteral("Harbour Chess")).strOrigin, QStringLiteral("Deutschland"));
    // The appended entry has nothing at its position in the German list, yet the game still shows
    // "Rhythm".
    EXPECT_EQ(game(QStringLiteral("Iron Skies")).strGenre, QStringLiteral("Rhythm")) << "every game keeps its genre";
    // Switching writes the English changes to the English folder with CRLF line ends.
    const QByteArray english = readBytes(listFile("English", "GameGenres.LRC"));
    EXPECT_TRUE(english.contains("Board and card games\r\n")) << "the English changes are saved in the English folder";

    // Closing asks a question, answered Yes, and the German list is saved then. It must hold
    // German names only.
    prompter.answer(msgbox::AnswerYes);
    ASSERT_TRUE(window->close());
    const QByteArray german = readBytes(listFile("Deutsch", "GameGenres.LRC"));
    EXPECT_TRUE(german.contains("Brettspiel\r\n")) << german.toStdString();
    EXPECT_FALSE(german.contains("Board")) << german.toStdString();
    EXPECT_TRUE(readBytes(listFile("English", "GameGenres.LRC")).contains("Board and card games"));

    // Back to English: the user's English list comes back as they left it.
    restart();
    chooseLanguage(QStringLiteral("English"));
    EXPECT_EQ(Child<velmar::CommandButtonEX>(window, "cmdLaunch")->caption(), QStringLiteral("&Launch"));
    EXPECT_EQ(game(QStringLiteral("Harbour Chess")).strGenre, QStringLiteral("Board and card games"));
}

// The hint beside the language box tells what the choice does: it applies
// at once, in each language's own words.
TEST_F(LanguageChoiceTest, TheLanguageHintSaysTheChoiceAppliesAtOnce)
{
    // Each language is paired with a word its hint must contain. The hint is the tooltip of
    // lblLanguages.
    const struct {
        QString language;
        QString saying;
    } cases[] = {{QStringLiteral("English"), QStringLiteral("at once")}, {QStringLiteral("Deutsch"), QStringLiteral("sofort")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        // The language is switched only if needed, because the first case may already be the
        // current language.
        if (context->settings.gstrLanguage != c.language)
            chooseLanguage(c.language);
        QString hint;
        WhenShown<frmPreferences>([&hint](frmPreferences* preferences) {
            // If the label is missing, the hint stays empty and the check below fails.
            if (const auto* label = preferences->findChild<QLabel*>(QStringLiteral("lblLanguages")))
                hint = label->toolTip();
            Child<QPushButton>(preferences, "cmdCancel")->click();
        });
        window->Tools().Open(ToolWindow::Preferences);
        EXPECT_TRUE(hint.contains(c.saying)) << hint.toStdString();
    }
}

} // namespace
