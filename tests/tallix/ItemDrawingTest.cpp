#include "ListPixels.h"

#include <tallix/FrameControl.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <functional>

using namespace tallix;
using namespace tallix::test;

namespace {

Picture solid(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return Picture(image);
}

// An 8 x 8 picture: magenta with a red 4 x 4 centre.
Picture redOnMagenta()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return Picture(image);
}

TEST(ItemDrawing, SelectedItemIsHighlightedAcrossTheRow)
{
    ListOnScreen s;
    s.list.AddItem(QStringLiteral("Alpha"));
    s.list.AddItem(QStringLiteral("Beta"));
    s.list.setListIndex(1);
    const QImage image = grabItems(s.list);
    const QRect plain = s.item(0);
    const QRect selected = s.item(1);
    EXPECT_EQ(pixelAt(image, plain.right() - 3, plain.center().y()), White);
    EXPECT_GT(countColor(image, plain, Black), 0);
    EXPECT_EQ(pixelAt(image, selected.right() - 3, selected.center().y()), Blue);
    EXPECT_GT(countColor(image, selected, White), 0); // text in the highlight text colour
    EXPECT_EQ(countColor(image, selected, Black), 0);
}

TEST(ItemDrawing, TextHighlightBoxUnlessAlignedOrFullRow)
{
    ListOnScreen s;
    s.list.setFullRowSelect(false);
    s.list.setLeftMargin(10);
    s.list.AddItem(QStringLiteral("Alpha"));
    s.list.setListIndex(0);
    QImage image = grabItems(s.list);
    const QRect item = s.item(0);
    EXPECT_EQ(pixelAt(image, item.right() - 3, item.center().y()), White);
    const int box = countColor(image, item, Blue);
    const QFontMetrics metrics(s.list.font());
    EXPECT_GT(box, 0);
    // The box fits the text: 2 pixels more on the left and top, 1 on the right and bottom.
    EXPECT_LE(box, (metrics.horizontalAdvance(QStringLiteral("Alpha")) + 3) * (metrics.height() + 3));
    EXPECT_EQ(pixelAt(image, 8, item.center().y()), Blue);
    EXPECT_EQ(pixelAt(image, 7, item.center().y()), White);

    for (qint32 alignment : {tqaaRightJustify, tqaaCenter}) {
        s.list.setAlignment(alignment);
        image = grabItems(s.list);
        EXPECT_EQ(pixelAt(image, item.left() + 1, item.center().y()), Blue) << alignment;
        EXPECT_EQ(pixelAt(image, item.right() - 1, item.center().y()), Blue) << alignment;
    }
}

TEST(ItemDrawing, HideSelectionDecidesHowAnUnfocusedSelectionLooks)
{
    struct Case {
        qint32 hideSelection;
        ColorValue rowBack;
        ColorValue text;
    };
    const Case cases[] = {{tqahsNormal, Blue, White}, {tqahsGrayed, Grey, Black}, {tqahsHidden, White, Black}};
    for (const Case& c : cases) {
        ListOnScreen s;
        s.list.setHideSelection(c.hideSelection);
        s.list.AddItem(QStringLiteral("Alpha"));
        s.list.setListIndex(0);
        const QImage image = grabItems(s.list);
        ASSERT_FALSE(s.list.hWnd()->hasFocus());
        const QRect item = s.item(0);
        EXPECT_EQ(pixelAt(image, item.right() - 3, item.center().y()), c.rowBack) << c.hideSelection;
        EXPECT_GT(countColor(image, item, c.text), 0) << c.hideSelection;
    }
}

TEST(ItemDrawing, FocusedSelectionIsHighlightedWithAFocusMarkEvenWhenHidden)
{
    ListOnScreen s;
    s.list.setHideSelection(tqahsHidden);
    s.list.AddItem(QStringLiteral("Alpha"));
    s.list.setListIndex(0);
    QApplication::setActiveWindow(&s.window);
    s.list.setFocus();
    ASSERT_TRUE(s.list.hWnd()->hasFocus());
    const QImage image = grabItems(s.list);
    const QRect item = s.item(0);
    EXPECT_EQ(pixelAt(image, item.right() - 3, item.center().y()), Blue);
    // Dotted mark in the last column: highlight colours alternate.
    const ColorValue a = pixelAt(image, item.right(), item.top() + 4);
    const ColorValue b = pixelAt(image, item.right(), item.top() + 5);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == Blue && b == White) || (a == White && b == Blue));
}

// First column from `fromX` on holding a pixel that is not white, -1 when none.
int firstInkFrom(const QImage& image, const QRect& item, int fromX)
{
    for (int x = fromX; x < image.width(); ++x)
        if (countInk(image, QRect(x, item.top(), 1, item.height()), White) > 0)
            return x;
    return -1;
}

TEST(ItemDrawing, TextStartsAfterThePictureOrAtTheTextMargin)
{
    struct Case {
        bool picture;
        int textMargin;
        int textStart; // LeftMargin 2, Gap 4, picture 10 wide
    };
    const Case cases[] = {{false, 0, 2}, {true, 0, 10 + 4 + 2}, {true, 40, 40}, {false, 30, 30}};
    for (const Case& c : cases) {
        ListOnScreen s;
        s.list.setTextMargin(c.textMargin);
        s.list.AddItem(QStringLiteral("Hello"), -1, c.picture ? solid(10, 10, Qt::red).toVariant() : QVariant(0));
        const QImage image = grabItems(s.list);
        const QRect item = s.item(0);
        const int pictureEnd = c.picture ? s.list.LeftMargin() + 10 : 0;
        const int text = firstInkFrom(image, item, pictureEnd);
        EXPECT_GE(text, c.textStart) << c.picture << " " << c.textMargin;
        EXPECT_LE(text, c.textStart + 2) << c.picture << " " << c.textMargin;
        if (c.picture) {
            EXPECT_EQ(firstInkFrom(image, item, 0), s.list.LeftMargin());
            EXPECT_EQ(pixelAt(image, s.list.LeftMargin() + 5, item.center().y()), Red);
        }
    }
}

TEST(ItemDrawing, ColourBarWithZeroBoxWidthReachesTheRightEdgeAndShowsNoText)
{
    for (bool checkboxes : {false, true}) {
        ListOnScreen s;
        s.list.setCheckboxes(checkboxes);
        s.list.setColorBoxWidth(0);
        s.list.AddItem(QStringLiteral("Some text"), -1, 0, 0, Red);
        s.list.AddItem(QString(), -1, 0, 0, Red);
        const QImage image = grabItems(s.list);
        const QRect withText = s.item(0);
        const QRect withoutText = s.item(1);
        const int y = withText.center().y();
        const int columnStart = checkboxes ? FrameControl::CheckMarkSize().width() + 4 : 0;
        EXPECT_EQ(pixelAt(image, columnStart + 7, y), Red);
        EXPECT_EQ(pixelAt(image, withText.right() - 7, y), Red);
        if (checkboxes) {
            EXPECT_NE(pixelAt(image, 2 + FrameControl::CheckMarkSize().width() / 2, y), Red);
        }
        EXPECT_EQ(image.copy(withText), image.copy(withoutText)) << checkboxes;
    }
}

TEST(ItemDrawing, FlatColourBoxIsOutlinedInForeColorAndFollowedByText)
{
    ListOnScreen s;
    s.list.setColorBoxAppearance(tqaaFlat);
    s.list.AddItem(QStringLiteral("Text"), -1, 0, 0, Green);
    const QImage image = grabItems(s.list);
    const QRect item = s.item(0);
    const int height = qMin(s.list.ColorBoxHeight(), item.height());
    const int top = item.top() + (item.height() - height) / 2;
    EXPECT_EQ(pixelAt(image, 4, top + 4), Black);  // outline 4 pixels inside the box
    EXPECT_EQ(pixelAt(image, 12, top + 10), Green); // filled
    EXPECT_EQ(pixelAt(image, 24 + 4 + 1, item.center().y()), White);
    EXPECT_GT(countColor(image, QRect(28, item.top(), 60, item.height()), Black), 0);
}

TEST(ItemDrawing, DisabledListUsesDisabledColoursAndPictures)
{
    ListOnScreen s;
    s.list.AddItem(QStringLiteral("Picture"), -1, solid(10, 10, Qt::red).toVariant());
    s.list.AddItem(QStringLiteral("Colour"), -1, 0, 0, Red);
    s.list.setEnabled(false);
    const QImage image = grabItems(s.list);
    const QRect picture = s.item(0);
    const QRect colour = s.item(1);
    EXPECT_EQ(pixelAt(image, picture.right() - 3, picture.center().y()), Grey);
    EXPECT_EQ(countColor(image, picture, Red), 0);
    EXPECT_GT(countInk(image, QRect(s.list.LeftMargin(), picture.top(), 10, picture.height()), Grey), 0);
    EXPECT_EQ(countColor(image, colour, Red), 0);
    EXPECT_EQ(pixelAt(image, 12, colour.center().y()), 0xC0C0C0);
}

TEST(ItemDrawing, DisabledFontSignHasNoMagentaAndNoColour)
{
    ListOnScreen s;
    s.list.setStyle(tqasFonts);
    ASSERT_GT(s.list.ListCount(), 0);
    const QRect sign(2, s.item(0).top(), 13, s.item(0).height());
    QImage image = grabItems(s.list);
    EXPECT_EQ(countColor(image, sign, RgbValue(255, 0, 255)), 0);
    EXPECT_GT(countColor(image, sign, RgbValue(0, 0, 192)), 0);
    s.list.setEnabled(false);
    image = grabItems(s.list);
    EXPECT_EQ(countColor(image, sign, RgbValue(0, 0, 192)), 0);
    EXPECT_GT(countInk(image, sign, Grey), 0);
}

TEST(ItemDrawing, PictureMaskColourLetsTheRowShowUnlessDisabledByUseMaskColor)
{
    ListOnScreen s;
    s.list.AddItem(QStringLiteral("Masked"), -1, redOnMagenta().toVariant());
    QImage image = grabItems(s.list);
    QRect item = s.item(0);
    EXPECT_EQ(countColor(image, item, RgbValue(255, 0, 255)), 0);
    EXPECT_EQ(countColor(image, item, Red), 16);
    s.list.setUseMaskColor(false);
    image = grabItems(s.list);
    EXPECT_EQ(countColor(image, item, RgbValue(255, 0, 255)), 64 - 16);
}

TEST(ItemDrawing, CheckedAndUncheckedBoxesDiffer)
{
    ListOnScreen s;
    s.list.setCheckboxes(true);
    s.list.AddItem(QStringLiteral("On"), -1, 0, 0, NoColor, true);
    s.list.AddItem(QStringLiteral("Off"));
    const QImage image = grabItems(s.list);
    const QSize mark = FrameControl::CheckMarkSize();
    const auto boxOf = [&](int i) {
        const QRect r = s.item(i);
        return QRect(2, r.top() + (r.height() - mark.height()) / 2, mark.width(), mark.height());
    };
    const int on = countColor(image, boxOf(0), ColorValueOf(TranslateColor(SystemColorValue(colorWindowText))));
    const int off = countColor(image, boxOf(1), ColorValueOf(TranslateColor(SystemColorValue(colorWindowText))));
    EXPECT_GT(off, 0);         // the frame
    EXPECT_GT(on, off + 4);    // frame and tick
}

struct OwnerDrawHost {
    explicit OwnerDrawHost(Tallix& list)
    {
        QObject::connect(&list, &Tallix::OwnerDraw, &list,
                         [this](int index, OwnerDrawCanvas& canvas, bool selected, bool, bool& cancel) {
                             calls.append({index, selected, canvas.Width(), canvas.Height(), canvas.BackColor()});
                             if (draw)
                                 draw(canvas);
                             cancel = cancelDrawing;
                         });
    }
    struct Call {
        int index;
        bool selected;
        int width;
        int height;
        ColorValue back;
    };
    QList<Call> calls;
    std::function<void(OwnerDrawCanvas&)> draw;
    bool cancelDrawing = false;
};

TEST(ItemDrawing, OwnerDrawCopiesWhatTheHostDrew)
{
    ListOnScreen s;
    s.list.setOwnerdrawMode(tqaodItem);
    OwnerDrawHost host(s.list);
    host.draw = [](OwnerDrawCanvas& canvas) {
        canvas.DrawBox(2, 2, 5, 5, NoColor, Red);
        canvas.DrawBox(10, 2, 5, 5, NoColor, RgbValue(255, 0, 255));
    };
    s.list.AddItem(QStringLiteral("Alpha"));
    s.list.AddItem(QStringLiteral("Beta"));
    s.list.setListIndex(1);
    const QImage image = grabItems(s.list);
    const QRect first = s.item(0);
    const QRect second = s.item(1);
    EXPECT_EQ(pixelAt(image, first.left() + 4, first.top() + 4), Red);
    EXPECT_EQ(pixelAt(image, second.left() + 4, second.top() + 4), Red);
    EXPECT_EQ(pixelAt(image, first.right() - 3, first.center().y()), White);
    EXPECT_EQ(pixelAt(image, second.right() - 3, second.center().y()), Blue);
    EXPECT_EQ(countColor(image, first, RgbValue(255, 0, 255)), 0); // mask colour left out
    EXPECT_EQ(countColor(image, first, Black), 0);                  // no standard text
    // Where it was, the list's background shows, on the selected row too.
    EXPECT_EQ(pixelAt(image, first.left() + 12, first.top() + 4), White);
    EXPECT_EQ(pixelAt(image, second.left() + 12, second.top() + 4), White);

    ASSERT_GE(host.calls.size(), 2);
    const auto selectedCall = std::find_if(host.calls.begin(), host.calls.end(), [](auto& c) { return c.index == 1; });
    ASSERT_NE(selectedCall, host.calls.end());
    EXPECT_TRUE(selectedCall->selected);
    EXPECT_EQ(selectedCall->back, Blue);
    EXPECT_EQ(selectedCall->width, second.width());
    EXPECT_EQ(selectedCall->height, second.height());
}

TEST(ItemDrawing, OwnerDrawNothingGivesTheBackgroundAndCancelGivesStandardDrawing)
{
    ListOnScreen s;
    s.list.setOwnerdrawMode(tqaodItem);
    OwnerDrawHost host(s.list);
    s.list.AddItem(QStringLiteral("Alpha"));
    QImage image = grabItems(s.list);
    const QRect item = s.item(0);
    EXPECT_EQ(countInk(image, item, White), 0);

    host.cancelDrawing = true;
    s.list.hWnd()->viewport()->update();
    image = grabItems(s.list);
    EXPECT_GT(countColor(image, item, Black), 0);
}

TEST(ItemDrawing, OnlyTheRowsToBeDrawnAgainAreDrawn)
{
    ListOnScreen s;
    s.list.setOwnerdrawMode(tqaodItem);
    OwnerDrawHost host(s.list);
    for (int i = 0; i < 6; ++i)
        s.list.AddItem(QStringLiteral("Row %1").arg(i));
    grabItems(s.list);
    const auto drawn = [&host] {
        QList<int> rows;
        for (const OwnerDrawHost::Call& call : std::as_const(host.calls))
            rows.append(call.index);
        host.calls.clear();
        return rows;
    };
    drawn();
    s.list.setItemForeColor(3, Red);
    s.list.hWnd()->viewport()->repaint(s.item(3));
    EXPECT_EQ(drawn(), QList<int>{3});
    s.list.hWnd()->viewport()->repaint();
    EXPECT_EQ(drawn(), (QList<int>{0, 1, 2, 3, 4, 5}));
}

// Nothing is painted under the rows first: the rows and the background below
// them paint every pixel, whatever the rows hold and however the list scrolls.
TEST(ItemDrawing, TheListPaintsEveryPixelOfItsArea)
{
    const struct {
        const char* what;
        std::function<void(Tallix&)> fill;
    } cases[] = {
        {"no items", [](Tallix&) {}},
        {"owner-drawn rows with the mask colour",
         [](Tallix& list) {
             list.setOwnerdrawMode(tqaodItem);
             QObject::connect(&list, &Tallix::OwnerDraw, &list, [](int, OwnerDrawCanvas& canvas, bool, bool, bool&) {
                 canvas.DrawBox(4, 2, 30, 8, NoColor, RgbValue(255, 0, 255));
             });
             list.AddItem(QStringLiteral("Alpha"));
             list.AddItem(QStringLiteral("Beta"));
             list.setListIndex(1);
         }},
        {"check boxes",
         [](Tallix& list) {
             list.setCheckboxes(true);
             list.AddItem(QStringLiteral("On"), -1, 0, 0, NoColor, true);
             list.AddItem(QStringLiteral("Off"));
             list.setListIndex(0);
         }},
        {"colour boxes",
         [](Tallix& list) {
             list.setColorBoxAppearance(tqaaFlat);
             list.AddItem(QStringLiteral("Red"), -1, 0, 0, Red);
             list.AddItem(QStringLiteral("Bar"), -1, 0, 0, Red);
             list.setListIndex(1);
         }},
        {"pictures with the mask colour",
         [](Tallix& list) { list.AddItem(QStringLiteral("Masked"), -1, redOnMagenta().toVariant()); }},
        {"long rows scrolled sideways",
         [](Tallix& list) {
             for (int i = 0; i < 30; ++i)
                 list.AddItem(QStringLiteral("A row far wider than the list it is shown in, number %1").arg(i));
             QCoreApplication::processEvents();
             list.hWnd()->horizontalScrollBar()->setValue(40);
             list.setTopIndex(20);
         }},
        {"disabled", [](Tallix& list) {
             list.AddItem(QStringLiteral("Colour"), -1, 0, 0, Red);
             list.setCheckboxes(true);
             list.AddItem(QStringLiteral("Check"));
             list.setEnabled(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListOnScreen s;
        c.fill(s.list);
        QCoreApplication::processEvents();
        QWidget* area = s.list.hWnd()->viewport();
        QImage image(area->size(), QImage::Format_RGB32);
        image.fill(QColor(0, 255, 0));
        area->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(countColor(image, image.rect(), Green), 0);
    }
}

TEST(ItemMeasuring, HeightsFollowTextPictureColourAndFixedMode)
{
    ListOnScreen s;
    const int line = QFontMetrics(s.list.font()).height();
    s.list.AddItem(QStringLiteral("Text"));
    s.list.AddItem(QStringLiteral("Tall picture"), -1, solid(8, 40, Qt::red).toVariant());
    s.list.AddItem(QStringLiteral("Colour"), -1, 0, 0, Red);
    EXPECT_EQ(s.list.ItemHeight(0), line + 6);
    EXPECT_EQ(s.list.ItemHeight(1), 46);
    EXPECT_EQ(s.list.ItemHeight(2), 26);

    s.list.setFixedHeight(17);
    s.list.setSizeMode(tqasmFixedHeight);
    s.list.AddItem(QStringLiteral("New"), -1, solid(8, 40, Qt::red).toVariant());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.list.ItemHeight(i), 17) << i;
    // Re-measured heights count as set explicitly from then on.
    s.list.setSizeMode(tqasmAuto);
    EXPECT_EQ(s.list.ItemHeight(0), 17);
}

TEST(ItemMeasuring, WordWrappedItemsGrowWithTheirText)
{
    ListOnScreen s;
    s.list.resize(120, 200);
    s.list.setWordWrap(true);
    const QString text = QStringLiteral("a long description that needs several lines in a narrow list");
    s.list.AddItem(text);
    s.list.AddItem(QStringLiteral("short"));
    const int line = QFontMetrics(s.list.font()).height();
    EXPECT_GE(s.list.ItemHeight(0), 3 * line + 6);
    EXPECT_EQ(s.list.ItemHeight(1), line + 6);
}

TEST(ItemMeasuring, ExplicitHeightSurvivesAPictureChange)
{
    ListOnScreen s;
    s.list.AddItem(QStringLiteral("A"));
    s.list.AddItem(QStringLiteral("B"));
    s.list.setItemHeight(-1, 30);
    EXPECT_EQ(s.list.ItemHeight(0), 30);
    EXPECT_EQ(s.list.ItemHeight(1), 30);
    s.list.setItemPicture(0, solid(8, 60, Qt::red).toVariant());
    EXPECT_EQ(s.list.ItemHeight(0), 30);
    EXPECT_TRUE(s.list.Redraw());

    s.list.AddItem(QStringLiteral("C"));
    s.list.setItemPicture(2, solid(8, 60, Qt::red).toVariant());
    EXPECT_EQ(s.list.ItemHeight(2), 66); // not explicit: measured again
}

// Items are measured when their size is first needed, with what held when they were
// added: a list read at once and one read only later must look and scroll the same.
TEST(ItemMeasuring, LaterMeasuringGivesWhatMeasuringWhenAddedGives)
{
    const QStringList texts{QStringLiteral("Plain"), QString(60, QChar(u'W')), QStringLiteral("Gyp\tjy"),
                            QStringLiteral("漢字とかな mixed"), QStringLiteral("Ünïcödé ëxträ"), QString(),
                            QStringLiteral("مرحبا"), QStringLiteral("last one")};
    ListOnScreen atOnce;
    ListOnScreen later;
    QFont small = atOnce.list.font();
    small.setPointSize(9);
    QFont large = small;
    large.setPointSize(22);
    for (ListOnScreen* s : {&atOnce, &later}) {
        s->list.setFont(&small);
        for (int round = 0; round < 6; ++round) {
            for (const QString& text : texts) {
                s->list.AddItem(text, -1, round == 1 ? solid(8, 30, Qt::red).toVariant() : QVariant(0));
                if (s == &atOnce) {
                    s->list.ItemHeight(s->list.NewIndex());
                    s->list.hWnd()->horizontalExtent();
                }
            }
        }
        // New texts and a new font change nothing about items already added.
        s->list.setList(0, QStringLiteral("漢字 came later"));
        s->list.setFont(&large);
        s->list.AddItem(QStringLiteral("Added in the large font"));
    }
    const QFontMetrics smallMetrics(small);
    EXPECT_EQ(later.list.ItemHeight(1), smallMetrics.height() + 6);
    EXPECT_EQ(later.list.ItemHeight(later.list.ListCount() - 1), QFontMetrics(large).height() + 6);
    for (int i = 0; i < atOnce.list.ListCount(); ++i)
        ASSERT_EQ(later.list.ItemHeight(i), atOnce.list.ItemHeight(i)) << i;
    EXPECT_EQ(later.list.hWnd()->horizontalExtent(), atOnce.list.hWnd()->horizontalExtent());
    EXPECT_EQ(later.list.hWnd()->horizontalExtent(),
              smallMetrics.horizontalAdvance(texts[1]) + 2 + 2 + 4 + 8 + FrameControl::VerticalScrollBarWidth())
        << "margins, gap and the picture of the second round";

    for (ListOnScreen* s : {&atOnce, &later}) {
        s->list.setTopIndex(s->list.ListCount() - 1);
        s->list.setListIndex(20);
    }
    EXPECT_EQ(later.list.TopIndex(), atOnce.list.TopIndex());
    EXPECT_EQ(grabItems(later.list), grabItems(atOnce.list));
}

TEST(ItemMeasuring, ScrollBarsShowOnceAShownListOutgrowsItsArea)
{
    ListOnScreen s;
    // The scroll area shows or hides its bars in a pass of the event loop of its own.
    const auto settle = [&s] {
        grabItems(s.list);
        QCoreApplication::processEvents();
    };
    settle();
    const QScrollBar* vertical = s.list.hWnd()->verticalScrollBar();
    const QScrollBar* horizontal = s.list.hWnd()->horizontalScrollBar();
    EXPECT_FALSE(vertical->isVisible());
    for (int i = 0; i < 30; ++i)
        s.list.AddItem(QStringLiteral("Item %1").arg(i));
    settle();
    EXPECT_TRUE(vertical->isVisible()) << "no resize needed";
    EXPECT_FALSE(horizontal->isVisible());
    s.list.AddItem(QString(80, QChar(u'W')));
    settle();
    EXPECT_TRUE(horizontal->isVisible());
    s.list.Clear();
    settle();
    EXPECT_FALSE(vertical->isVisible());
}

TEST(ItemMeasuring, HorizontalExtentOnlyWithoutWordWrap)
{
    const QString wide(120, QChar(u'W'));
    ListOnScreen s;
    s.list.AddItem(wide);
    grabItems(s.list);
    EXPECT_GT(s.list.hWnd()->horizontalScrollBar()->maximum(), 0);

    ListOnScreen wrapped;
    wrapped.list.setWordWrap(true);
    wrapped.list.AddItem(wide);
    grabItems(wrapped.list);
    EXPECT_EQ(wrapped.list.hWnd()->horizontalScrollBar()->maximum(), 0);
}

TEST(ItemMeasuring, HorizontalExtentIsTheWidestItem)
{
    ListOnScreen s;
    const QStringList items{QStringLiteral("Wide WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
                            QStringLiteral("Mixed Text With Äccents and 12345 digits ok"), QStringLiteral("short")};
    const QFontMetrics metrics(s.list.font());
    int widest = 0;
    for (const QString& text : items) {
        s.list.AddItem(text);
        widest = qMax(widest, metrics.horizontalAdvance(text));
    }
    const int margins = s.list.LeftMargin() + s.list.RightMargin() + s.list.Gap();
    EXPECT_EQ(s.list.hWnd()->horizontalExtent(), widest + margins + FrameControl::VerticalScrollBarWidth());
}

} // namespace
