/*
 * Checks the main window's geometry: every pane and button inside the client area at a small size,
 * extra width going to the games pane, and saved positions brought back onto a screen. It also
 * covers splitter positions surviving a save, auto-show of the emulator pane, hiding the parameter
 * pane, and the contrast of captions against their backgrounds. Places are compared in the central
 * widget's coordinates through InClient. A short wait after each resize or view change lets the
 * layout settle before anything is measured.
 */
#include "MainWindowFixture.h"
#include "support/WaitFor.h"

#include <tallix/InnerList.h>
#include <pictavo/MediaDisplayer.h>
#include <tallix/Tallix.h>
#include "windows/main/EmulatorsPane.h"
#include "windows/main/GamesPane.h"
#include "windows/main/MediaPane.h"
#include "windows/main/ParameterPane.h"
#include "windows/shared/CommandButtons.h"
#include "windows/shared/ReadableColours.h"
#include "windows/shared/SharingSplitter.h"
#include "WindowChild.h"
#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>
#include <velmar/TitleBar.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace kavra::test {
namespace {

using MainWindowLayoutTest = MainWindowFixture;

QRect InClient(const frmMain& window, const QWidget* widget)
{
    // Mapping the top-left corner to the central widget gives the place of a pane nested at any
    // depth in the same coordinates as the client rect.
    return QRect(widget->mapTo(window.centralWidget(), QPoint(0, 0)), widget->size());
}

TEST_F(MainWindowLayoutTest, At800By600EveryPaneIsInsideTheWindowAndExtraWidthGoesToTheGames)
{
    EXPECT_LE(window->minimumSizeHint().width(), 800);
    EXPECT_LE(window->minimumSizeHint().height(), 560);
    window->resize(800, 560);
    QTest::qWait(20);
    const QRect client = window->centralWidget()->rect();
    const QWidget* panes[] = {&window->Emulators(), &window->Games(), &window->Parameters(), &window->Media(),
                              Child<tallix::Tallix>(window, "lstEmulators"),
                              Child<tallix::Tallix>(window, "lstGames"),
                              Child<QListWidget>(window, "lstEmulatorParameters"),
                              Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")};
    for (const QWidget* pane : panes) {
        const QRect place = InClient(*window, pane);
        EXPECT_TRUE(client.contains(place)) << pane->objectName().toStdString();
        EXPECT_GE(place.width(), 100) << pane->objectName().toStdString();
        EXPECT_GE(place.height(), 60) << pane->objectName().toStdString();
    }
    const char* const names[] = {"cmdAdd",    "cmdRemove", "cmdEdit", "cmdEmulators", "cmdEmulatorReadMe",
                                 "cmdLaunch", "cmdExit"};
    const velmar::CommandButtonEX* buttons[7];
    for (int i = 0; i < 7; ++i)
        buttons[i] = Child<velmar::CommandButtonEX>(window, names[i]);
    // Each of the seven bottom buttons must lie in the client area, be within one pixel of the
    // first one's width, and start to the right of the one before.
    for (int i = 0; i < 7; ++i) {
        const QRect place = InClient(*window, buttons[i]);
        EXPECT_TRUE(client.contains(place)) << i;
        EXPECT_NEAR(place.width(), buttons[0]->width(), 1) << "seven equal slots";
        if (i > 0) {
            EXPECT_GT(place.left(), InClient(*window, buttons[i - 1]).right()) << i;
        }
    }

    // Widths are recorded before widening to 1280, so the 480 extra pixels can be traced: the
    // emulators get none, and the games get more than the right-hand splitter.
    const int emulators = window->Emulators().width();
    const int games = window->Games().width();
    const int right = Child<SharingSplitter>(window, "picVSplitter")->width();
    window->resize(1280, 560);
    QTest::qWait(20);
    const int gamesGrowth = window->Games().width() - games;
    EXPECT_EQ(window->Emulators().width(), emulators);
    EXPECT_GT(gamesGrowth, 0);
    EXPECT_GT(gamesGrowth, Child<SharingSplitter>(window, "picVSplitter")->width() - right);
}

TEST_F(MainWindowLayoutTest, ARestoredWindowIsKeptOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* position;
    } cases[] = {
        {"150|-900|9000|6000|"},     // title bar above the top edge
        {"150000|150|9000|6000|"},   // on a screen no longer there
        {"0|0|60000|45000|"},        // larger than the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // The window goes first, then the case's position is written and the context rebuilt, so
        // start reads that position as the program would.
        window.reset();
        context->settings.gstrMainFormPosition = QString::fromLatin1(c.position);
        ASSERT_TRUE(context->settings.WriteSettings(context->SettingsFile()));
        context.reset();
        start();
        QTest::qWait(20);
        // The whole frame, title bar included, must lie within the primary screen's available
        // area.
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->frameGeometry().x() << ","
                                                             << window->frameGeometry().y();
    }
}

TEST_F(MainWindowLayoutTest, SplitterPositionsPastSixteenBitsAreStoredWhole)
{
    // A 3000-pixel width leaves room for a middle pane of 2400.
    window->resize(3000, 600);
    QTest::qWait(20);
    window->SetSplitterPositions({300, 2400, 300});
    ASSERT_EQ(window->SplitterPositions()[1], 2400);
    // Answering Yes lets the window close, and the settings it saves are read back below.
    prompter.answer(msgbox::AnswerYes);
    ASSERT_TRUE(window->close());
    Settings saved;
    ASSERT_TRUE(saved.ReadSettings(context->SettingsFile()));
    // Stored times 15, 2400 gives 36000, above 32767, the largest signed 16-bit value, so only a
    // value stored whole reads back equal.
    EXPECT_EQ(saved.gsngSplitter2, 2400 * 15);
}

TEST_F(MainWindowLayoutTest, AutoShowBringsTheEmulatorsInAtTheLeftEdgeAndTheGamesListSendsThemAway)
{
    // Auto-show is turned on before the list is hidden, so the pane can come back when the mouse
    // nears the left edge.
    context->settings.gbooAutoShowEmulatorList = true;
    window->ToggleEmulatorList();
    ASSERT_FALSE(context->settings.gbooShowEmulatorList);
    ASSERT_TRUE(window->Emulators().isHidden());
    // With the emulators hidden, the games pane starts 8 pixels in, at the client margin.
    EXPECT_EQ(InClient(*window, &window->Games()).x(), 8) << "the games take the emulators' place";

    // A mouse 3 pixels from the left edge brings the emulators in, and a move into the games list
    // sends them away, each within a second.
    QTest::mouseMove(window->centralWidget(), QPoint(3, 200));
    KAVRA_WAIT_FOR(!window->Emulators().isHidden(), 1000);
    EXPECT_GT(InClient(*window, &window->Games()).x(), InClient(*window, &window->Emulators()).right());

    QTest::mouseMove(Child<tallix::Tallix>(window, "lstGames")->hWnd()->viewport(), QPoint(20, 20));
    KAVRA_WAIT_FOR(window->Emulators().isHidden(), 1000);
}

TEST_F(MainWindowLayoutTest, HidingTheParameterPaneGivesTheMediaItsPlace)
{
    clickGame(QStringLiteral("Cave Diver"));
    const int mediaTop = InClient(*window, Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")).y();
    window->ToggleParameterPane();
    EXPECT_FALSE(context->settings.gbooShowParameterList);
    EXPECT_TRUE(window->Parameters().isHidden());
    EXPECT_FALSE(Child<QListWidget>(window, "lstEmulatorParameters")->isVisible());
    // With the parameter pane hidden, the media viewer moves up to the 8-pixel top margin, above
    // where it stood before.
    EXPECT_EQ(InClient(*window, Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")).y(), 8);
    EXPECT_LT(InClient(*window, Child<pictavo::MediaDisplayer>(window, "mdvMediaViewer")).y(), mediaTop);
    for (const auto* button : window->findChildren<velmar::CommandButtonEX*>(QStringLiteral("cmdParameterSelection")))
        EXPECT_FALSE(button->isVisible());
}

TEST_F(MainWindowLayoutTest, CaptionsReadWellOnTheirBackgrounds)
{
    // Enabled and disabled captions of the buttons, the latter drawn in the shadow colour.
    const QColor face = CommandButtons::Face();
    EXPECT_GE(ReadableColours::ContrastRatio(face, Child<velmar::CommandButtonEX>(window, "cmdExit")->foreColor()),
              ReadableColours::TextMinimum);
    // The palette's Dark colour is checked against the button face with the same minimum as the
    // enabled caption.
    EXPECT_GE(ReadableColours::ContrastRatio(face, QGuiApplication::palette().color(QPalette::Dark)),
              ReadableColours::TextMinimum);
    // The Edit button's background must be the shared face colour the captions were measured
    // against.
    EXPECT_EQ(Child<velmar::CommandButtonEX>(window, "cmdEdit")->backColor().rgb(), face.rgb());

    // The game information header and "no game" label are white on the dark gradient.
    clickGame(QStringLiteral("Cave Diver"));
    auto* header = window->findChild<velmar::PowerLabel*>(QStringLiteral("pwlGameName"));
    ASSERT_NE(header, nullptr);
    window->ChooseParameterView(2);
    QTest::qWait(20);
    const QImage picture = header->grab().toImage();
    // Pixels near both ends and in the middle of the header's second row sample the gradient, and
    // each must read well against white.
    for (int x : {2, picture.width() / 2, picture.width() - 3})
        EXPECT_GE(ReadableColours::ContrastRatio(picture.pixelColor(x, 1), Qt::white), ReadableColours::TextMinimum)
            << x;

    // The names-only emulator view marks its selected row in a colour of its own.
    window->SetEmulatorListType(2);
    QTest::qWait(20);
    tallix::InnerList* inner = Child<tallix::Tallix>(window, "lstEmulators")->hWnd();
    const int row = rowOf(Child<tallix::Tallix>(window, "lstEmulators"), QStringLiteral("Demo Arcade"));
    const QRect rect = inner->entryRect(row);
    const QImage rows = inner->viewport()->grab().toImage();
    // The colour is sampled 4 pixels in from the row's right edge; the second sample, 8 pixels
    // below the row, must differ from the selection by at least 3:1.
    const QColor selected = rows.pixelColor(rect.right() - 4, rect.center().y());
    EXPECT_GE(ReadableColours::ContrastRatio(selected, Qt::white), ReadableColours::TextMinimum);
    EXPECT_GE(ReadableColours::ContrastRatio(selected, rows.pixelColor(rect.right() - 4, rect.bottom() + 8)), 3.0);

    // A selected game row keeps its texts readable.
    const tallix::Tallix* games = Child<tallix::Tallix>(window, "lstGames");
    // TranslateColor turns the list's stored highlight values into QColors before their contrast
    // is compared.
    const QColor highlight = tallix::TranslateColor(games->HighlightBackColor());
    const QColor highlightText = tallix::TranslateColor(games->HighlightForeColor());
    EXPECT_GE(ReadableColours::ContrastRatio(highlight, highlightText), ReadableColours::TextMinimum);
}

} // namespace
} // namespace kavra::test
