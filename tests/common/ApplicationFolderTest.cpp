#include "platform/ApplicationFolder.h"
#include "platform/ProgramOptions.h"
#include "support/Printers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using kavra::test::writeBytes;

namespace {

const QStringList kDataFiles{QStringLiteral("Kavra.INI"), QStringLiteral("Emulators.KAV")};

} // namespace

TEST(ApplicationFolder, PortableMarkerOrDataFilesBesideTheProgramElseTheUsersFolderAndTheGivenOneWins)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString user = dir.filePath(QStringLiteral("home/.local/share/Kavra"));
    const struct {
        const char* name;
        const char* fileBesideProgram; // nullptr: none
        const char* given;
        ApplicationFolder::Source source;
    } cases[] = {
        {"nothing beside the program", nullptr, "", ApplicationFolder::Source::UserData},
        {"portable marker", "portable.txt", "", ApplicationFolder::Source::Portable},
        {"settings of a folder laid out before", "Kavra.INI", "", ApplicationFolder::Source::Portable},
        {"emulators file in another case", "EMULATORS.kav", "", ApplicationFolder::Source::Portable},
        {"an unrelated file", "readme.txt", "", ApplicationFolder::Source::UserData},
        {"given folder over a portable one", "portable.txt", "given", ApplicationFolder::Source::Given},
        {"given folder over the user's", nullptr, "given", ApplicationFolder::Source::Given},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = dir.filePath(QStringLiteral("bin-") + QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(program));
        if (c.fileBesideProgram)
            writeBytes(program + u'/' + QLatin1String(c.fileBesideProgram), "");
        const QString given = *c.given ? dir.filePath(QStringLiteral("x/../") + QLatin1String(c.given)) : QString();
        const ApplicationFolder::Choice choice = ApplicationFolder::Choose(program, kDataFiles, given, user);
        EXPECT_EQ(choice.source, c.source);
        const QString expected = c.source == ApplicationFolder::Source::Given      ? dir.filePath(QLatin1String(c.given))
                                 : c.source == ApplicationFolder::Source::Portable ? program
                                                                                   : user;
        EXPECT_EQ(choice.folder, expected);
    }
}

TEST(ApplicationFolder, TheUsersFolderFollowsXdgDataHome)
{
    qputenv("XDG_DATA_HOME", "/tmp/somewhere/data");
    EXPECT_EQ(ApplicationFolder::UserDataFolder(QStringLiteral("Kavra")), QStringLiteral("/tmp/somewhere/data/Kavra"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ApplicationFolder::UserDataFolder(QStringLiteral("Kavra")),
              QDir::homePath() + QStringLiteral("/.local/share/Kavra"));
}

TEST(ApplicationFolder, PrepareCreatesWhatIsMissingAndNamesWhatCannotBeUsed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeBytes(dir.filePath(QStringLiteral("a file")), "x");
    using Source = ApplicationFolder::Source;
    const struct {
        const char* name;
        QString folder;
        Source source;
        const char* problem; // part of the reason; nullptr: usable
    } cases[] = {
        {"existing folder", dir.path(), Source::Given, nullptr},
        {"given folder with its parent", dir.filePath(QStringLiteral("new")), Source::Given, nullptr},
        {"user's folder with missing parents", dir.filePath(QStringLiteral("h/.local/share/Kavra")), Source::UserData,
         nullptr},
        {"a file", dir.filePath(QStringLiteral("a file")), Source::Given, "is not a folder"},
        {"given folder without its parent", dir.filePath(QStringLiteral("no/such")), Source::Given,
         "its parent folder"},
        {"below a file", dir.filePath(QStringLiteral("a file/sub/Kavra")), Source::UserData, "cannot be created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString problem = ApplicationFolder::Prepare({c.folder, c.source});
        if (!c.problem) {
            EXPECT_EQ(problem, QString());
            EXPECT_TRUE(QFileInfo(c.folder).isDir());
        } else {
            EXPECT_TRUE(problem.startsWith(c.folder)) << problem.toStdString();
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
            EXPECT_FALSE(problem.contains(u'\n'));
        }
    }
}

TEST(ProgramOptions, HelpVersionFolderAndErrors)
{
    using Action = ProgramOptions::Action;
    const struct {
        QStringList arguments;
        int argumentCount;
        Action action;
        QString appFolder;
        QString error;
    } cases[] = {
        {{}, 0, Action::Run, {}, {}},
        {{"--help"}, 0, Action::Help, {}, {}},
        {{"--bogus", "-h"}, 0, Action::Help, {}, {}}, // help wins over a wrong option
        {{"--version"}, 0, Action::Version, {}, {}},
        {{"--man-page"}, 1, Action::ManPage, {}, {}}, // for the build: no data file needed
        {{"--app-folder", "/data/k"}, 0, Action::Run, "/data/k", {}},
        {{"--app-folder=/data/a=b"}, 0, Action::Run, "/data/a=b", {}},
        {{"--app-folder"}, 0, Action::Error, {}, "--app-folder needs a folder"},
        {{"--app-folder="}, 0, Action::Error, {}, "--app-folder needs a folder"},
        {{"--bogus"}, 0, Action::Error, {}, "unknown option --bogus"},
        {{"stray"}, 0, Action::Error, {}, "unexpected argument stray"},
        {{"game.KGF"}, 1, Action::Run, {}, {}},
        {{"--", "--help"}, 1, Action::Run, {}, {}}, // a file of that name after "--"
        {{}, 1, Action::Error, {}, "expected 1 argument(s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramOptions options = ProgramOptions::Parse(QStringList{QStringLiteral("prog")} + c.arguments, c.argumentCount);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.appFolder, c.appFolder);
        EXPECT_EQ(options.error, c.error);
    }
}
