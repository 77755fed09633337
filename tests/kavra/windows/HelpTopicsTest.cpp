// F1 in every window: each window of Kavra has a help topic on a page, at an
// anchor, that every shipped language has, and F1 opens it over the window
// it was pressed in.

#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "app/StartUp.h"
#include "support/ShownMessages.h"
#include <velmar/CommandButtonEX.h>
#include "windows/emulators/frmEmulators.h"
#include "windows/main/GamesPane.h"
#include "windows/shared/HelpTopics.h"
#include "windows/shared/frmHelp.h"
#include "WindowChild.h"
#include <tallix/Tallix.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

// Readable URLs in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QUrl& url, std::ostream* out)
{
    *out << url.toString().toStdString();
}
// Defined inside Qt's namespace so that argument-dependent lookup finds it when googletest prints
// a QUrl in a failed comparison.
QT_END_NAMESPACE

namespace kavra::test {
namespace {

// The shipped help: the English pages, and a folder of pages per translation.
QStringList HelpFolders()
{
    // KAVRA_DATA_DIR is joined to "/Help" by string literal concatenation. The English pages sit
    // in Help itself, so the first folder returned is the English one, followed by one subfolder
    // per language.
    const QDir help(QStringLiteral(KAVRA_DATA_DIR "/Help"));
    QStringList folders{help.path()};
    for (const QString& language : help.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << help.filePath(language);
    return folders;
}

QStringList Pages(const QString& folder)
{
    // Lists only .html files at the folder's top level. Every folder is sorted the same way, so
    // two lists compare equal only when both hold the same page names.
    return QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files);
}

QString ReadText(const QString& file)
{
    QFile page(file);
    // A file that cannot be opened gives empty text, so it yields no anchors or links instead of
    // failing here.
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

QSet<QString> Anchors(const QString& file)
{
    // Collects each double-quoted id value. For example, <h2 id="games"> adds games.
    static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
    QSet<QString> anchors;
    for (const QRegularExpressionMatch& match : id.globalMatch(ReadText(file)))
        anchors.insert(match.captured(1));
    return anchors;
}

// Every window class of the program, by the name of its header.
QStringList WindowNames()
{
    // Each frm*.h header found anywhere under the windows source tree counts as one window, named
    // by its base name: frmHelp.h gives frmHelp.
    QStringList names;
    QDirIterator headers(QStringLiteral(KAVRA_WINDOWS_SOURCE_DIR), {QStringLiteral("frm*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (headers.hasNext())
        names << QFileInfo(headers.next()).completeBaseName();
    return names;
}

TEST(HelpTopics, EveryWindowHasATopicOnAPageAndAnchorOfEveryLanguage)
{
    const QStringList windows = WindowNames();
    // The floor catches a wrong source path that finds few or no headers. Without it, the coverage
    // loop at the end would have almost nothing to check.
    ASSERT_GE(windows.size(), 30);
    QSet<QString> withTopic;
    for (const HelpTopics::Row& row : HelpTopics::Rows()) {
        const QString window = QString::fromLatin1(row.window);
        // Both directions are checked: each row must name an existing window, and below, each
        // window must have a row.
        EXPECT_TRUE(windows.contains(window)) << "a topic for no window: " << row.window;
        withTopic.insert(window);
        for (const QString& folder : HelpFolders()) {
            const QString page = folder + u'/' + QLatin1String(row.page);
            ASSERT_TRUE(QFileInfo::exists(page)) << page.toStdString();
            // An empty anchor string means the top of the page, so only a non-empty anchor is
            // looked up.
            if (*row.anchor) {
                EXPECT_TRUE(Anchors(page).contains(QLatin1String(row.anchor)))
                    << page.toStdString() << '#' << row.anchor;
            }
        }
    }
    for (const QString& window : windows)
        EXPECT_TRUE(withTopic.contains(window)) << "no help topic for " << window.toStdString();
}

TEST(HelpTopics, EveryLinkOfTheHelpLeadsToAPageAndAnchorOfItsLanguage)
{
    static const QRegularExpression link(QStringLiteral("\\bhref=\"([^\"]+)\""));
    const QStringList english = Pages(HelpFolders().first());
    for (const QString& folder : HelpFolders()) {
        // Each language folder must hold exactly the English page names.
        EXPECT_EQ(Pages(folder), english) << "the pages of " << folder.toStdString();
        for (const QString& page : Pages(folder)) {
            for (const QRegularExpressionMatch& match : link.globalMatch(ReadText(folder + u'/' + page))) {
                const QUrl target(match.captured(1));
                // Links with a scheme, such as http, are not followed; only links within the help
                // are checked.
                if (!target.scheme().isEmpty())
                    continue; // the web
                // A link with only a fragment points into its own page. For example, href="#games"
                // in main-window.html looks up games in main-window.html.
                const QString file = folder + u'/' + (target.path().isEmpty() ? page : target.path());
                const std::string where =
                    (folder + u'/' + page + QStringLiteral(" -> ") + match.captured(1)).toStdString();
                ASSERT_TRUE(QFileInfo::exists(file)) << where;
                if (target.hasFragment()) {
                    EXPECT_TRUE(Anchors(file).contains(target.fragment())) << where;
                }
            }
        }
    }
}

class HelpKeyTest : public MainWindowFixture {
protected:
    // Builds the URL the help should show, under the installed Languages folder. For example,
    // topic("main-window.html", "games") is that English file's URL with fragment games.
    QUrl topic(const QString& page, const QString& anchor = QString(),
               const QString& language = QStringLiteral("English"))
    {
        QUrl url = QUrl::fromLocalFile(appPath() + QStringLiteral("/Languages/") + language + u'/' + page);
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        return url;
    }

    QUrl shown() const
    {
        // Gives an empty QUrl before any help window exists, so comparisons fail instead of
        // dereferencing null.
        return window->HelpWindow() ? window->HelpWindow()->txtHelp()->source() : QUrl();
    }
};

TEST_F(HelpKeyTest, F1InTheMainWindowOpensThePageOfTheFocusedPane)
{
    activate();
    Child<tallix::Tallix>(window, "lstGames")->setFocus();
    QTest::keyClick(Child<tallix::Tallix>(window, "lstGames"), Qt::Key_F1);
    ASSERT_NE(window->HelpWindow(), nullptr);
    EXPECT_TRUE(window->HelpWindow()->isVisible());
    EXPECT_EQ(shown(), topic(QStringLiteral("main-window.html"), QStringLiteral("games")));
    EXPECT_TRUE(window->HelpWindow()->txtHelp()->toPlainText().contains(QStringLiteral("Launching")));

    // Contents, and Back to the topic.
    Child<QPushButton>(window->HelpWindow(), "cmdContents")->click();
    EXPECT_EQ(shown(), topic(QStringLiteral("Kavra.html")));
    // Back becomes usable once Contents has replaced the first topic.
    ASSERT_TRUE(Child<QPushButton>(window->HelpWindow(), "cmdBack")->isEnabled());
    Child<QPushButton>(window->HelpWindow(), "cmdBack")->click();
    EXPECT_EQ(shown(), topic(QStringLiteral("main-window.html"), QStringLiteral("games")));

    // F1 in the help itself is help on the help, in the same window.
    frmHelp* help = window->HelpWindow();
    // The help window is made active so that F1 is read in it, and the same frmHelp must be reused
    // for help on the help.
    QApplication::setActiveWindow(help);
    QTest::keyClick(help->txtHelp(), Qt::Key_F1);
    EXPECT_EQ(window->HelpWindow(), help);
    EXPECT_EQ(shown(), topic(QStringLiteral("Kavra.html"), QStringLiteral("help")));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(HelpKeyTest, F1InADialogOpensItsTopicOverItAndAMessageBoxKeepsTheTopicOfItsWindow)
{
    bool opened = false;
    WhenShown<frmEmulators>([&](frmEmulators* editor) {
        opened = true;
        // Tab 3 of the emulator editor maps to the parameters anchor; tab 0, set below, maps to
        // general.
        Child<QTabWidget>(editor, "tabEmulator")->setCurrentIndex(3);
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        Child<QTabWidget>(editor, "tabEmulator")->currentWidget()->setFocus();
        // Falls back to the editor itself when no widget took the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor, Qt::Key_F1);
        ASSERT_NE(window->HelpWindow(), nullptr);
        // A child of the modal editor, so that the editor does not block it.
        EXPECT_EQ(window->HelpWindow()->parentWidget(), editor);
        EXPECT_TRUE(window->HelpWindow()->isVisible());
        EXPECT_EQ(shown(), topic(QStringLiteral("emulator-editor.html"), QStringLiteral("parameters")));

        Child<QTabWidget>(editor, "tabEmulator")->setCurrentIndex(0);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Kavra"), QStringLiteral("?"), QMessageBox::Yes,
                        editor);
        box.show();
        // F1 in a message box shows the topic of the window beneath it, here the editor's tab 0.
        // The help window becomes a child of the box.
        QTest::keyClick(&box, Qt::Key_F1);
        ASSERT_NE(window->HelpWindow(), nullptr);
        EXPECT_EQ(window->HelpWindow()->parentWidget(), &box);
        EXPECT_EQ(shown(), topic(QStringLiteral("emulator-editor.html"), QStringLiteral("general")));
        box.close();
        editor->reject();
    });
    // The editor is modal, so the whole handler above runs inside this Click.
    Q_EMIT Child<velmar::CommandButtonEX>(window, "cmdEmulators")->Click();
    EXPECT_TRUE(opened);
}

TEST_F(HelpKeyTest, TheHelpIsTheLanguagesAndAPageItLacksIsTheEnglishOne)
{
    context->settings.gstrLanguage = QStringLiteral("Deutsch");
    // Wherever the focus is, the page is the main window's.
    window->OpenHelp();
    // The fragment is dropped from the comparison; only the language folder and the page are
    // checked.
    EXPECT_EQ(shown().adjusted(QUrl::RemoveFragment),
              topic(QStringLiteral("main-window.html"), QString(), QStringLiteral("Deutsch")));

    ASSERT_TRUE(QFile::remove(appPath() + QStringLiteral("/Languages/Deutsch/main-window.html")));
    window->OpenHelp();
    // With the Deutsch page removed, the English page of the same name is shown.
    EXPECT_EQ(shown().adjusted(QUrl::RemoveFragment), topic(QStringLiteral("main-window.html")));
    // The contents stay the language's.
    Child<QPushButton>(window->HelpWindow(), "cmdContents")->click();
    EXPECT_EQ(shown(), topic(QStringLiteral("Kavra.html"), QString(), QStringLiteral("Deutsch")));
}

TEST_F(HelpKeyTest, AFolderWithOnlyTheOldContentsPageOrNoHelpAtAll)
{
    // A folder laid out before the help had pages of its own: the topic is not
    // there, the contents are, under their old name.
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Deutsch")}) {
        // Every .html page is removed from both folders, leaving no topic page and no contents
        // page under its current name.
        QDir folder(appPath() + QStringLiteral("/Languages/") + language);
        for (const QString& page : folder.entryList({QStringLiteral("*.html")}, QDir::Files))
            ASSERT_TRUE(folder.remove(page));
    }
    const QString old = appPath() + QStringLiteral("/Languages/English/Kavra.CHM");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KAVRA_DATA_DIR "/Help/Kavra.html"), old));
    window->OpenHelp();
    // With no pages left, OpenHelp falls back to the old contents file, here a copy of the shipped
    // Kavra.html under the name Kavra.CHM.
    EXPECT_EQ(shown(), QUrl::fromLocalFile(old));
    EXPECT_TRUE(prompter.messages.isEmpty());

    window->HelpWindow()->close();
    ASSERT_TRUE(QFile::remove(old));
    // After the old file is removed and the program restarts, there is no help at all. OpenHelp
    // then opens no window and shows one FileNotFound message.
    restart();
    window->OpenHelp();
    EXPECT_EQ(window->HelpWindow(), nullptr);
    EXPECT_EQ(MessagesShown(prompter), QList<Message>({Message::FileNotFound}));
}

TEST_F(HelpKeyTest, APageNameNeverLeavesTheLanguageFolder)
{
    // Names that climb out of the folder, are absolute, point into another language's folder,
    // start with a dot, or are empty all give an empty path.
    for (const char* page : {"../Kavra.INI", "/etc/passwd", "Deutsch/Kavra.html", ".hidden.html", ""})
        EXPECT_TRUE(StartUp::HelpPage(*context, QString::fromLatin1(page)).isEmpty()) << page;
    // A plain page name resolves inside the current language's folder, English by default.
    EXPECT_EQ(StartUp::HelpPage(*context, QStringLiteral("find.html")),
              appPath() + QStringLiteral("/Languages/English/find.html"));
}

} // namespace
} // namespace kavra::test
