/*
 * Checks the shared window helpers one at a time. These cover the contrast arithmetic and
 * background adjustment, keeping a frame on the screens, captions that show an ampersand, the
 * focus frame that follows the focused widget or its pane, the style that draws focus frames
 * without a prior Tab press, the title bar's keyboard menu, and the spelling of the standard
 * colour list. The focus and menu tests need a shown, active window. The icon test swaps the
 * application's style, restores it afterwards, and relies on no image plugin having been loaded
 * earlier in the process.
 */
#include <tallix/Tallix.h>
#include <velmar/CaptionText.h>
#include <velmar/TitleBar.h>
#include "windows/shared/FocusFrameStyle.h"
#include "windows/shared/FocusMark.h"
#include "windows/shared/LiteralCaption.h"
#include "windows/shared/ReadableColours.h"
#include "windows/shared/ScreenPlacement.h"
#include "windows/shared/TitleBarMenu.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace kavra::test {
namespace {

TEST(ReadableColours, ContrastRatiosAndAdjustedBackgrounds)
{
    // The expected values follow the WCAG relative-luminance ratio: 21 for black on white, 1 for a
    // colour on itself.
    EXPECT_NEAR(ReadableColours::ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ReadableColours::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(ReadableColours::ContrastRatio(Qt::red, Qt::red), 1.0, 0.001);
    const struct {
        QColor background;
        QColor text;
        double minimum;
    } cases[] = {
        {QColor(160, 160, 160), QColor(160, 160, 160), 4.5}, // the disabled caption on its own face
        {QColor(48, 140, 198), Qt::white, 4.5},               // a light selection under white text
        {QColor(240, 240, 240), QColor(120, 120, 120), 4.5},
        {QColor(48, 140, 198), QColor(239, 239, 239), 3.0},
    };
    // BackgroundFor must reach the minimum in every case, including one where text and background
    // start out identical.
    for (const auto& c : cases) {
        const QColor adjusted = ReadableColours::BackgroundFor(c.background, c.text, c.minimum);
        EXPECT_GE(ReadableColours::ContrastRatio(adjusted, c.text), c.minimum) << c.background.name().toStdString();
    }
    // A pair that already reaches the default minimum comes back unchanged.
    EXPECT_EQ(ReadableColours::BackgroundFor(QColor(20, 20, 90), Qt::white), QColor(20, 20, 90)) << "fine already";
    // TextOn gives white on a dark background and black on a light one.
    EXPECT_EQ(ReadableColours::TextOn(QColor(20, 20, 90)), QColor(Qt::white));
    EXPECT_EQ(ReadableColours::TextOn(QColor(240, 240, 200)), QColor(Qt::black));
}

TEST(ScreenPlacement, AFrameIsMovedAndShrunkOntoAScreen)
{
    // Two screens side by side: 1280x1000 at the origin and 1024x768 starting at x=1280.
    const QList<QRect> screens{QRect(0, 0, 1280, 1000), QRect(1280, 0, 1024, 768)};
    const struct {
        QRect frame;
        QRect placed;
    } cases[] = {
        {QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},      // fine as it is
        {QRect(100, -40, 800, 600), QRect(100, 0, 800, 600)},      // title bar above the top
        {QRect(900, 700, 800, 600), QRect(480, 400, 800, 600)},    // mostly on the first screen
        {QRect(1500, 100, 800, 600), QRect(1500, 100, 800, 600)},  // on the second screen
        {QRect(2000, 500, 800, 600), QRect(1504, 168, 800, 600)},  // off the second's corner
        {QRect(9000, 9000, 800, 600), QRect(480, 400, 800, 600)},  // on no screen: the first
        {QRect(-50, 10, 2000, 1500), QRect(0, 0, 1280, 1000)},     // larger than any
    };
    // Take the frame at 900,700: it covers 380x300 of the first screen but only 420x68 of the
    // second. It moves onto the first, with its bottom-right at 1280,1000, giving 480,400. A frame
    // at 2000,500 touches only the second screen and ends at 2304-800=1504 and 768-600=168.
    for (const auto& c : cases)
        EXPECT_EQ(ScreenPlacement::KeepOnScreen(c.frame, screens), c.placed)
            << c.frame.x() << "," << c.frame.y() << " " << c.frame.width() << "x" << c.frame.height();
}

TEST(LiteralCaption, AnAmpersandIsShownNotTakenAsAnAccessKey)
{
    // "A && B" already holds a doubled ampersand. Every text must still come back unchanged with
    // no access key.
    for (const QString& text : {QStringLiteral("Paddle & Ball"), QStringLiteral("A && B"), QStringLiteral("Plain")}) {
        const QString caption = LiteralCaption(text);
        EXPECT_EQ(velmar::StripAccessMarks(caption), text);
        EXPECT_TRUE(velmar::GetAccessKey(caption).isEmpty()) << text.toStdString();
    }
}

TEST(FocusMark, FramesTheFocusedWidgetOrThePaneItSitsIn)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit(&window);
    auto* pane = new QWidget(&window);
    auto* inner = new QLineEdit(pane);
    (new QVBoxLayout(pane))->addWidget(inner);
    layout->addWidget(plain);
    layout->addWidget(pane);
    // Focus anywhere inside the marked pane frames the whole pane, not the inner line edit.
    FocusMark::MarkAsPane(pane);
    auto* mark = new FocusMark(&window);
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    // Focus only moves with setFocus once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    plain->setFocus();
    EXPECT_EQ(mark->marked(), plain);
    EXPECT_TRUE(mark->isVisible());
    // The mark and the focused widget are both children of the window, so their geometries compare
    // directly.
    EXPECT_EQ(mark->geometry(), plain->geometry());
    inner->setFocus();
    EXPECT_EQ(mark->marked(), pane);
    EXPECT_EQ(mark->geometry(), pane->geometry());
    // The frame is drawn in a colour that stands out from the window.
    const QImage picture = window.grab().toImage();
    // The pixel 10 px right of the pane's top-left lies on the frame's top edge.
    const QColor frame = picture.pixelColor(pane->geometry().topLeft() + QPoint(10, 0));
    EXPECT_GE(ReadableColours::ContrastRatio(frame, window.palette().color(QPalette::Window)),
              ReadableColours::ComponentMinimum);
    // Moving the pane moves the frame.
    window.resize(300, 300);
    // The short wait lets the layout move the pane and the mark follow it.
    QTest::qWait(10);
    EXPECT_EQ(mark->geometry(), pane->geometry());
}

// The focus frame shows before the Tab key was ever used in the window (a
// dialog opened from the keyboard), where the plain style leaves it out.
TEST(FocusFrameStyle, DrawsTheFocusFrameWithoutATabPressFirst)
{
    // Counts the pixels that are not fully transparent after the style draws a focus rectangle on
    // a clear 40x24 surface.
    const auto painted = [](QStyle* style) {
        QImage surface(40, 24, QImage::Format_ARGB32);
        surface.fill(Qt::transparent);
        QPushButton button;
        QStyleOptionFocusRect option;
        option.initFrom(&button);
        option.rect = surface.rect().adjusted(2, 2, -2, -2);
        option.state = QStyle::State_HasFocus | QStyle::State_Enabled;
        QPainter painter(&surface);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &button);
        painter.end();
        int count = 0;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x)
                count += qAlpha(surface.pixel(x, y)) > 0;
        }
        return count;
    };
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    FocusFrameStyle framed(QStyleFactory::create(QStringLiteral("Fusion")));
    // Plain Fusion draws nothing, while the wrapped style must draw more than 20 pixels.
    EXPECT_EQ(painted(plain.get()), 0) << "the plain style waits for a Tab press";
    EXPECT_GT(painted(&framed), 20);
}

// A main window's clear button and menu bar take the style's own pictures,
// the same as Qt's, without loading an image plugin.
TEST(FocusFrameStyle, AMainWindowsIconsComeWithoutTheImagePlugins)
{
    // Reads the process's memory map, so the check works only on Linux.
    const auto mapped = [](const char* library) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
    };
    // If an image plugin were loaded already, the later check would prove nothing.
    ASSERT_FALSE(mapped("imageformats/")) << "nothing read a picture before";
    // The application's style, as Kavra sets it; the one before comes back after.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&Tools"));
        auto* filter = new QLineEdit(&window);
        filter->setClearButtonEnabled(true);
        window.setCentralWidget(filter);
        window.show();
        QApplication::processEvents();
    }
    EXPECT_FALSE(mapped("imageformats/"));

    // Both images are converted to one format so that only their pixels are compared.
    for (const QStyle::StandardPixmap icon : {QStyle::SP_LineEditClearButton, QStyle::SP_ToolBarHorizontalExtensionButton}) {
        const QImage ours = QApplication::style()->standardIcon(icon).pixmap(16, 16).toImage();
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32),
                  plain->standardIcon(icon).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // The earlier style is recreated by name.
    QApplication::setStyle(QStyleFactory::create(before));
}

TEST(TitleBarMenu, TheKeyboardOpensItAndDisabledItemsCannotBeChosen)
{
    QWidget window;
    auto* bar = new velmar::TitleBar(&window);
    bar->setLinkCaptionToList(true);
    for (const char* text : {"One", "Two", "Three"})
        bar->AddItem(QString::fromLatin1(text));
    // Item 1, "Two", is disabled before the menu is opened.
    auto* menu = new TitleBarMenu(bar);
    menu->setItemEnabled(1, false);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());

    QList<bool> enabled;
    // Queued before the key press, this runs from the event loop the opened menu turns. It records
    // each item's state, chooses "Three" and closes the menu.
    QTimer::singleShot(0, [&] {
        QMenu* open = menu->openMenu();
        ASSERT_NE(open, nullptr);
        for (QAction* action : open->actions())
            enabled << action->isEnabled();
        open->actions().at(2)->trigger();
        open->close();
    });
    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_EQ(enabled, QList<bool>({true, false, true}));
    // Choosing item 2 sets the list index, and the linked caption follows it.
    EXPECT_EQ(bar->listIndex(), 2);
    EXPECT_EQ(bar->caption(), QStringLiteral("Three"));
}

TEST(ColourList, SpellsItsColoursAsUsersDo)
{
    tallix::Tallix list;
    list.AddStandardColorsList();
    QStringList names;
    for (int row = 0; row < list.ListCount(); ++row)
        names << list.List(row);
    // The list must hold the usual spelling, not the transposed one.
    EXPECT_TRUE(names.contains(QStringLiteral("Fuchsia")));
    EXPECT_FALSE(names.contains(QStringLiteral("Fucshia")));
}

} // namespace
} // namespace kavra::test
