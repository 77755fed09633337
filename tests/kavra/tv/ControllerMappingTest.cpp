#include "input/ControllerMappingFile.h"
#include "input/ControllerMappingProcedure.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using Outcome = ControllerMappingProcedure::Outcome;

namespace {

JoystickInput Button(int index, bool down)
{
    return {JoystickInput::Button, index, down ? 1 : 0};
}
JoystickInput Hat(int index, int value)
{
    return {JoystickInput::Hat, index, value};
}
JoystickInput Axis(int index, int value)
{
    return {JoystickInput::Axis, index, value};
}

// Presses and lets go; the outcome of the press.
Outcome Tap(ControllerMappingProcedure& procedure, int button)
{
    const Outcome outcome = procedure.feed(Button(button, true));
    procedure.feed(Button(button, false));
    return outcome;
}

void SkipTheRest(ControllerMappingProcedure& procedure)
{
    while (!procedure.isFinished())
        ASSERT_TRUE(procedure.skip()) << procedure.elementName().toStdString();
}

} // namespace

TEST(ControllerMappingProcedure, HatJoystickWithATriggerAxisAndAStick)
{
    // Axes: 0/1 a stick at rest in the middle, 2 a trigger resting at -32768.
    ControllerMappingProcedure procedure({0, 0, -32768});
    EXPECT_EQ(procedure.elementName(), QStringLiteral("dpup"));
    // The d-pad is a hat; a diagonal answers nothing.
    EXPECT_EQ(procedure.feed(Hat(0, 3)), Outcome::Ignored);
    procedure.feed(Hat(0, 0));
    EXPECT_EQ(procedure.feed(Hat(0, 1)), Outcome::Taken);
    // Rolling on to another direction without centring first is no answer.
    EXPECT_EQ(procedure.feed(Hat(0, 4)), Outcome::Ignored);
    procedure.feed(Hat(0, 0));
    EXPECT_EQ(procedure.feed(Hat(0, 4)), Outcome::Taken);
    procedure.feed(Hat(0, 0));
    procedure.feed(Hat(0, 8));
    procedure.feed(Hat(0, 0));
    procedure.feed(Hat(0, 2));
    procedure.feed(Hat(0, 0));
    EXPECT_EQ(procedure.elementName(), QStringLiteral("a"));
    EXPECT_EQ(Tap(procedure, 1), Outcome::Taken);
    // The same button again is not B.
    EXPECT_EQ(Tap(procedure, 1), Outcome::Ignored);
    // A button pressed while something else is away from rest (a stick
    // nudged, too little to answer) is no answer.
    EXPECT_EQ(procedure.feed(Axis(0, 12000)), Outcome::Ignored);
    EXPECT_EQ(procedure.feed(Button(2, true)), Outcome::Ignored);
    procedure.feed(Button(2, false));
    procedure.feed(Axis(0, 0));
    EXPECT_EQ(Tap(procedure, 2), Outcome::Taken);
    // A required part cannot be skipped; the others can.
    ControllerMappingProcedure fresh({});
    EXPECT_FALSE(fresh.skip());
    EXPECT_EQ(procedure.elementName(), QStringLiteral("x"));
    EXPECT_TRUE(procedure.skip());
    EXPECT_EQ(Tap(procedure, 3), Outcome::Taken); // y
    EXPECT_TRUE(procedure.skip());                // leftshoulder
    EXPECT_TRUE(procedure.skip());                // rightshoulder
    EXPECT_EQ(procedure.elementName(), QStringLiteral("lefttrigger"));
    // The trigger axis moves through the lower mark on its way: one answer.
    EXPECT_EQ(procedure.feed(Axis(2, -20000)), Outcome::Ignored);
    EXPECT_EQ(procedure.feed(Axis(2, 0)), Outcome::Taken);
    EXPECT_EQ(procedure.feed(Axis(2, 32767)), Outcome::Ignored);
    procedure.feed(Axis(2, -32768));
    EXPECT_TRUE(procedure.skip()); // righttrigger
    EXPECT_TRUE(procedure.skip()); // back
    EXPECT_EQ(Tap(procedure, 9), Outcome::Taken); // start
    EXPECT_TRUE(procedure.skip());                // guide
    EXPECT_EQ(procedure.elementName(), QStringLiteral("leftx"));
    // A stick is asked for by its left: a button is no answer; an axis
    // pushed the other way is inverted.
    EXPECT_EQ(Tap(procedure, 5), Outcome::Ignored);
    EXPECT_EQ(procedure.feed(Axis(0, 30000)), Outcome::Taken);
    procedure.feed(Axis(0, 0));
    EXPECT_EQ(procedure.feed(Axis(1, -30000)), Outcome::Taken);
    procedure.feed(Axis(1, 0));
    SkipTheRest(procedure);

    EXPECT_EQ(procedure.mappingLine(QStringLiteral("03000000de280000ff11000001000000"),
                                    QStringLiteral("Retro, Pad"), QStringLiteral("Linux")),
              QStringLiteral("03000000de280000ff11000001000000,Retro Pad,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,"
                             "dpright:h0.2,a:b1,b:b2,y:b3,lefttrigger:a2,start:b9,leftx:a0~,lefty:a1,"
                             "platform:Linux,"));
}

TEST(ControllerMappingProcedure, AxisOnlyStickAnswersTheDpadWithHalfAxesAndBackForgets)
{
    ControllerMappingProcedure procedure({0, 0});
    procedure.feed(Axis(1, -9000));
    EXPECT_EQ(procedure.feed(Axis(1, -32768)), Outcome::Taken); // up
    // Coming back from up passes no mark for down.
    procedure.feed(Axis(1, -12000));
    procedure.feed(Axis(1, 0));
    EXPECT_EQ(procedure.feed(Axis(1, 32767)), Outcome::Taken); // down
    procedure.feed(Axis(1, 0));
    EXPECT_EQ(procedure.feed(Axis(0, -32768)), Outcome::Taken); // left
    procedure.feed(Axis(0, 0));
    EXPECT_EQ(procedure.elementName(), QStringLiteral("dpright"));
    procedure.back();
    EXPECT_EQ(procedure.elementName(), QStringLiteral("dpleft"));
    EXPECT_FALSE(procedure.bindings().contains(QStringLiteral("dpleft")));
    EXPECT_EQ(procedure.feed(Axis(0, -32768)), Outcome::Taken);
    procedure.feed(Axis(0, 0));
    EXPECT_EQ(procedure.feed(Axis(0, 32767)), Outcome::Taken);
    procedure.feed(Axis(0, 0));
    Tap(procedure, 0);
    Tap(procedure, 1);
    SkipTheRest(procedure);
    EXPECT_EQ(procedure.bindings().value(QStringLiteral("dpup")), QStringLiteral("-a1"));
    EXPECT_EQ(procedure.bindings().value(QStringLiteral("dpdown")), QStringLiteral("+a1"));
    EXPECT_EQ(procedure.bindings().value(QStringLiteral("dpright")), QStringLiteral("+a0"));
    EXPECT_EQ(procedure.feed(Axis(0, -32768)), Outcome::Ignored);
}

TEST(ControllerMappingProcedure, NameChecksumIsLeftOutOfTheGuid)
{
    // A virtual or Bluetooth joystick without ids: its GUID carries the
    // checksum of its name in bytes 2 and 3.
    EXPECT_EQ(ControllerMappingProcedure::GuidWithoutNameChecksum(QStringLiteral("ff000f09506c61696e20537469007600")),
              QStringLiteral("ff000000506c61696e20537469007600"));
    EXPECT_EQ(ControllerMappingProcedure::GuidWithoutNameChecksum(QStringLiteral("short")), QStringLiteral("short"));
}

TEST(ControllerMappingFile, StoreReplacesTheSameControllerOnTheSamePlatformAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gamecontrollerdb.txt"));
    test::writeBytes(path, "# Game Controller DB\r\n"
                           "03000000de280000ff11000001000000,Old Pad,a:b0,b:b1,platform:Linux,\r\n"
                           "03000000de280000ff11000001000000,Old Pad,a:b0,b:b1,platform:Windows,\r\n"
                           "030000005e0400008e02000010010000,X360 Controller,a:b0,b:b1,platform:Linux,\r\n"
                           "\r\n");
    const QString line = QStringLiteral("03000000DE280000FF11000001000000,New Pad,a:b1,b:b2,platform:Linux,");
    ASSERT_TRUE(ControllerMappingFile::Store(path, line).ok());
    EXPECT_EQ(test::readBytes(path), QByteArray("# Game Controller DB\n"
                                                "03000000de280000ff11000001000000,Old Pad,a:b0,b:b1,platform:Windows,\n"
                                                "030000005e0400008e02000010010000,X360 Controller,a:b0,b:b1,platform:Linux,\n"
                                                "\n"
                                                "03000000DE280000FF11000001000000,New Pad,a:b1,b:b2,platform:Linux,\n"));

    // A first mapping makes the file.
    const QString fresh = dir.filePath(QStringLiteral("new/gamecontrollerdb.txt"));
    QDir().mkpath(dir.filePath(QStringLiteral("new")));
    ASSERT_TRUE(ControllerMappingFile::Store(fresh, line).ok());
    EXPECT_EQ(test::readBytes(fresh), line.toUtf8() + '\n');
}

TEST(ControllerMappingFile, FailedSaveLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gamecontrollerdb.txt"));
    const QByteArray before = "# mine\n" + QByteArray(4000, '#') + '\n';
    test::writeBytes(path, before);
    {
        test::FileSizeLimit limit(2000);
        const FileWrite saved = ControllerMappingFile::Store(
            path, QStringLiteral("03000000de280000ff11000001000000,Pad,a:b0,b:b1,platform:Linux,"));
        EXPECT_FALSE(saved.ok());
    }
    EXPECT_EQ(test::readBytes(path), before);
}

TEST(ControllerMappingFile, GuidAndPlatformOfALine)
{
    EXPECT_EQ(ControllerMappingFile::GuidOf(QStringLiteral("03000000DE280000ff11000001000000,Pad,a:b0,")),
              QStringLiteral("03000000de280000ff11000001000000"));
    EXPECT_EQ(ControllerMappingFile::GuidOf(QStringLiteral("# 03000000de280000ff11000001000000,Pad,")), QString());
    EXPECT_EQ(ControllerMappingFile::GuidOf(QStringLiteral("xyz,Pad,a:b0,")), QString());
    EXPECT_EQ(ControllerMappingFile::PlatformOf(QStringLiteral("0300,Pad,a:b0,platform:Mac OS X,")),
              QStringLiteral("Mac OS X"));
    EXPECT_EQ(ControllerMappingFile::PlatformOf(QStringLiteral("0300,Pad,a:b0,")), QString());
}
