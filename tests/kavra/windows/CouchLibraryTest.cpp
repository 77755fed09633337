#include "MainWindowFixture.h"

#include "app/ProgramLibraries.h"
#include "localisation/Message.h"
#include "shell/DeskAndCouch.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWindow>

using namespace kavra;
using namespace kavra::test;

namespace {

// Whether the process has the library mapped, by its file name's start.
bool Mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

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
    enum class Library { Missing, NotALibrary, Built };
    struct Case {
        const char* name;
        Library library;
        const char* reason; // a part of the reason the message gives when it fails
    };
    // The built library last: once loaded it stays.
    const Case cases[] = {
        {"no library", Library::Missing, "is missing"},
        {"a file that is no library", Library::NotALibrary, KAVRA_COUCH_LIBRARY_FILE},
        {"the built library", Library::Built, ""},
    };
    context->sharedDataFolder = QStringLiteral(KAVRA_DATA_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        const QString program = c.library == Library::Built ? QStringLiteral(KAVRA_PROGRAM_FOLDER)
                                                            : elsewhere.filePath(QStringLiteral("bin"));
        if (c.library == Library::NotALibrary) {
            const QString folder = ProgramLibraries::Folder(program);
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile file(QDir(folder).filePath(QStringLiteral(KAVRA_COUCH_LIBRARY_FILE)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a library\n");
        }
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
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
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
