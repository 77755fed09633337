#include "files/DriveCheck.h"
#include "platform/PosixPlatform.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace kavra;
using kavra::test::ScriptedPrompter;

namespace {

// One drive of a chosen kind; removable media becomes readable after a number
// of looks, as if the user inserted the disk while the prompt was open.
class OneDrivePlatform : public PosixPlatform {
public:
    DriveInfo::Kind kind = DriveInfo::Kind::Removable;
    int readableFromLook = -1; // never
    mutable int looks = 0;

    DriveInfo driveOf(const QString&) const override { return {kind, QStringLiteral("D"), QStringLiteral("D:\\")}; }
    bool isVolumeReadable(const QString& root) const override
    {
        EXPECT_EQ(root, QStringLiteral("D:\\"));
        ++looks;
        return readableFromLook >= 0 && looks >= readableFromLook;
    }
};

} // namespace

TEST(DriveCheck, KindsWithoutPrompt)
{
    OneDrivePlatform platform;
    ScriptedPrompter prompter;
    platform.kind = DriveInfo::Kind::None;
    EXPECT_FALSE(DriveCheck(QStringLiteral("x"), true, platform, prompter));
    platform.kind = DriveInfo::Kind::Fixed;
    EXPECT_TRUE(DriveCheck(QStringLiteral("C:"), true, platform, prompter));
    EXPECT_EQ(platform.looks, 0); // a fixed drive is not looked at

    platform.kind = DriveInfo::Kind::Removable;
    EXPECT_FALSE(DriveCheck(QStringLiteral("D:\\game.zip"), false, platform, prompter));
    platform.readableFromLook = 1;
    EXPECT_TRUE(DriveCheck(QStringLiteral("D:\\game.zip"), false, platform, prompter));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST(DriveCheck, EmptyDrivePromptsUntilCancel)
{
    OneDrivePlatform platform;
    ScriptedPrompter prompter;
    prompter.answer(msgbox::AnswerRetry);
    prompter.answer(msgbox::AnswerRetry);
    prompter.answer(msgbox::AnswerCancel);
    EXPECT_FALSE(DriveCheck(QStringLiteral("D:\\game.zip"), true, platform, prompter));
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_EQ(platform.looks, 3); // the first check, then one per Retry
    for (const PromptMessage& m : prompter.messages) {
        EXPECT_EQ(m.number, 0);
        EXPECT_EQ(m.style, msgbox::RetryCancel | msgbox::Exclamation);
        EXPECT_EQ(m.text, QStringLiteral("There is no disk in drive D:.  Please insert a disk and retry."));
        EXPECT_EQ(m.title, QStringLiteral("No disk found in drive D"));
    }
}

TEST(DriveCheck, RetryAfterInsertingTheDiskPasses)
{
    OneDrivePlatform platform;
    platform.readableFromLook = 3;
    ScriptedPrompter prompter;
    prompter.defaultAnswer = msgbox::AnswerRetry;
    EXPECT_TRUE(DriveCheck(QStringLiteral("D:\\game.zip"), true, platform, prompter));
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST(DriveCheck, PosixPaths)
{
    const PosixPlatform platform;
    ScriptedPrompter prompter;
    EXPECT_FALSE(DriveCheck(QString(), true, platform, prompter));
    EXPECT_FALSE(DriveCheck(QStringLiteral("games/pac.zip"), true, platform, prompter));
    EXPECT_TRUE(DriveCheck(QStringLiteral("/"), false, platform, prompter));
    // Missing files on a mounted file system still pass: the check is about the drive.
    EXPECT_TRUE(DriveCheck(QStringLiteral("/tmp/no/such/folder/pac.zip"), false, platform, prompter));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A media folder with nothing mounted is removable media without a disk.
    const QString noDisc = QStringLiteral("/media/kavra-no-such-disc/pac.zip");
    EXPECT_EQ(platform.driveOf(noDisc).kind, DriveInfo::Kind::Removable);
    EXPECT_FALSE(DriveCheck(noDisc, false, platform, prompter));
    EXPECT_TRUE(prompter.messages.isEmpty());
    prompter.answer(msgbox::AnswerCancel);
    EXPECT_FALSE(DriveCheck(noDisc, true, platform, prompter));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("No disk found in drive /media/kavra-no-such-disc"));
    EXPECT_EQ(platform.driveOf(QStringLiteral("/run/media/someone/CD/x/y")).root, QStringLiteral("/run/media/someone/CD"));
}
