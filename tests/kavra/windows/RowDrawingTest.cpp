#include <tallix/CanvasSurface.h>
#include <tallix/OwnerDrawCanvas.h>
#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"
#include "windows/main/ListRowPainter.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <cmath>

namespace kavra::test {
namespace {

constexpr int Width = 300;
const QColor Paper(255, 255, 255);
const QColor Gold(255, 200, 0);

QFont ListFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

// One row drawn on a white surface of the list's row size.
class RowImage {
public:
    explicit RowImage(int height, int width = Width)
    {
        m_surface.setSize(QSize(width, height));
        m_surface.image.fill(Paper);
        m_surface.font = ListFont();
    }

    template <typename Draw>
    QImage draw(Draw&& drawing)
    {
        {
            tallix::OwnerDrawCanvas canvas(m_surface);
            drawing(canvas);
        }
        return m_surface.image;
    }

private:
    tallix::CanvasSurface m_surface;
};

ListRowPainter Painter()
{
    ListRowPainter painter;
    painter.setFont(ListFont());
    painter.setLabels({QStringLiteral("Genre"), QStringLiteral("Country of origin"), QStringLiteral("Display type"),
                       QStringLiteral("Times played"), QStringLiteral("Time played")});
    return painter;
}

QImage EmulatorRow(bool selected, int mode)
{
    EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Emu");
    emulator.strSystem = QStringLiteral("Sys");
    emulator.booSelected = selected;
    RowImage row(Painter().EmulatorRowHeight(mode));
    return row.draw([&](tallix::OwnerDrawCanvas& canvas) { Painter().DrawEmulator(canvas, emulator, mode); });
}

QImage GameRow(const GameRecord& game, bool selected, int mode, int width = Width)
{
    EmulatorRecord emulator;
    emulator.strName = QStringLiteral("Emu");
    RowImage row(Painter().GameRowHeight(mode), width);
    return row.draw([&](tallix::OwnerDrawCanvas& canvas) {
        Painter().DrawGame(canvas, game, emulator, QStringLiteral("Game"), mode, selected, false);
    });
}

QImage GameRow(float rating, bool selected, int mode)
{
    GameRecord game;
    game.strName = QStringLiteral("Game");
    game.sngRating = rating;
    return GameRow(game, selected, mode);
}

// Whether any pixel of the area differs from the paper.
bool Inked(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != Paper)
                return true;
        }
    }
    return false;
}

TEST(EmulatorRowDrawing, BackgroundAndBandFollowTheSelectedFlagInBothModes)
{
    struct Case {
        int mode;
        bool selected;
        QColor box;
        QColor band;
    };
    const Case cases[] = {
        {0, true, QColor(255, 255, 225), QColor(30, 30, 160)},
        {0, false, QColor(235, 235, 225), QColor(20, 20, 90)},
        {1, true, QColor(255, 255, 225), QColor(30, 30, 160)},
        {1, false, QColor(235, 235, 225), QColor(20, 20, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " selected " << c.selected);
        const QImage row = EmulatorRow(c.selected, c.mode);
        EXPECT_EQ(row.pixelColor(Width - 3, 10), c.band);
        EXPECT_EQ(row.pixelColor(Width - 3, row.height() - 4), c.box);
        // Mode 0 starts the box at the top; mode 1 at y = 20, leaving the top edge bare.
        EXPECT_EQ(row.pixelColor(Width - 3, 1), c.mode == 0 ? c.box : Paper);
        // Mode 1 has no icon column: the band starts at the left edge.
        EXPECT_EQ(row.pixelColor(20, 3), c.mode == 0 ? c.box : c.band);
    }
}

TEST(GameRowDrawing, TitleBandColourFollowsTheRowSelection)
{
    EXPECT_EQ(GameRow(0, true, 0).pixelColor(Width - 6, 4), QColor(30, 30, 160));
    EXPECT_EQ(GameRow(0, false, 0).pixelColor(Width - 6, 4), QColor(20, 20, 90));
    EXPECT_EQ(GameRow(0, false, 1).pixelColor(Width - 6, 4), QColor(20, 20, 90));
    EXPECT_EQ(GameRow(0, true, 2).pixelColor(Width - 6, 4), Paper) << "mode 2 draws no band";
}

enum class Star { Full, Half, Empty, None };

Star StarAt(const QImage& row, int k)
{
    const int x = Width - 69 + 13 * (k - 1);
    const int y = Painter().StarTop();
    // The widest solid line of the star is its sixth row; a half star is cut at its middle.
    const bool leftGold = row.pixelColor(x + 4, y + 5) == Gold;
    const bool rightGold = row.pixelColor(x + 7, y + 5) == Gold;
    if (leftGold && rightGold)
        return Star::Full;
    if (leftGold)
        return Star::Half;
    const QColor background = row.pixelColor(Width - 3, y + 6);
    for (int dy = 0; dy < 12; ++dy) {
        for (int dx = 0; dx < 12; ++dx) {
            if (row.pixelColor(x + dx, y + dy) != background)
                return Star::Empty;
        }
    }
    return Star::None;
}

TEST(GameRowDrawing, StarsShowTheRatingInHalfSteps)
{
    using S = Star;
    const struct {
        float rating;
        QList<Star> stars;
    } cases[] = {
        {0.0f, {S::Empty, S::Empty, S::Empty, S::Empty, S::Empty}},
        {2.5f, {S::Full, S::Full, S::Half, S::None, S::None}},
        {3.5f, {S::Full, S::Full, S::Full, S::Half, S::None}},
        {5.0f, {S::Full, S::Full, S::Full, S::Full, S::Full}},
    };
    for (const auto& c : cases) {
        const QImage row = GameRow(c.rating, false, 0);
        QList<Star> drawn;
        for (int k = 1; k <= 5; ++k)
            drawn << StarAt(row, k);
        EXPECT_EQ(drawn, c.stars) << "rating " << c.rating;
    }
}

TEST(GameRowDrawing, OnlyTheFullModeDrawsStars)
{
    const QImage twoLines = GameRow(5.0f, false, 1);
    EXPECT_EQ(twoLines.height(), Painter().GameRowHeight(1));
    for (int y = 0; y < twoLines.height(); ++y) {
        for (int x = Width - 69; x < Width - 5; ++x)
            EXPECT_NE(twoLines.pixelColor(x, y), Gold) << "x " << x << " y " << y;
    }
}

TEST(GameRowDrawing, RowsHoldTheirLinesWholeAtTheFontsRealHeight)
{
    const ListRowPainter painter = Painter();
    EXPECT_GE(painter.GameRowHeight(0), 46);
    EXPECT_GE(painter.GameRowHeight(1), 32);
    EXPECT_GE(painter.EmulatorRowHeight(0), 42);
    GameRecord game;
    game.strName = QStringLiteral("Gypsy jig");
    game.strGenre = QStringLiteral("Puzzle qj");
    for (int mode : {0, 1}) {
        const QImage row = GameRow(game, false, mode);
        // The lowest line is drawn, and nothing of it is cut by the row's edge.
        const int lastLine = mode == 0 ? painter.ThirdLineTop() : painter.SecondLineTop();
        EXPECT_TRUE(Inked(row, QRect(0, lastLine, 60, painter.LineHeight()))) << mode;
        EXPECT_FALSE(Inked(row, QRect(0, row.height() - 1, Width, 1))) << mode;
    }
}

TEST(GameRowDrawing, AValueTooLongForItsColumnEndsBeforeTheNextOne)
{
    GameRecord game;
    game.strName = QStringLiteral("Game");
    game.strGenre = QStringLiteral("A genre far too long to fit in a third of a narrow row, whatever the font");
    game.strOrigin = QStringLiteral("United Kingdom of Great Britain and Northern Ireland");
    const ListRowPainter painter = Painter();
    for (int width : {240, 300, 420, 600}) {
        const QImage row = GameRow(game, false, 0, width);
        const ListRowPainter::Columns columns = painter.ColumnsFor(width);
        const std::array<int, 3> starts = columns.start;
        const QRect line(0, painter.SecondLineTop(), width, painter.LineHeight());
        // The gaps before the second and third columns stay clear, so no value runs over its neighbour.
        for (int column = 1; column < columns.count; ++column)
            EXPECT_FALSE(Inked(row, QRect(starts[column] - ListRowPainter::ColumnGap, line.top(),
                                          ListRowPainter::ColumnGap, line.height())))
                << width << " column " << column;
        EXPECT_TRUE(Inked(row, QRect(starts[1], line.top(), 20, line.height()))) << "the origin label is drawn";
    }
    // At the list's usual width a country's name is shown whole.
    game.strOrigin = QStringLiteral("United Kingdom");
    const std::array<int, 3> starts = painter.ColumnStarts(600);
    const int originRoom = starts[2] - ListRowPainter::ColumnGap - (starts[1] + painter.labels().origin.width + 2);
    QFont regular = ListFont();
    const QImage surface(1, 1, QImage::Format_RGB32);
    EXPECT_GE(originRoom, QFontMetrics(regular, &surface).horizontalAdvance(game.strOrigin));
}

// A narrow row leaves the display column out rather than cut every label;
// only where even two columns have no room are the labels cut.
TEST(GameRowDrawing, ANarrowRowShowsTwoWholeLabelsRatherThanThreeCutOnes)
{
    const ListRowPainter painter = Painter();
    const ListRowPainter::GameLabels& labels = painter.labels();
    const int three = labels.genre.width + labels.origin.width + labels.display.width + 3 * 3 * painter.LineHeight();
    const ListRowPainter::Columns wide = painter.ColumnsFor(three + 40);
    EXPECT_EQ(wide.count, 3);
    EXPECT_EQ(wide.labelScale, 1.0);
    const ListRowPainter::Columns narrower = painter.ColumnsFor(three - 40);
    EXPECT_EQ(narrower.count, 2);
    EXPECT_EQ(narrower.labelScale, 1.0) << "two whole labels";
    const ListRowPainter::Columns tiny = painter.ColumnsFor(labels.genre.width);
    EXPECT_EQ(tiny.count, 2);
    EXPECT_LT(tiny.labelScale, 1.0);
    for (const int width : {three - 40, three + 40}) {
        GameRecord game;
        game.strName = QStringLiteral("Game");
        game.strDisplayType = QStringLiteral("Raster");
        const ListRowPainter::Columns columns = painter.ColumnsFor(width);
        const QImage row = GameRow(game, false, 0, width);
        const QRect line(columns.start[1], painter.SecondLineTop(), labels.origin.width, painter.LineHeight());
        EXPECT_TRUE(Inked(row, line)) << width << ": the origin label is shown";
    }
}

TEST(GameRowDrawing, PlayTimeShowsTheTimeOfDayOnly)
{
    const struct {
        double hours;
        const char* text;
    } cases[] = {
        {0, "00h 00m 00s"},
        {1 + 2 / 60.0 + 3 / 3600.0, "01h 02m 03s"},
        {26, "02h 00m 00s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListRowPainter::PlayTimeText(c.hours / 24.0), QString::fromLatin1(c.text)) << c.hours;
}

} // namespace
} // namespace kavra::test
