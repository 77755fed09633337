// The terminal prompter: one line per message, default answers, and a
// progress line only on a terminal.
#include "cli/PrintableText.h"
#include "cli/TerminalPrompter.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kavra;
using kavra::cli::TerminalPrompter;

namespace {

struct Terminal {
    explicit Terminal(bool interactive) : prompter(buffer, interactive) { buffer.open(QIODevice::WriteOnly); }
    QString text() const { return QString::fromUtf8(buffer.data()); }
    QBuffer buffer;
    TerminalPrompter prompter;
};

TEST(PrintableText, EscapesWhatATerminalWouldObey)
{
    const struct {
        QString text, shown;
    } cases[] = {
        {QStringLiteral("Pac-Man é €"), QStringLiteral("Pac-Man é €")},
        {QStringLiteral("a\nb\rc\td"), QStringLiteral("a\\nb\\rc\\td")},
        {QStringLiteral("\x1b[31mred"), QStringLiteral("\\x1b[31mred")},
        {QString(QChar(0x9b)) + QStringLiteral("2J") + QChar(0x7f), QStringLiteral("\\x9b2J\\x7f")},
        {QString(QChar(0)), QStringLiteral("\\x00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::PrintableText(c.text), c.shown) << c.text.toStdString();
    Terminal terminal(false);
    terminal.prompter.say(QStringLiteral("skipped /roms/a\nb.zip"));
    EXPECT_EQ(terminal.text(), QStringLiteral("kavra-cli: skipped /roms/a\\nb.zip\n"));
}

TEST(TerminalPrompter, MessagesTakeOneLineAndQuestionsTheirDefault)
{
    const struct {
        int style;
        bool answerYes;
        int answer;
        const char* suffix;
    } cases[] = {
        {msgbox::Exclamation, false, msgbox::AnswerOk, "."},
        {msgbox::YesNo | msgbox::Question, false, msgbox::AnswerYes, ". [Yes]"},
        {292, false, msgbox::AnswerNo, ". [No]"},
        {292, true, msgbox::AnswerYes, ". [Yes]"},
        // Nobody can insert the disk, so Retry is never the answer.
        {msgbox::RetryCancel | msgbox::Question, true, msgbox::AnswerCancel, ". [Cancel]"},
    };
    for (const auto& c : cases) {
        Terminal terminal(false);
        terminal.prompter.answerYes = c.answerYes;
        const int answer = terminal.prompter.showMessage(
            PromptMessage{7, QStringLiteral("Games.KAV"), c.style, QStringLiteral("Games.KAV could not be read.\r\nSorry."),
                          QStringLiteral("Load failed")});
        EXPECT_EQ(answer, c.answer) << c.style;
        EXPECT_EQ(terminal.text(),
                  QStringLiteral("kavra-cli: Games.KAV could not be read. Sorry") + QString::fromLatin1(c.suffix) + u'\n');
    }
}

TEST(TerminalPrompter, MessageWithoutItsTextStillNamesItsSubject)
{
    Terminal terminal(false);
    terminal.prompter.showMessage(PromptMessage{0, QStringLiteral("Games.KAV"), msgbox::Critical,
                                                QStringLiteral("Message file out of date."), {}});
    EXPECT_EQ(terminal.text(), QStringLiteral("kavra-cli: Message file out of date.: Games.KAV\n"));
}

TEST(TerminalPrompter, ProgressRedrawsOneLineOnlyOnATerminal)
{
    Terminal piped(false);
    piped.prompter.progress(1, 4, QStringLiteral("Scanning"));
    piped.prompter.progress(0, 0, QString());
    EXPECT_TRUE(piped.text().isEmpty());

    Terminal terminal(true);
    terminal.prompter.progress(1, 4, QStringLiteral("Scanning"));
    terminal.prompter.progress(2, 4, QStringLiteral("Scanning")); // too soon after the first: skipped
    terminal.prompter.progress(4, 4, QStringLiteral("Scanning")); // the last step always shows
    terminal.prompter.say(QStringLiteral("done"));
    EXPECT_EQ(terminal.text(), QStringLiteral("\rScanning 1/4 (25%)\x1b[K\rScanning 4/4 (100%)\x1b[K\r\x1b[Kkavra-cli: done\n"));
    EXPECT_EQ(TerminalPrompter::ProgressText(37, -1, QStringLiteral("pacman")), QStringLiteral("pacman 37"));
}

} // namespace
