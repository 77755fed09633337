/*
 * Tests the selector buttons that the main window puts beside a game's advanced parameters, and
 * the frmValueSelector dialog they open, on the fixture's "Cave Diver" game. A range parameter
 * shows a slider in hundredths: the slider position is stored as the game's value and composed
 * into the command line as a decimal. A distinct set shows a list, and its row number is stored.
 * Return or a single click stores the choice, while Escape, a right click or reject leave the game
 * unchanged.
 */
#include "MainWindowFixture.h"

#include "launch/CommandComposer.h"
#include "windows/main/ParameterPane.h"
#include "windows/shared/frmValueSelector.h"
#include "WindowChild.h"
#include <velmar/CommandButtonEX.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

namespace kavra::test {
namespace {

constexpr int SpeedRow = 4;   // a floating-point range, 0.50 to 2.00
constexpr int PaletteRow = 5; // a distinct set of three

class ValueSelectorTest : public MainWindowFixture {
protected:
    // Runs `act` on the selector once the button's click has opened it.
    void clickSelectorButton(int buttonIndex, std::function<void(frmValueSelector*)> act)
    {
        // `opened` is read right after the click returns, so it is true only if the zero timer
        // fired during the click, while a visible selector was on screen.
        bool opened = false;
        QTimer::singleShot(0, [&] {
            frmValueSelector* selector = nullptr;
            // Every top-level widget is scanned, and the last visible selector found is the one
            // acted on.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* candidate = qobject_cast<frmValueSelector*>(widget); candidate && candidate->isVisible())
                    selector = candidate;
            }
            opened = selector != nullptr;
            if (selector)
                act(selector);
        });
        window->ParameterSelectionClick(buttonIndex);
        EXPECT_TRUE(opened) << "the value selector did not open";
    }

    // Each visible button's centre is mapped into the list viewport, and the row at that height is
    // read at x = 1. The result shows which row each button sits beside, or -1 where no row is at
    // that height. Hidden buttons are skipped.
    QList<int> rowsWithButtons() const
    {
        QList<int> rows;
        QListWidget* list = Child<QListWidget>(window, "lstEmulatorParameters");
        for (const velmar::CommandButtonEX* button :
             window->findChildren<velmar::CommandButtonEX*>(QStringLiteral("cmdParameterSelection"))) {
            if (button->isHidden())
                continue;
            const QPoint centre = button->mapTo(list->viewport(), button->rect().center());
            rows << list->indexAt(QPoint(1, centre.y())).row();
        }
        return rows;
    }

    const ParameterRecord& parameter(int index)
    {
        // Looks up the parameter record by its index in the game's emulator, so the increments
        // used below come from the catalogue rather than being repeated here.
        return catalogue().emulator(game(QStringLiteral("Cave Diver")).emulator()).Parameters[index];
    }
};

TEST_F(ValueSelectorTest, ButtonsSitBesideTheAdvancedParametersOnly)
{
    clickGame(QStringLiteral("Cave Diver"));
    EXPECT_EQ(rowsWithButtons(), QList<int>({SpeedRow, PaletteRow}));

    // Parameter view 2 is expected to hide the buttons, and view 0 to bring them back on the same
    // two rows.
    window->ChooseParameterView(2);
    EXPECT_TRUE(rowsWithButtons().isEmpty()) << "another view hides them";
    window->ChooseParameterView(0);
    EXPECT_EQ(rowsWithButtons(), QList<int>({SpeedRow, PaletteRow}));
}

TEST_F(ValueSelectorTest, ButtonsFollowTheirRowsWhenTheListScrolls)
{
    clickGame(QStringLiteral("Cave Diver"));
    // A short pane shows only a few rows; scrolling brings the advanced ones in.
    const std::array<int, 3> splitters = window->SplitterPositions();
    // The third splitter is set to 45 pixels below the list's top, so the list shows only a few
    // rows and has to scroll.
    window->SetSplitterPositions({splitters[0], splitters[1],
                                  Child<QListWidget>(window, "lstEmulatorParameters")
                                      ->mapTo(window->centralWidget(), QPoint(0, 0)).y() + 45});
    // The short wait lets the new splitter sizes lay out before the scroll bar range is read.
    QTest::qWait(20);
    QListWidget* list = Child<QListWidget>(window, "lstEmulatorParameters");
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the list should need scrolling";
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const QList<int> rows = rowsWithButtons();
    ASSERT_FALSE(rows.isEmpty());
    // At the bottom of the scroll range, any button still visible must sit beside an advanced row,
    // and the palette row must be the lowest.
    for (int row : rows)
        EXPECT_TRUE(row == SpeedRow || row == PaletteRow) << row;
    EXPECT_EQ(rows.last(), PaletteRow);
}

TEST_F(ValueSelectorTest, ARangeInHundredthsIsStoredAsThePositionAndComposedAsADecimal)
{
    // With this setting on, a choice also ticks the parameter, as checked below. The distinct-set
    // test leaves it off and expects no tick.
    context->settings.gbooSelectAfterAdvanced = true;
    clickGame(QStringLiteral("Cave Diver"));
    clickSelectorButton(SpeedRow, [](frmValueSelector* selector) {
        EXPECT_TRUE(selector->IsRange());
        // The range 0.50 to 2.00 in hundredths gives a slider from 50 to 200, so position 150
        // stands for 1.50.
        EXPECT_EQ(selector->sldValue()->minimum(), 50);
        EXPECT_EQ(selector->sldValue()->maximum(), 200);
        EXPECT_EQ(selector->sldValue()->value(), 100) << "starts at the default";
        selector->sldValue()->setValue(150);
        EXPECT_EQ(selector->ValueCaption(), QStringLiteral("-speed= 1.50"));
        QTest::keyClick(selector->sldValue(), Qt::Key_Return);
    });
    const GameRecord& caveDiver = game(QStringLiteral("Cave Diver"));
    // The game stores the slider position "150", while the composed command line holds the decimal
    // "1.50".
    EXPECT_EQ(caveDiver.ParameterValues.value(SpeedRow), QStringLiteral("150"));
    EXPECT_TRUE(caveDiver.ParameterOn.value(SpeedRow)) << "ticked after the choice";
    const EmulatorRecord& emulator = catalogue().emulator(caveDiver.emulator());
    EXPECT_TRUE(CommandComposer::BuildParameterString(emulator, caveDiver).contains(QStringLiteral("-speed=1.50 ")));

    // Opened again, it starts at the game's value.
    clickSelectorButton(SpeedRow, [](frmValueSelector* selector) {
        EXPECT_EQ(selector->sldValue()->value(), 150);
        // Rejecting only closes the selector here, after checking that it reopened at the stored
        // position.
        selector->reject();
    });
}

TEST_F(ValueSelectorTest, ARightClickOrEscapeClosesWithoutChangingTheGame)
{
    clickGame(QStringLiteral("Cave Diver"));
    // A copy of the whole record is taken, so the comparison at the end catches a change to any
    // field, not just the two values.
    const GameRecord before = game(QStringLiteral("Cave Diver"));
    clickSelectorButton(SpeedRow, [](frmValueSelector* selector) {
        selector->sldValue()->setValue(60);
        QTest::mouseClick(selector->sldValue(), Qt::RightButton);
    });
    clickSelectorButton(PaletteRow, [](frmValueSelector* selector) {
        selector->lstValues()->setCurrentRow(2);
        QTest::keyClick(selector->lstValues(), Qt::Key_Escape);
    });
    EXPECT_EQ(game(QStringLiteral("Cave Diver")), before);
}

TEST_F(ValueSelectorTest, ADistinctSetPreselectsTheGamesChoiceAndStoresTheRow)
{
    clickGame(QStringLiteral("Cave Diver"));
    // A stored "2" must preselect row 2 of the list; accepting row 1 then stores "1".
    game(QStringLiteral("Cave Diver")).ParameterValues[PaletteRow] = QStringLiteral("2");
    clickSelectorButton(PaletteRow, [](frmValueSelector* selector) {
        EXPECT_FALSE(selector->IsRange());
        ASSERT_EQ(selector->lstValues()->count(), 3);
        EXPECT_EQ(selector->lstValues()->currentRow(), 2);
        EXPECT_TRUE(selector->sldValue()->isHidden());
        selector->lstValues()->setCurrentRow(1);
        QTest::keyClick(selector->lstValues(), Qt::Key_Return);
    });
    const GameRecord& caveDiver = game(QStringLiteral("Cave Diver"));
    EXPECT_EQ(caveDiver.ParameterValues.value(PaletteRow), QStringLiteral("1"));
    EXPECT_FALSE(caveDiver.ParameterOn.value(PaletteRow)) << "not ticked unless the setting asks";
}

TEST_F(ValueSelectorTest, OneClickChoosesAnOptionAndTheSliderTakesTheKeys)
{
    clickGame(QStringLiteral("Cave Diver"));
    clickSelectorButton(PaletteRow, [](frmValueSelector* selector) {
        QListWidget* list = selector->lstValues();
        // A single left click at the centre of item 1 both chooses and closes, with no Return
        // needed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        EXPECT_FALSE(selector->isVisible());
    });
    EXPECT_EQ(game(QStringLiteral("Cave Diver")).ParameterValues.value(PaletteRow), QStringLiteral("1"));

    // The catalogue's increments are converted to slider steps in hundredths, with a minimum of 1.
    // For example, 0.05 and 0.25 give steps 5 and 25, and a step rounding to 0 becomes 1.
    const int small = qMax(1, int(std::lround(parameter(SpeedRow).sngSmallIncrement * 100)));
    const int large = qMax(1, int(std::lround(parameter(SpeedRow).sngLargeIncrement * 100)));
    clickSelectorButton(SpeedRow, [small, large](frmValueSelector* selector) {
        QWidget* keys = QApplication::focusWidget();
        ASSERT_EQ(keys, selector->sldValue());
        QSlider* slider = selector->sldValue();
        const struct {
            Qt::Key key;
            int value;
        } steps[] = {{Qt::Key_Right, 100 + small}, {Qt::Key_PageUp, qMin(200, 100 + small + large)},
                     {Qt::Key_Home, 50},           {Qt::Key_End, 200},
                     {Qt::Key_Left, 200 - small},  {Qt::Key_PageDown, qMax(50, 200 - small - large)}};
        for (const auto& step : steps) {
            QTest::keyClick(keys, step.key);
            EXPECT_EQ(slider->value(), step.value) << QKeySequence(step.key).toString().toStdString();
        }
        QTest::keyClick(keys, Qt::Key_Return);
    });
    // The last key step's value is what Return stores, written as a plain integer string.
    const int expected = qMax(50, 200 - small - large);
    EXPECT_EQ(game(QStringLiteral("Cave Diver")).ParameterValues.value(SpeedRow), QString::number(expected));
}

TEST(ValueSelectorWidth, MoreThanFiveMembersAddAScrollBarsWidth)
{
    // Every option has identical text apart from its number, so only the member count can change
    // the selector's width.
    const auto widthFor = [](int members) {
        ParameterRecord parameter;
        parameter.bytType = ptAdvancedSwitch;
        parameter.bytAdvancedKind = advancedkindDistinctSet;
        parameter.Options.clear();
        for (int i = 0; i < members; ++i)
            parameter.Options.append(ParameterOption{QString(), QStringLiteral("Same"), QString::number(i), 0, false});
        frmValueSelector selector(parameter, QString());
        return selector.width();
    };
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Up to five members fit without a scroll bar, so three and five give the same width, while
    // seven add exactly one scroll bar's extent.
    EXPECT_EQ(widthFor(7) - widthFor(5), scrollBar);
    EXPECT_EQ(widthFor(5), widthFor(3));
}

} // namespace
} // namespace kavra::test
