#include "GameInfoPage.h"
#include "QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace sorvane;

namespace {

ListInfoGame FullGame()
{
    ListInfoGame game;
    game.setName = QStringLiteral("tomjerry");
    game.description = QStringLiteral("Tom & Jerry <proto>");
    game.manufacturer = QStringLiteral("Atari");
    game.year = QStringLiteral("1983");
    game.genre = QStringLiteral("Ball & Paddle");
    game.applyVideo(QStringLiteral("( screen raster orientation horizontal x 256 y 224 colors 256 freq 60 )"));
    game.applyInput(QStringLiteral("( players 2 control joy8way buttons 2 coins 1 )"));
    game.applyChip(QStringLiteral("( type cpu name Z80 clock 3072000 )"));
    game.applyChip(QStringLiteral("( type audio name DAC )"));
    game.history = QStringLiteral("First <b>paragraph</b>.\r\nSecond.");
    return game;
}

ListInfoGame BareGame()
{
    ListInfoGame game;
    game.setName = QStringLiteral("bare");
    game.description = QStringLiteral("Bare");
    game.genre = QStringLiteral("[NOT SET]");
    return game;
}

} // namespace

TEST(GameInfoPage, PlainTextHasEverySectionInOrder)
{
    EXPECT_EQ(PlainTextGameInfo(FullGame()),
              QString::fromUtf8("Tom & Jerry <proto> \u00A9 Atari 1983\r\n\r\n"
                                "Genre: Ball & Paddle\r\n\r\n"
                                "Display: Horizontal raster display at a resolution of 256 by 224 pixels using 256 colours\r\n\r\n"
                                "Player configuration:\r\n\r\n2 Players using an 8-way joystick with 2 buttons\r\n\r\n"
                                "CPUs:\r\n\r\nZ80\t@ 3.072 MHz\r\n\r\n"
                                "Audio processors:\r\n\r\nDAC\r\n\r\n"
                                "First <b>paragraph</b>.\r\nSecond.\r\n\r\n"));
    // "[NOT SET]" and empty values leave their sections out.
    EXPECT_EQ(PlainTextGameInfo(BareGame()), QString::fromUtf8("Bare \u00A9  \r\n\r\n"));
}

TEST(GameInfoPage, HtmlEscapesOutsideTexts)
{
    const QString page = HtmlGameInfo(FullGame());
    const QStringList lines = page.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"));
    EXPECT_EQ(lines[3], QStringLiteral("<title>Tom &amp; Jerry &lt;proto&gt;</title>"));
    EXPECT_FALSE(page.contains(QStringLiteral("Author"))) << "no fixed personal name";
    EXPECT_EQ(lines[9], QString());
    EXPECT_EQ(lines[12], QStringLiteral("<span style='font-size:10.0pt;mso-bidi-font-size:10.0pt;font-family:Arial'>"));
    EXPECT_EQ(lines.mid(13).join(QStringLiteral("\r\n")),
              QString::fromUtf8("<H1>Tom &amp; Jerry &lt;proto&gt; \u00A9 Atari 1983</H1>\r\n\r\n"
                                "<B>Genre:</B> Ball &amp; Paddle<BR>\r\n"
                                "<B>Display:</B> Horizontal raster display at a resolution of 256 by 224 pixels using 256 colours<BR>\r\n"
                                "<B>Player configuration:</B> 2 Players using an 8-way joystick with 2 buttons<BR>\r\n"
                                "<B>CPUs:</B><BR>Z80\t@ 3.072 MHz<BR>\r\n"
                                "<B>Audio processors:</B><BR>DAC<BR>\r\n"
                                "<BR>First &lt;b&gt;paragraph&lt;/b&gt;.<BR>Second.<BR>\r\n"
                                "\r\n</span>\r\n</body>\r\n</html>"));
}

TEST(GameInfoPage, HtmlLeavesOutEmptySections)
{
    const QString page = HtmlGameInfo(BareGame());
    EXPECT_TRUE(page.contains(QString::fromUtf8("<H1>Bare \u00A9  </H1>\r\n\r\n\r\n</span>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<B>")));
}
