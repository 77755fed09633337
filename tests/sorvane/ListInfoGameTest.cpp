#include "ListInfoGame.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace sorvane;

namespace {

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(ListInfoGame, VideoGivesResolutionColoursKindAndSentence)
{
    struct Case {
        const char* value;
        const char* resolution;
        const char* colourType;
        const char* displayKind;
        const char* sentence;
    };
    const Case cases[] = {
        {"( screen raster orientation horizontal x 256 y 224 colors 256 freq 60 )", "256 by 224 pixels", "Colour",
         "Raster", "Horizontal raster display at a resolution of 256 by 224 pixels using 256 colours"},
        {"( screen raster orientation vertical x 224 y 256 colors 2 freq 60 )", "224 by 256 pixels", "B&W", "Raster",
         "Vertical raster display at a resolution of 224 by 256 pixels using 2 colours"},
        // no "colors ": no colour type, and the sentence ends at the resolution
        {"( screen vector orientation horizontal x 400 y 300 freq 40 )", "400 by 300 pixels", "", "Vector",
         "Horizontal vector display at a resolution of 400 by 300 pixels"},
        // nor a size: the sentence names the display alone
        {"( screen vector orientation vertical freq 40 )", "", "", "Vector", "Vertical vector display"},
        {"( screen lcd orientation horizontal x 160 colors 4 )", "160", "Colour", "Other",
         "Horizontal other display at a resolution of 160 using 4 colours"},
        // a "colors 2" of twenty colours is not black and white
        {"( screen raster x 256 y 240 colors 20 )", "256 by 240 pixels", "Colour", "Raster",
         "Vertical raster display at a resolution of 256 by 240 pixels using 20 colours"},
    };
    for (const Case& c : cases) {
        ListInfoGame game;
        game.applyLine(QStringLiteral("video"), Q(c.value));
        EXPECT_EQ(game.resolution, Q(c.resolution)) << c.value;
        EXPECT_EQ(game.colourType, Q(c.colourType)) << c.value;
        EXPECT_EQ(game.displayKind, Q(c.displayKind)) << c.value;
        EXPECT_EQ(game.displaySentence, Q(c.sentence)) << c.value;
    }
}

TEST(ListInfoGame, ChipsFillTheCpuAndAudioLists)
{
    ListInfoGame game;
    for (const char* value : {"( type cpu name Z80 clock 3072000 )", "( type cpu flags audio name M6809 clock 1500000 )",
                              "( type audio name YM2151 clock 3579545 )", "( type audio name DAC )",
                              "( type video name something clock 1 )", "( type cpu name I8039 clock 6000000 )"})
        game.applyLine(QStringLiteral("chip"), Q(value));
    EXPECT_EQ(game.cpuList, Q("Z80\t@ 3.072 MHz\r\nM6809\t@ 1.5 MHz\r\nI8039\t@ 6 MHz\r\n"));
    EXPECT_EQ(game.audioList, Q("YM2151\t@ 3.579545 MHz\r\nDAC\r\n"));
}

TEST(ListInfoGame, MegahertzHasNoTrailingZeros)
{
    const std::pair<quint64, const char*> cases[] = {
        {3072000, "3.072"}, {4000000, "4"}, {1, "0.000001"}, {0, "0"}, {1000000000, "1000"}, {3579545, "3.579545"},
    };
    for (const auto& [hertz, text] : cases)
        EXPECT_EQ(MegahertzText(hertz), Q(text)) << hertz;
}

TEST(ListInfoGame, InputGivesPlayersAndControls)
{
    struct Case {
        const char* value;
        const char* players;
        const char* controls;
        const char* phrase;
    };
    const Case cases[] = {
        {"( players 2 control joy8way buttons 2 coins 1 )", "2", " an 8-way joystick with 2 buttons", "2 Players using"},
        {"( players 1 control joy4way buttons 1 coins 1 )", "1", " a 4-way joystick with 1 button", "1 Player using"},
        {"( players 1 control doublejoy8way buttons 0 coins 3 )", "1", " a double 8-way joystick with 0 buttons",
         "1 Player using"},
        {"( players 4 control trackball coins 2 )", "4", " a trackball with no buttons", "4 Players using"},
        {"( players 0 control dial buttons 3 )", "0", " a dial with 3 buttons", "1 Player using"},
        {"( players 10 control joy8way buttons 6 )", "10", " an 8-way joystick with 6 buttons", "10 Players using"},
        // no control: nothing to describe
        {"( players 2 coins 1 )", "2", "", "2 Players using"},
    };
    for (const Case& c : cases) {
        ListInfoGame game;
        game.applyLine(QStringLiteral("input"), Q(c.value));
        EXPECT_EQ(game.players, Q(c.players)) << c.value;
        EXPECT_EQ(game.controls, Q(c.controls)) << c.value;
        EXPECT_EQ(game.playersPhrase(), Q(c.phrase)) << c.value;
    }
}

TEST(ListInfoGame, KeyTableTakesTextValues)
{
    ListInfoGame game;
    game.applyLine(QStringLiteral("name"), QStringLiteral("tomjerry"));
    game.applyLine(QStringLiteral("description"), Q("\"Tom & \"Jerry\" <proto>\""));
    game.applyLine(QStringLiteral("manufacturer"), Q("\"Namco\""));
    game.applyLine(QStringLiteral("year"), Q("198?"));
    game.applyLine(QStringLiteral("history"), Q("\"First line\\nSecond \"line\"\""));
    game.applyLine(QStringLiteral("Name"), QStringLiteral("ignored")); // keys compare exactly
    game.applyLine(QStringLiteral("rom"), QStringLiteral("( name a.bin size 1 )"));
    EXPECT_EQ(game.setName, QStringLiteral("tomjerry"));
    EXPECT_EQ(game.description, Q("Tom & Jerry <proto>"));
    EXPECT_EQ(game.manufacturer, Q("Namco"));
    EXPECT_EQ(game.year, Q("198?"));
    EXPECT_EQ(game.listInfoHistory, Q("First line\r\nSecond line"));
    EXPECT_FALSE(game.playable);

    game.applyLine(QStringLiteral("driver"), Q("( status preliminary color good )"));
    EXPECT_FALSE(game.playable);
    game.applyLine(QStringLiteral("driver"), Q("( status good color good sound good )"));
    EXPECT_TRUE(game.playable);
}
