#include "ListPixels.h"

#include <tallix/CanvasSurface.h>
#include <tallix/DottedBrush.h>
#include <tallix/OwnerDrawCanvas.h>
#include <tallix/Painting.h>
#include <tallix/TextDrawing.h>

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::test;

namespace {

struct CanvasOnSurface {
    CanvasOnSurface(int width = 40, int height = 30)
    {
        surface.bind();
        surface.setSize(QSize(width, height));
        canvas.setBackColor(White);
        canvas.setForeColor(Black);
    }
    ColorValue at(int x, int y) const { return pixelAt(surface.image, x, y); }

    CanvasSurface surface;
    OwnerDrawCanvas canvas{surface};
};

// 4 x 4 red picture with a magenta pixel at (1, 1).
Picture redWithMagentaHole()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    image.setPixel(1, 1, qRgb(255, 0, 255));
    return Picture(image);
}

TEST(OwnerDrawCanvas, BindingResetsSurfaceAndSettingBackColorClearsIt)
{
    CanvasSurface surface;
    surface.setSize(QSize(10, 10));
    OwnerDrawCanvas canvas(surface);
    canvas.setDrawWidth(3);
    canvas.setFillStyle(0);
    surface.bind();
    EXPECT_EQ(canvas.DrawWidth(), 1);
    EXPECT_EQ(canvas.FillStyle(), 1);
    EXPECT_EQ(canvas.BackColor(), SystemColorValue(colorButtonFace));
    EXPECT_EQ(canvas.ForeColor(), SystemColorValue(colorButtonText));
    canvas.setBackColor(Green);
    EXPECT_EQ(countColor(surface.image, surface.image.rect(), Green), 100);
    EXPECT_EQ(canvas.Width(), 10);
    EXPECT_EQ(canvas.Height(), 10);
}

TEST(OwnerDrawCanvas, DrawBoxFillsAndOutlinesExactlyItsRectangle)
{
    CanvasOnSurface c;
    c.canvas.DrawBox(5, 6, 10, 8, Red, Green);
    EXPECT_EQ(c.at(5, 6), Red);   // top-left corner of the outline
    EXPECT_EQ(c.at(14, 13), Red); // Left + Width - 1, Top + Height - 1
    EXPECT_EQ(c.at(15, 13), White);
    EXPECT_EQ(c.at(14, 14), White);
    EXPECT_EQ(c.at(9, 9), Green);
    EXPECT_EQ(countColor(c.surface.image, QRect(5, 6, 10, 8), Green), 8 * 6);

    CanvasOnSurface border;
    border.canvas.DrawBox(2, 2, 6, 6, Red);
    EXPECT_EQ(border.at(4, 4), White); // no fill given
    EXPECT_EQ(countColor(border.surface.image, border.surface.image.rect(), Red), 20);

    CanvasOnSurface none;
    none.canvas.DrawBox(2, 2, 6, 6);
    EXPECT_EQ(countInk(none.surface.image, none.surface.image.rect(), White), 0);
}

TEST(OwnerDrawCanvas, DrawLineWithOmittedEndTakesTheStartCoordinate)
{
    CanvasOnSurface c;
    c.canvas.DrawLine(10, 5, -1, 20, Red);
    EXPECT_EQ(c.at(10, 5), Red);
    EXPECT_EQ(c.at(10, 19), Red);
    EXPECT_EQ(c.at(11, 10), White);
    EXPECT_EQ(c.at(9, 10), White);

    CanvasOnSurface h;
    h.canvas.setForeColor(Blue);
    h.canvas.DrawLine(3, 7, 12); // current text colour, Y2 = Y1
    EXPECT_EQ(h.at(3, 7), Blue);
    EXPECT_EQ(h.at(11, 7), Blue);
    EXPECT_EQ(h.at(8, 8), White);
}

TEST(OwnerDrawCanvas, PaintPictureOpaqueTransparentDisabledAndDithered)
{
    const Picture picture = redWithMagentaHole();
    CanvasOnSurface plain;
    plain.canvas.PaintPicture(picture, 2, 3);
    EXPECT_EQ(plain.at(2, 3), Red);
    EXPECT_EQ(plain.at(3, 4), RgbValue(255, 0, 255)); // opaque: magenta stays

    CanvasOnSurface masked;
    masked.canvas.PaintPicture(picture, 2, 3, RgbValue(255, 0, 255));
    EXPECT_EQ(masked.at(2, 3), Red);
    EXPECT_EQ(masked.at(3, 4), White); // background shows through

    CanvasOnSurface disabled;
    disabled.canvas.PaintPicture(picture, 2, 3, RgbValue(255, 0, 255), false);
    const QRect area(2, 3, 5, 5);
    EXPECT_EQ(countColor(disabled.surface.image, area, Red), 0);
    EXPECT_GT(countInk(disabled.surface.image, area, White), 0);

    CanvasOnSurface dithered;
    dithered.canvas.PaintPicture(picture, 2, 3, NoColor, true, true);
    const ColorValue shadow = ColorValueOf(TranslateColor(SystemColorValue(colorButtonShadow)));
    EXPECT_EQ(countColor(dithered.surface.image, QRect(2, 3, 4, 4), shadow), 8);
    EXPECT_EQ(countColor(dithered.surface.image, QRect(2, 3, 4, 4), Red), 7);
    EXPECT_NE(dithered.at(2, 3), dithered.at(3, 3)); // checkerboard

    CanvasOnSurface nothing;
    nothing.canvas.PaintPicture(Picture(), 0, 0);
    EXPECT_EQ(countInk(nothing.surface.image, nothing.surface.image.rect(), White), 0);
}

TEST(OwnerDrawCanvas, PaintTextDefaultsToOneCentredLineWithEllipsis)
{
    CanvasOnSurface c(80, 40);
    const QString text = QStringLiteral("A rather long line of text that cannot fit");
    c.canvas.PaintText(text, 0, 0, 80, 40, cdtfVCenter | cdtfSingleLine | cdtfNoPrefix | cdtfEndEllipsis, Red);
    QRect ink;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            if (c.at(x, y) != White)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull());
    const QFontMetrics metrics(c.surface.font);
    EXPECT_LE(ink.height(), metrics.height()); // one line
    EXPECT_NEAR(ink.center().y(), 20, 4);       // vertically centred
    // The shortened text ends in an ellipsis and fits.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, 80);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LE(TextDrawing::Measure(c.surface.font, QRect(0, 0, 80, 40), text, cdtfSingleLine | cdtfEndEllipsis).width(),
              80);
    EXPECT_GT(countColor(c.surface.image, ink, Red), 0);
}

TEST(OwnerDrawCanvas, WordBreakUsesSeveralLines)
{
    const QFont font;
    const QString text = QStringLiteral("one two three four five six seven eight");
    const int single = TextDrawing::Measure(font, QRect(0, 0, 60, 500), text, cdtfSingleLine).height();
    const int wrapped = TextDrawing::Measure(font, QRect(0, 0, 60, 500), text, cdtfWordBreak).height();
    EXPECT_GE(wrapped, 3 * single);
}

TEST(OwnerDrawCanvas, DrawFocusInvertsADottedFrameThatASecondCallRemoves)
{
    CanvasOnSurface c;
    c.canvas.DrawFocus(4, 4, 10, 8);
    const int inverted = countColor(c.surface.image, c.surface.image.rect(), Black);
    EXPECT_GT(inverted, 10);
    EXPECT_NE(c.at(6, 4), c.at(7, 4)); // dotted
    EXPECT_EQ(c.at(4, 4), Black);      // the corner is inverted once, not twice
    EXPECT_EQ(c.at(8, 8), White);      // inside untouched
    c.canvas.DrawFocus(4, 4, 10, 8);
    EXPECT_EQ(countColor(c.surface.image, c.surface.image.rect(), Black), 0);
}

TEST(OwnerDrawCanvas, DrawCircleOutlinesInTheGivenColour)
{
    CanvasOnSurface c;
    c.canvas.DrawCircle(20, 15, 10, Red);
    EXPECT_GT(countColor(c.surface.image, QRect(28, 13, 4, 5), Red), 0);
    EXPECT_EQ(c.at(20, 15), White);
}

TEST(OwnerDrawCanvas, DrawControlPaintsAPushButton)
{
    CanvasOnSurface c;
    c.canvas.DrawControl(2, 2, 30, 20);
    EXPECT_GT(countInk(c.surface.image, QRect(2, 2, 30, 20), White), 30 * 20 / 2);
    EXPECT_EQ(c.at(35, 25), White);
}

TEST(Painting, TransparentCopyLeavesOutOnlyTheMaskColour)
{
    QImage dest(6, 6, QImage::Format_RGB32);
    dest.fill(Qt::green);
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(Qt::blue);
    source.setPixel(0, 0, qRgb(255, 0, 255));
    source.setPixel(3, 3, qRgb(254, 0, 255)); // near the mask colour is not the mask colour
    {
        QPainter p(&dest);
        Painting::PaintTransparentDC(p, {1, 1, 4, 4, 0, 0}, source, QColor(255, 0, 255));
    }
    EXPECT_EQ(pixelAt(dest, 1, 1), Green);
    EXPECT_EQ(pixelAt(dest, 2, 1), Blue);
    EXPECT_EQ(pixelAt(dest, 4, 4), RgbValue(254, 0, 255));
    EXPECT_EQ(pixelAt(dest, 5, 5), Green);
}

// A mask pixel is found wherever it is in a line read eight pixels at a time,
// and with a colour behind the copy, that colour shows there.
TEST(Painting, TransparentCopyFindsTheMaskColourAnywhereAndShowsWhatIsBehind)
{
    const QPoint places[] = {{0, 0}, {7, 0}, {8, 2}, {15, 1}, {16, 3}, {20, 3}};
    for (const QPoint at : places) {
        for (const QColor& behind : {QColor(), QColor(Qt::white)}) {
            SCOPED_TRACE(::testing::Message() << at.x() << "," << at.y() << (behind.isValid() ? " over white" : ""));
            QImage source(21, 4, QImage::Format_RGB32);
            source.fill(Qt::blue);
            source.setPixel(at, qRgb(255, 0, 255));
            QImage dest(23, 6, QImage::Format_RGB32);
            dest.fill(Qt::green);
            {
                QPainter p(&dest);
                Painting::PaintTransparentDC(p, {1, 1, 21, 4, 0, 0}, source, QColor(255, 0, 255), behind);
            }
            EXPECT_EQ(pixelAt(dest, at.x() + 1, at.y() + 1), behind.isValid() ? White : Green);
            EXPECT_EQ(countColor(dest, QRect(1, 1, 21, 4), Blue), 21 * 4 - 1);
            EXPECT_EQ(countColor(dest, dest.rect(), Green), 23 * 6 - 21 * 4 + (behind.isValid() ? 0 : 1));
        }
    }
}

// Kept advances and shortened texts spare laying texts out: what is drawn and
// measured is what laying every text out gives, the first time and after.
TEST(TextDrawing, WhatIsKeptForFittingTextsChangesNothingDrawnOrMeasured)
{
    const QFont plain;
    QFont bold = plain;
    bold.setBold(true);
    QFont spaced = plain;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    const QString action = QStringLiteral("Action");
    const int exact = QFontMetrics(plain).horizontalAdvance(action);
    constexpr qint32 End = cdtfSingleLine | cdtfNoPrefix | cdtfEndEllipsis | cdtfVCenter;
    const struct {
        QFont font;
        QString text;
        int width;
        qint32 flags;
    } cases[] = {
        {plain, action, 200, End},
        {plain, action, exact, End},
        {plain, action, exact - 1, End},
        {plain, action, 4, End},
        {bold, QStringLiteral("Pokémon Über Café Señor Ærø"), 70, End},
        {bold, QStringLiteral("Pokémon Über Café Señor Ærø"), 400, End},
        {bold, QStringLiteral("Pokémon Über Café Señor Ærø"), 90, End},
        {plain, QStringLiteral("R&B && Soul"), 400, cdtfSingleLine | cdtfEndEllipsis},
        {plain, QStringLiteral("R&B && Soul"), 30, cdtfSingleLine | cdtfEndEllipsis},
        {plain, QStringLiteral("R&B && Soul"), 30, End},
        {plain, QStringLiteral("Tab\tstops"), 400, End | cdtfExpandTabs},
        {plain, QStringLiteral("ドラゴン クエスト"), 30, End},
        {plain, QStringLiteral("Longer") + QChar(0x9C) + QStringLiteral("Short"), 400, End},
        {spaced, action, exact + 6, End},
        {plain, QStringLiteral("/games/roms/dragon quest.zip"), 70, cdtfSingleLine | cdtfNoPrefix | cdtfPathEllipsis},
        {plain, QStringLiteral("/games/roms/dragon quest.zip"), 400, cdtfSingleLine | cdtfNoPrefix | cdtfPathEllipsis},
    };
    TextFitting fitting;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        const QRect rect(3, 2, c.width, 20);
        const auto drawn = [&](TextFitting* kept) {
            QImage image(c.width + 10, 24, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setFont(c.font);
            p.setPen(Qt::black);
            TextDrawing::Draw(p, rect, c.text, c.flags, kept);
            return image;
        };
        for (const char* time : {"first", "again"}) {
            EXPECT_EQ(drawn(&fitting), drawn(nullptr)) << time;
            EXPECT_EQ(TextDrawing::Measure(c.font, rect, c.text, c.flags, &fitting),
                      TextDrawing::Measure(c.font, rect, c.text, c.flags))
                << time;
        }
    }
    // The bound is never short of the laid-out width, and there is none for other texts.
    for (const QFont& font : {plain, bold}) {
        for (const QString& text : {QStringLiteral("Dragon Quest 1942"), QStringLiteral("WAVE AVAToy"),
                                    QStringLiteral("ÆØÅ æøå ß ﬁ"), QStringLiteral("iiiiiiii llll")}) {
            const std::optional<int> bound = fitting.Bound(font, text);
            if (text.contains(QChar(0xFB01))) {
                EXPECT_FALSE(bound);
                continue;
            }
            ASSERT_TRUE(bound) << text.toStdString();
            EXPECT_GE(*bound, QFontMetrics(font).horizontalAdvance(text)) << text.toStdString();
        }
    }
    EXPECT_FALSE(fitting.Bound(plain, QStringLiteral("Tab\t")));
    EXPECT_FALSE(fitting.Bound(spaced, action));
}

TEST(Painting, EmbossPaintsHighlightOffsetAndShadowInPlace)
{
    QImage dest(8, 8, QImage::Format_RGB32);
    dest.fill(Qt::white);
    QImage source(3, 3, QImage::Format_RGB32);
    source.fill(Qt::black);
    {
        QPainter p(&dest);
        Painting::PaintDisabledDC(p, {2, 2, 3, 3, 0, 0}, source, QColor(255, 0, 255), Qt::yellow, Qt::darkGray);
    }
    EXPECT_EQ(pixelAt(dest, 2, 2), ColorValueOf(QColor(Qt::darkGray)));
    EXPECT_EQ(pixelAt(dest, 4, 4), ColorValueOf(QColor(Qt::darkGray)));
    EXPECT_EQ(pixelAt(dest, 5, 5), ColorValueOf(QColor(Qt::yellow)));
    EXPECT_EQ(pixelAt(dest, 1, 1), White);
}

TEST(DottedBrush, EdgesAreACheckerboardOfTheTwoColours)
{
    QImage dest(20, 20, QImage::Format_RGB32);
    dest.fill(Qt::white);
    DottedBrush brush;
    {
        QPainter p(&dest);
        brush.Rectangle(p, 2, 2, 10, 6, 1, DottedBrush::PatternCopy, false, Qt::blue, Qt::red);
    }
    for (int x = 2; x < 12; ++x) {
        const ColorValue c = pixelAt(dest, x, 2);
        EXPECT_TRUE(c == Red || c == Blue);
        EXPECT_NE(c, pixelAt(dest, x + 1, 2)) << x;
    }
    EXPECT_NE(pixelAt(dest, 12, 4), White); // right edge at left + width
    EXPECT_NE(pixelAt(dest, 5, 8), White);  // bottom edge at top + height
    EXPECT_EQ(pixelAt(dest, 6, 5), White);
}

} // namespace
