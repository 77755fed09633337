// A desktop program's --help text and its manual page, made from the same texts.
#include "platform/ProgramOptions.h"
#include "text/ManPage.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

const ProgramHelp Help{QStringLiteral("kavra"), QStringLiteral("front end for emulators"),
                       QStringLiteral("kavra [--app-folder DIR]"),
                       QStringLiteral("Kavra keeps a catalogue.\nIt starts games.\n\n"
                                      ".profile and C:\\Games -- are texts, not markup."),
                       QStringLiteral("~/.local/share/Kavra")};

TEST(ProgramHelp, TheHelpTextListsTheOptionsWrappedBesideTheirFlags)
{
    EXPECT_EQ(Help.Text(),
              QStringLiteral("Usage: kavra [--app-folder DIR]\n\n") + Help.description
                  + QStringLiteral("\n\nOptions:\n"
                                   "  --app-folder DIR  the folder the program keeps its data in (default: the\n"
                                   "                    program's folder when it holds portable.txt or data files,\n"
                                   "                    else ~/.local/share/Kavra)\n"
                                   "  -h, --help        show this help and end\n"
                                   "  -v, --version     show the version and end\n"));
    // What each action prints before any window exists.
    EXPECT_EQ(Help.Answer(ProgramOptions::Action::Help, QStringLiteral("1.2.3")), Help.Text());
    EXPECT_EQ(Help.Answer(ProgramOptions::Action::Version, QStringLiteral("1.2.3")), QStringLiteral("kavra 1.2.3\n"));
    EXPECT_TRUE(
        Help.Answer(ProgramOptions::Action::ManPage, QStringLiteral("1.2.3")).startsWith(QStringLiteral(".TH")));
    EXPECT_TRUE(Help.Answer(ProgramOptions::Action::Run, QStringLiteral("1.2.3")).isEmpty());
    EXPECT_TRUE(Help.Answer(ProgramOptions::Action::Error, QStringLiteral("1.2.3")).isEmpty());
}

TEST(ProgramHelp, TheManualPageSaysWhatTheHelpSaysAndEscapesWhatRoffWouldRead)
{
    const QString page = Help.ManPage(QStringLiteral("1.2.3"));
    EXPECT_TRUE(page.startsWith(QStringLiteral(".TH \"KAVRA\" 1 \"\" \"Kavra 1.2.3\" \"User Commands\"\n.SH NAME\n"
                                               "kavra \\- front end for emulators\n")))
        << page.toStdString();
    // Lines of one paragraph are filled; a blank line starts another; a line
    // may not start with a dot; backslashes and hyphens are literal.
    EXPECT_TRUE(page.contains(QStringLiteral("Kavra keeps a catalogue. It starts games.\n.PP\n"
                                             "\\&.profile and C:\\eGames \\-\\- are texts, not markup.\n")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral(".TP\n\\fB\\-\\-app\\-folder DIR\\fR\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("\\fBkavra\\-cli\\fR(1)")));
    EXPECT_FALSE(page.contains(QStringLiteral("\\fBkavra\\fR(1)")));

    // As man shows it: no markup warnings, and the texts as written.
    QProcess groff;
    groff.start(QStringLiteral("groff"), {"-man", "-Tascii", "-ww", "-rLL=2000n", "-P-cbou"});
    groff.write(page.toUtf8());
    groff.closeWriteChannel();
    ASSERT_TRUE(groff.waitForFinished(30000));
    EXPECT_EQ(groff.readAllStandardError(), QByteArray());
    const QString shown = QString::fromUtf8(groff.readAllStandardOutput()).simplified();
    EXPECT_TRUE(shown.contains(QStringLiteral(".profile and C:\\Games -- are texts, not markup.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("-h, --help show this help and end"))) << shown.toStdString();
}

} // namespace
