#include "MainWindowFixture.h"

#include "localisation/Message.h"
#include "shell/DeskAndCouch.h"
#include "support/LoadedLibrary.h"
#include "support/WaitFor.h"

#include <QGuiApplication>
#include <QWindow>

using namespace kavra;
using namespace kavra::test;

namespace {

// The couch mode's window: the one top-level Qt Quick window.
QWindow* CouchWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->inherits("QQuickWindow"))
            return window;
    }
    return nullptr;
}

// The desk as the program wires it: this test links neither Qt Quick nor
// the couch mode, which come with the library DeskAndCouch::FromLibrary
// loads from the program's folder.
class CouchLibraryTest : public MainWindowFixture {};

} // namespace

// The couch mode opens through its library when the program's folder has
// it; without it, or with a file that is no such library, the desk stays
// and says why, and nothing of the couch mode is loaded.
TEST_F(CouchLibraryTest, TheCouchModeOpensThroughItsLibraryOrTheDeskSaysWhyNot)
{
    const QString file = QStringLiteral(KAVRA_COUCH_LIBRARY_FILE);
    context->sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
    for (const LibraryCase& c : LibraryCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir elsewhere;
        const QString program =
            ProgramFolderFor(c.library, elsewhere, QStringLiteral(KAVRA_PROGRAM_FOLDER), file);
        ASSERT_FALSE(program.isEmpty());
        context->programFolder = program;
        prompter.messages.clear();
        ASSERT_FALSE(Mapped("libQt6Quick.so")) << "the desk runs without Qt Quick";
        ASSERT_FALSE(Mapped("libSDL2")) << "the desk runs without SDL";

        DeskAndCouch shown(*context, *window, DeskAndCouch::FromLibrary(*context));
        shown.showCouch();

        if (c.library != Library::Built) {
            EXPECT_EQ(shown.couch(), nullptr);
            EXPECT_FALSE(shown.couchShown());
            EXPECT_TRUE(window->isVisible());
            ASSERT_EQ(prompter.messageNumbers(), QList<int>{int(Message::CouchModeNotLoaded)});
            const QString text = prompter.messages.first().text;
            EXPECT_TRUE(text.startsWith(QStringLiteral("The couch mode cannot be opened"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(ProgramLibraries::Folder(program))))
                << "it names where the library was looked for: " << text.toStdString();
            EXPECT_TRUE(text.contains(ReasonPart(c.library, file))) << text.toStdString();
            EXPECT_FALSE(Mapped("libQt6Quick.so"));
            continue;
        }
        EXPECT_TRUE(prompter.messages.isEmpty());
        ASSERT_NE(shown.couch(), nullptr);
        EXPECT_TRUE(shown.couchShown());
        EXPECT_TRUE(Mapped("libkavra_tv_module")) << "made by the loaded library";
        EXPECT_TRUE(Mapped("libQt6Quick.so"));
        KAVRA_WAIT_FOR(CouchWindow() && CouchWindow()->isVisible() && !window->isVisible(), 5000);
        EXPECT_TRUE(CouchWindow()->windowStates() & Qt::WindowFullScreen);

        // Back at the desk, the couch mode hidden and kept.
        Couch* couch = shown.couch();
        shown.showDesk();
        KAVRA_WAIT_FOR(window->isVisible() && !CouchWindow()->isVisible(), 5000);
        shown.showCouch();
        EXPECT_EQ(shown.couch(), couch);
        KAVRA_WAIT_FOR(CouchWindow()->isVisible() && !window->isVisible(), 5000);
        shown.showDesk();
    }
}
