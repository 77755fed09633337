#include "ListInfoReader.h"
#include "files/TextFile.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QList>
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace sorvane;
using kavra::test::fixturePath;

namespace {

QList<ListInfoGame> ReadClassic(const QString& text, bool* whole = nullptr)
{
    QList<ListInfoGame> games;
    const bool read = ReadClassicListInfo(text, [&games](ListInfoGame& game) { games << game; });
    if (whole)
        *whole = read;
    return games;
}

QList<ListInfoGame> ReadXml(const QByteArray& xml, bool* ok = nullptr)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    QList<ListInfoGame> games;
    const bool read = ReadXmlListInfo(buffer, [&games](ListInfoGame& game) { games << game; });
    if (ok)
        *ok = read;
    return games;
}

const ListInfoGame* Find(const QList<ListInfoGame>& games, const QString& setName)
{
    for (const ListInfoGame& game : games) {
        if (game.setName == setName)
            return &game;
    }
    return nullptr;
}

} // namespace

TEST(ClassicListInfo, ReadsGameBlocksAndSkipsOtherBlocks)
{
    const QList<ListInfoGame> games = ReadClassic(kavra::ReadWholeFile(fixturePath(QStringLiteral("sorvane/listinfo-classic.txt"))));
    ASSERT_EQ(games.size(), 3);
    EXPECT_EQ(games[0].setName, QStringLiteral("1942"));
    EXPECT_EQ(games[0].description, QStringLiteral("1942 (set 1)"));
    EXPECT_EQ(games[0].cpuList, QStringLiteral("Z80\t@ 4 MHz\r\nZ80\t@ 3 MHz\r\n"));
    EXPECT_EQ(games[0].audioList, QStringLiteral("AY8910\t@ 1.5 MHz\r\nDAC\r\n"));
    EXPECT_EQ(games[0].displayKind, QStringLiteral("Raster"));
    EXPECT_EQ(games[0].players, QStringLiteral("2"));
    EXPECT_TRUE(games[0].playable);
    EXPECT_EQ(games[0].listInfoHistory, QStringLiteral("A shooter.\r\nSecond line."));

    // A tab inside a description goes with the line's other tabs; the empty
    // line and the bare word inside the block are skipped.
    EXPECT_EQ(games[1].setName, QStringLiteral("tomjerry"));
    EXPECT_EQ(games[1].description, QStringLiteral("Tom &Jerry <proto>"));
    EXPECT_EQ(games[1].manufacturer, QStringLiteral("Some Quoted Maker"));
    EXPECT_EQ(games[1].controls, QStringLiteral(" a 4-way joystick with 1 button"));
    EXPECT_FALSE(games[1].playable);

    EXPECT_EQ(games[2].setName, QStringLiteral("nodriver"));
    EXPECT_TRUE(games[2].displaySentence.isEmpty());
    EXPECT_TRUE(games[2].displayKind.isEmpty());
    EXPECT_FALSE(games[2].playable);
}

TEST(ClassicListInfo, BlockEndsAtTheTextEndOnlyWhenClosed)
{
    QString text = kavra::ReadWholeFile(fixturePath(QStringLiteral("sorvane/listinfo-classic.txt")));
    text.chop(2); // no final CR LF after the last ")"
    bool whole = false;
    EXPECT_EQ(ReadClassic(text, &whole).size(), 3);
    EXPECT_TRUE(whole);
    // A list cut off inside a block: the games before it count, the cut one
    // not, and the list was not read to its end.
    EXPECT_EQ(ReadClassic(text + QStringLiteral("\r\n") + kavra::ReadWholeFile(fixturePath(QStringLiteral("sorvane/listinfo-truncated.txt"))), &whole).size(), 3);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(ReadClassic(QStringLiteral("game (\r\n\tname x\r\n"), &whole).isEmpty());
    EXPECT_FALSE(whole);
    EXPECT_TRUE(ReadClassic(QStringLiteral("game (name x\r\n)\r\n"), &whole).isEmpty());
    EXPECT_TRUE(whole);
}

TEST(XmlListInfo, GivesTheSameValuesAsTheClassicBlock)
{
    const QString classic = QStringLiteral(
        "game (\r\n\tname 1942\r\n\tdescription \"1942 (Revision B)\"\r\n\tyear 1984\r\n\tmanufacturer \"Capcom\"\r\n"
        "\tchip ( type cpu name Z80 clock 3000000 )\r\n\tchip ( type audio name AY8910 clock 1500000 )\r\n"
        "\tchip ( type audio name DAC )\r\n"
        "\tvideo ( screen raster orientation vertical x 256 y 224 freq 60 )\r\n"
        "\tinput ( players 2 control joy8way buttons 2 coins 2 )\r\n\tdriver ( status good )\r\n)\r\n");
    const QByteArray xml = R"(<?xml version="1.0"?>
<mame build="test">
  <machine name="1942" sourcefile="capcom/1942.cpp">
    <description>1942 (Revision B)</description>
    <year>1984</year>
    <manufacturer>Capcom</manufacturer>
    <rom name="srb-03.m3" size="16384" crc="d9dafcc3"/>
    <chip type="cpu" tag="maincpu" name="Z80" clock="3000000"/>
    <chip type="audio" tag="ay1" name="AY8910" clock="1500000"/>
    <chip type="audio" tag="dac" name="DAC"/>
    <display tag="screen" type="raster" rotate="270" width="256" height="224" refresh="60"/>
    <display tag="second" type="lcd" rotate="0" width="1" height="1" refresh="60"/>
    <input players="2" coins="2">
      <control type="joy" player="1" buttons="2" ways="8"/>
      <control type="joy" player="2" buttons="2" ways="8"/>
    </input>
    <dipswitch name="Lives" tag="DSW" mask="3"><diplocation name="SW" number="1"/><dipvalue name="3" value="3"/></dipswitch>
    <driver status="good" emulation="good"/>
  </machine>
</mame>
)";
    const QList<ListInfoGame> fromClassic = ReadClassic(classic);
    const QList<ListInfoGame> fromXml = ReadXml(xml);
    ASSERT_EQ(fromClassic.size(), 1);
    ASSERT_EQ(fromXml.size(), 1);
    const ListInfoGame& a = fromClassic[0];
    const ListInfoGame& b = fromXml[0];
    for (const auto member : {&ListInfoGame::setName, &ListInfoGame::description, &ListInfoGame::year,
                              &ListInfoGame::manufacturer, &ListInfoGame::resolution, &ListInfoGame::colours,
                              &ListInfoGame::colourType, &ListInfoGame::displayKind, &ListInfoGame::displaySentence,
                              &ListInfoGame::cpuList, &ListInfoGame::audioList, &ListInfoGame::players,
                              &ListInfoGame::controls})
        EXPECT_EQ(a.*member, b.*member);
    EXPECT_EQ(a.playable, b.playable);
    EXPECT_EQ(b.displaySentence, QStringLiteral("Vertical raster display at a resolution of 256 by 224 pixels"));
}

TEST(XmlListInfo, ReadsRealMameOutputAndSkipsDevices)
{
    QFile file(fixturePath(QStringLiteral("sorvane/mame-0.251-listxml-trimmed.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(IsXmlListInfo(file));
    bool ok = false;
    const QList<ListInfoGame> games = ReadXml(file.readAll(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(games.size(), 23);
    EXPECT_EQ(Find(games, QStringLiteral("z80")), nullptr); // a device, not runnable

    const ListInfoGame* asteroids = Find(games, QStringLiteral("asteroid"));
    ASSERT_NE(asteroids, nullptr);
    EXPECT_EQ(asteroids->displayKind, QStringLiteral("Vector"));
    EXPECT_EQ(asteroids->cpuList, QStringLiteral("MOS Technology 6502\t@ 1.512 MHz\r\n"));
    EXPECT_EQ(asteroids->audioList, QStringLiteral("Speaker\r\nDiscrete Sound\r\n"));
    EXPECT_EQ(asteroids->controls, QStringLiteral(" a only_buttons with 5 buttons"));

    const ListInfoGame* robotron = Find(games, QStringLiteral("robotron"));
    ASSERT_NE(robotron, nullptr);
    EXPECT_EQ(robotron->controls, QStringLiteral(" a double 8-way joystick with no buttons"));
    EXPECT_EQ(robotron->displaySentence,
              QStringLiteral("Horizontal raster display at a resolution of 292 by 240 pixels"));

    const ListInfoGame* asuka = Find(games, QStringLiteral("asuka"));
    ASSERT_NE(asuka, nullptr);
    EXPECT_EQ(asuka->description, QStringLiteral("Asuka & Asuka (World)"));
}

TEST(XmlListInfo, DamagedXmlKeepsTheGamesBeforeTheDamage)
{
    bool ok = true;
    const QList<ListInfoGame> games = ReadXml(
        "<mame><machine name=\"a\"><description>A</description></machine><machine name=\"b\"><description>B</desc", &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(games.size(), 1);
    EXPECT_EQ(games[0].description, QStringLiteral("A"));

    QBuffer classic;
    classic.setData("\r\ngame (\r\n");
    classic.open(QIODevice::ReadOnly);
    EXPECT_FALSE(IsXmlListInfo(classic));
}
