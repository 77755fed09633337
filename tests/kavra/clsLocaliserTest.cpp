#include "localisation/clsLocaliser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using kavra::test::ScriptedPrompter;
using kavra::test::writeBytes;

namespace {

// A position in the small message files these tests write.
Message At(int position)
{
    return static_cast<Message>(position);
}

class Localiser : public ::testing::Test {
protected:
    void Write(const char* file, const QByteArray& text)
    {
        QByteArray crlf = text;
        writeBytes(dir.filePath(QLatin1String(file)), crlf.replace("\n", "\r\n"));
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    clsLocaliser localiser{prompter, dir.path()};
};

} // namespace

TEST_F(Localiser, MessagesAreFoundByPositionNotByNumber)
{
    Write("Messages.lrc",
          "Comment lines have no digits here\n"
          "MSG005 First\n"
          "MSG010 Second\n"
          "MST010 Title of second\n"
          "MSG042 Third, line one\n"
          "XYZ042 ignored letters\n"
          "MSG042 line two\n"
          "MST042 Old title\n"
          "MST042 Third title\n");
    ASSERT_TRUE(localiser.LoadMessagesFromResource());
    ASSERT_EQ(localiser.Messages().size(), 3);

    prompter.answer(msgbox::AnswerNo);
    EXPECT_EQ(localiser.DisplayMessage(At(2), {}, 36), msgbox::AnswerNo);
    ASSERT_EQ(prompter.messages.size(), 1);
    const PromptMessage& shown = prompter.messages[0];
    EXPECT_EQ(shown.number, 2);
    EXPECT_EQ(shown.style, 36);
    EXPECT_EQ(shown.text, "Third, line one\r\nline two");
    EXPECT_EQ(shown.title, "Third title");

    localiser.DisplayMessage(At(0), {}, 48);
    EXPECT_EQ(prompter.messages[1].text, "First");
    EXPECT_EQ(prompter.messages[1].title, "Kavra");

    ASSERT_TRUE(localiser.LoadMessagesFromResource()); // a reload replaces, never appends
    EXPECT_EQ(localiser.Messages().size(), 3);
}

TEST_F(Localiser, MarkersInTextAndTitleTakeTheReplacement)
{
    Write("Messages.lrc",
          "MSG001 Could not save [#!file name!#] or [#!the same file!#].\n"
          "MST001 Saving [#!file!#]\n");
    ASSERT_TRUE(localiser.LoadMessagesFromResource());

    localiser.DisplayMessage(At(0), "A", 48);
    EXPECT_EQ(prompter.messages[0].text, "Could not save A or A.");
    EXPECT_EQ(prompter.messages[0].title, "Saving A");
    EXPECT_EQ(prompter.messages[0].replacement, "A");

    localiser.DisplayMessage(At(0), {}, 48); // an empty replacement clears title markers only
    EXPECT_EQ(prompter.messages[1].text, "Could not save [#!file name!#] or [#!the same file!#].");
    EXPECT_EQ(prompter.messages[1].title, "Saving ");
}

TEST(LocaliserMarkers, ReplaceMarkers)
{
    struct Case {
        QString text, replacement, expected;
    };
    const Case cases[] = {
        {"a [#!x!#] b [#!y!#] c", "Z", "a Z b Z c"},
        {"[#!x!#]", "[#!again!#]", "[#!again!#]"}, // the replacement is not searched again
        {"open [#! only", "Z", "open [#! only"},
        {"close !#] [#!x!#]", "Z", "close !#] Z"},
        {"[#!a!#][#!b!#]", "", ""},
        {"no markers", "Z", "no markers"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsLocaliser::ReplaceMarkers(c.text, c.replacement), c.expected) << c.text.toStdString();
}

TEST_F(Localiser, AMessageBeyondTheFileShowsTheOutOfDateMessage)
{
    Write("Messages.lrc", "MSG001 Only one\n");
    ASSERT_TRUE(localiser.LoadMessagesFromResource());
    prompter.answer(msgbox::AnswerOk);
    EXPECT_EQ(localiser.DisplayMessage(At(1), "x", 64), 0);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, clsLocaliser::OutOfDateMessage);
    EXPECT_EQ(prompter.messages[0].style, msgbox::Critical);
}

TEST_F(Localiser, BrokenMessageFilesFailToLoad)
{
    const QByteArray broken[] = {
        "MSG000 numbered zero first\n",
        "MSG001 fine\nMSG256 number too big\n",
    };
    for (const QByteArray& text : broken) {
        ScriptedPrompter p;
        clsLocaliser fresh(p, dir.path());
        Write("Messages.lrc", text);
        EXPECT_FALSE(fresh.LoadMessagesFromResource()) << text.toStdString();
    }
    EXPECT_FALSE(localiser.LoadMessagesFromResource(dir.filePath("absent.lrc")));

    QByteArray tooMany;
    for (int i = 1; i <= 256; ++i)
        tooMany += QStringLiteral("MSG%1 text\n").arg(i % 2 + 1, 3, 10, QChar('0')).toLatin1();
    Write("Many.lrc", tooMany);
    EXPECT_FALSE(localiser.LoadMessagesFromResource(dir.filePath("Many.lrc")));
    EXPECT_EQ(localiser.Messages().size(), 255);
}

TEST_F(Localiser, RuntimeTextsByPositionWithContinuationsAndComments)
{
    Write("Secondary.LRC",
          "   001 Zero\n"
          "-- comment --\n"
          "   001 still zero\n"
          "RTX007 One\n"
          "   003 Two\n"
          "   004\n"
          "\n"
          "   005 after the empty line\n");
    ASSERT_TRUE(localiser.LoadPreceduralTextFromResource());
    EXPECT_EQ(localiser.RuntimeTextItem(0), "Zero\r\nstill zero");
    EXPECT_EQ(localiser.RuntimeTextItem(1), "One");
    EXPECT_EQ(localiser.RuntimeTextItem(2), "Two");
    EXPECT_EQ(localiser.RuntimeTextItem(3), "");
    EXPECT_EQ(localiser.RuntimeTextCount(), 4);
    EXPECT_EQ(localiser.RuntimeTextItem(4), ""); // after the empty line: unavailable
    EXPECT_EQ(localiser.RuntimeTextItem(-1), "");
}

TEST_F(Localiser, RuntimeTextFileFailures)
{
    EXPECT_FALSE(localiser.LoadPreceduralTextFromResource()); // missing
    Write("Secondary.LRC", "   000 numbered zero first\n");
    EXPECT_FALSE(localiser.LoadPreceduralTextFromResource());
    EXPECT_EQ(localiser.RuntimeTextItem(0), "");
}

TEST_F(Localiser, ControlTextsGroupTooltipsWithTheFollowingCaption)
{
    Write("Core.lrc",
          "frmMain.[CAPTION].0.C:Kavra\n"
          "frmMain.cmdLaunch.0.T:Start the selected game\n"
          "frmMain.cmdLaunch.0.C:   &Launch\n"
          "frmMain.chkOption.1.C:Second option\n"
          "frmMain.chkOption.0.X:odd kind\n"
          "frmMain.lblHint.0.T:Only a tooltip\n"
          "frmMain.chkOption.0.C:First option\n");
    ASSERT_TRUE(localiser.LoadControlText());
    EXPECT_EQ(prompter.messageNumbers(), QList<int>{0});
    EXPECT_EQ(prompter.messages[0].text, clsLocaliser::ControlTextError);

    const ControlTextEntry* launch = localiser.FindControlText("frmMain", "cmdLaunch", 0);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->strCaption, "&Launch");
    EXPECT_EQ(launch->strToolTip, "Start the selected game");

    ASSERT_NE(localiser.FindControlText("frmMain", "chkOption", 1), nullptr);
    EXPECT_EQ(localiser.FindControlText("frmMain", "chkOption", 1)->strToolTip, "");
    EXPECT_EQ(localiser.FindControlText("frmMain", "chkOption", 1)->strCaption, "Second option");
    EXPECT_EQ(localiser.FindControlText("frmMain", "[CAPTION]", 0)->strCaption, "Kavra");
    EXPECT_EQ(localiser.FindControlText("frmmain", "cmdLaunch", 0), nullptr); // names keep their case

    // A tooltip line starts a new entry, so the following caption of another
    // control joins it and the entry takes that control's name and index.
    const ControlTextEntry* joined = localiser.FindControlText("frmMain", "chkOption", 0);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->strToolTip, "Only a tooltip");
    EXPECT_EQ(joined->strCaption, "First option");
    EXPECT_EQ(localiser.FindControlText("frmMain", "lblHint", 0), nullptr);
}

TEST_F(Localiser, ControlTextFileFailures)
{
    EXPECT_FALSE(localiser.LoadControlText());
    Write("Core.lrc", "frmMain.cmdOne.0.C:One\nfrmMain.cmdTwo.256.C:Two\nfrmMain.cmdThree.0.C:Three\n");
    EXPECT_FALSE(localiser.LoadControlText());
    EXPECT_NE(localiser.FindControlText("frmMain", "cmdOne", 0), nullptr); // kept what was read
    EXPECT_EQ(localiser.FindControlText("frmMain", "cmdThree", 0), nullptr);
}
