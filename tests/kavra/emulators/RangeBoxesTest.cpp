// The range boxes of the advanced window: the numeric filter, the defaults,
// the minimum and maximum checks and the preview slider.
#include "catalogue/ParameterRecord.h"
#include "emulators/NumericTextFilter.h"
#include "emulators/RangeBoxes.h"
#include "support/ShownMessages.h"

#include <gtest/gtest.h>

using namespace kavra;

namespace {

// Each row gives the text after a keystroke, the caret after that keystroke, and whether a decimal
// point is allowed. The caret moves left once for every dropped character in front of it, so "1a2"
// with the caret at 2 becomes "12" with the caret at 1.
TEST(NumericTextFilter, OnlyDigitsAndOnePointStay)
{
    const struct {
        const char* text;
        int caret; // after the keystroke
        bool point;
        const char* filtered;
        int filteredCaret;
    } cases[] = {
        {"12a", 3, true, "12", 2},
        {"1a2", 2, false, "12", 1},
        {"12", 2, false, "12", 2},
        {"1.5", 2, true, "1.5", 2},
        {"1.5", 2, false, "15", 1},
        {"1.5.", 4, true, "1.5", 3},
        {".1.5", 1, true, "1.5", 0}, // the point typed before the one already there goes
        {"-3", 1, true, "3", 0},
        {"x1y2z", 5, true, "12", 2}, // pasted
        {"", 0, true, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // With the point allowed, only the first point survives. In "1.5." the trailing point goes
        // and the caret at 4 becomes 3; in ".1.5" the leading point stays and the caret at 1
        // becomes 0.
        const auto result = NumericTextFilter::Filter(QString::fromLatin1(c.text), c.caret, c.point);
        EXPECT_EQ(result.text, QString::fromLatin1(c.filtered));
        EXPECT_EQ(result.caret, c.filteredCaret);
        // changed must be true exactly when characters were dropped. So the empty row and the
        // unchanged "12" row both expect false.
        EXPECT_EQ(result.changed, qstrcmp(c.text, c.filtered) != 0);
    }
}

// Arguments go in the order minimum, maximum, small increment, large increment, default value,
// kind, the order of the aggregate fields compared below.
RangeBoxes Boxes(const char* minimum, const char* maximum, const char* small, const char* large, const char* value,
                 quint8 kind)
{
    return {QString::fromLatin1(minimum), QString::fromLatin1(maximum), QString::fromLatin1(small),
            QString::fromLatin1(large), QString::fromLatin1(value), kind};
}

TEST(RangeBoxes, BoxesWithoutANumberGetDefaults)
{
    // An empty maximum becomes the minimum plus one (4 gives 5, 0.5 gives 1.5), while a maximum of
    // 0 becomes 1. A zero large increment becomes 1, a small increment of "x" becomes 0, and an
    // empty floating-point minimum or default becomes "0.0".
    const struct {
        RangeBoxes before;
        RangeBoxes after;
    } cases[] = {
        {Boxes("", "", "", "", "", valuekindInteger), Boxes("0", "1", "0", "1", "0", valuekindInteger)},
        {Boxes("", "", "", "", "", valuekindFloatingPoint), Boxes("0.0", "1", "0.0", "1", "0.0", valuekindFloatingPoint)},
        {Boxes("4", "", "x", "0", "5", valuekindInteger), Boxes("4", "5", "0", "1", "5", valuekindInteger)},
        {Boxes("0.5", "", "0.1", "0.0", "1", valuekindFloatingPoint),
         Boxes("0.5", "1.5", "0.1", "1", "1", valuekindFloatingPoint)},
        {Boxes("2", "0", "1", "3", "2", valuekindInteger), Boxes("2", "1", "1", "3", "2", valuekindInteger)},
    };
    for (const auto& c : cases) {
        RangeBoxes boxes = c.before;
        // FillDefaults rewrites the copy in place; only the five boxes are compared, not the kind.
        boxes.FillDefaults();
        EXPECT_EQ(boxes.minimum, c.after.minimum);
        EXPECT_EQ(boxes.maximum, c.after.maximum);
        EXPECT_EQ(boxes.smallIncrement, c.after.smallIncrement);
        EXPECT_EQ(boxes.largeIncrement, c.after.largeIncrement);
        EXPECT_EQ(boxes.defaultValue, c.after.defaultValue);
    }
}

TEST(RangeBoxes, MinimumBelowMaximum)
{
    // Both boxes get a message once the minimum is not strictly below the maximum, equal values
    // included. The comparison is numeric, so "0.5" against "0.25" fails. An empty minimum gives
    // no message at all.
    const struct {
        const char* minimum;
        const char* maximum;
        std::optional<Message> minimumMessage;
        std::optional<Message> maximumMessage;
    } cases[] = {
        {"1", "2", {}, {}},
        {"2", "2", Message::MinimumNotBelowMaximum, Message::MaximumNotAboveMinimum},
        {"3", "2", Message::MinimumNotBelowMaximum, Message::MaximumNotAboveMinimum},
        {"0.5", "0.25", Message::MinimumNotBelowMaximum, Message::MaximumNotAboveMinimum},
        {"", "2", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimum);
        // Increments and default are fixed at 1 so that only the minimum and maximum vary between
        // rows.
        const RangeBoxes boxes = Boxes(c.minimum, c.maximum, "1", "1", "1", valuekindFloatingPoint);
        EXPECT_EQ(boxes.MinimumLeft(), c.minimumMessage);
        EXPECT_EQ(boxes.MaximumLeft(), c.maximumMessage);
    }
}

TEST(RangeBoxes, PreviewSliderCountsHundredthsForFloatingPoint)
{
    // For floating point, the slider counts hundredths. Here 0.5 to 2.0 with steps 0.1 and 0.5 and
    // default 1.25 become 50 to 200, steps 10 and 50, value 125.
    RangeBoxes boxes = Boxes("0.5", "2.0", "0.1", "0.5", "1.25", valuekindFloatingPoint);
    const RangeBoxes::Slider slider = boxes.SliderFor(boxes.SliderValueOfDefault());
    EXPECT_EQ(slider.minimum, 50);
    EXPECT_EQ(slider.maximum, 200);
    EXPECT_EQ(slider.smallStep, 10);
    EXPECT_EQ(slider.largeStep, 50);
    EXPECT_EQ(slider.value, 125);
    // A slider value past the maximum is clamped: 900 comes back as 200.
    EXPECT_EQ(boxes.SliderFor(900).value, 200);
    // The preview writes the slider value as hundredths with two decimals after the prefix, so 137
    // gives 1.37.
    EXPECT_EQ(boxes.PreviewText(QStringLiteral("-gamma "), 137), QStringLiteral("-gamma 1.37"));
    boxes.SetDefaultFromSlider(150);
    EXPECT_EQ(boxes.defaultValue, QStringLiteral("1.50"));

    // Rescaled moves a slider value between kinds. 150 hundredths (1.5) gives the integer 2, an
    // integer 3 gives 300 hundredths, and the same kind leaves the value as it is.
    EXPECT_EQ(RangeBoxes::Rescaled(150, valuekindFloatingPoint, valuekindInteger), 2);
    EXPECT_EQ(RangeBoxes::Rescaled(3, valuekindInteger, valuekindFloatingPoint), 300);
    EXPECT_EQ(RangeBoxes::Rescaled(3, valuekindInteger, valuekindInteger), 3);

    // An integer kind uses the box values on the slider unscaled.
    RangeBoxes integer = Boxes("1", "9", "1", "3", "4", valuekindInteger);
    const RangeBoxes::Slider units = integer.SliderFor(integer.SliderValueOfDefault());
    EXPECT_EQ(units.minimum, 1);
    EXPECT_EQ(units.maximum, 9);
    EXPECT_EQ(units.value, 4);
    EXPECT_EQ(integer.PreviewText(QStringLiteral("-lives "), 7), QStringLiteral("-lives 7"));
}

TEST(RangeBoxes, OpenOnAStoredRange)
{
    ParameterRecord parameter;
    parameter.strRangeParameter = QStringLiteral("-gamma ");
    parameter.bytValueKind = valuekindFloatingPoint;
    parameter.sngMinimum = 0.5f;
    parameter.sngMaximum = 2.0f;
    parameter.sngSmallIncrement = 0.1f;
    parameter.sngLargeIncrement = 0; // shows as 1
    parameter.sngDefault = 1.5f;
    // FromParameter writes stored floats as short text, so 2.0 shows as "2", and a zero large
    // increment shows as "1".
    const RangeBoxes boxes = RangeBoxes::FromParameter(parameter);
    EXPECT_TRUE(boxes.IsFloatingPoint());
    EXPECT_EQ(boxes.minimum, QStringLiteral("0.5"));
    EXPECT_EQ(boxes.maximum, QStringLiteral("2"));
    EXPECT_EQ(boxes.smallIncrement, QStringLiteral("0.1"));
    EXPECT_EQ(boxes.largeIncrement, QStringLiteral("1"));
    EXPECT_EQ(boxes.defaultValue, QStringLiteral("1.5"));
}

} // namespace
