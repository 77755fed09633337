#include "emulators/RangeBoxes.h"

#include "catalogue/DataFormat.h"
#include "catalogue/ParameterRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavra {

namespace {

std::optional<double> NumberIn(const QString& box)
{
    return ParseNumber(box.trimmed());
}

// A number as the slider counts it, kept within what a slider can hold.
int SliderUnits(double value, bool floating)
{
    const double units = std::round(floating ? value * 100.0 : value);
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    return int(std::clamp(units, -limit, limit));
}

QString SliderText(int value, bool floating)
{
    return floating ? QString::number(value / 100.0, 'f', 2) : QString::number(value);
}

} // namespace

RangeBoxes RangeBoxes::FromParameter(const ParameterRecord& parameter)
{
    RangeBoxes boxes;
    boxes.valueKind = parameter.bytValueKind == valuekindFloatingPoint ? valuekindFloatingPoint : valuekindInteger;
    if (!parameter.strRangeParameter.isEmpty()) {
        boxes.minimum = NumberText(parameter.sngMinimum);
        boxes.maximum = NumberText(parameter.sngMaximum);
        boxes.smallIncrement = NumberText(parameter.sngSmallIncrement);
        boxes.largeIncrement = NumberText(parameter.sngLargeIncrement);
        boxes.defaultValue = NumberText(parameter.sngDefault);
    }
    boxes.FillDefaults();
    return boxes;
}

bool RangeBoxes::IsFloatingPoint() const
{
    return valueKind == valuekindFloatingPoint;
}

void RangeBoxes::FillDefaults()
{
    const QString zero = IsFloatingPoint() ? QStringLiteral("0.0") : QStringLiteral("0");
    if (maximum.trimmed().isEmpty()) {
        const std::optional<double> low = NumberIn(minimum);
        maximum = NumberText(low ? *low + 1 : 1.0);
    }
    for (QString* box : {&minimum, &maximum, &smallIncrement, &largeIncrement, &defaultValue}) {
        if (!NumberIn(*box))
            *box = zero;
    }
    for (QString* box : {&largeIncrement, &maximum}) {
        if (NumberIn(*box) == 0.0)
            *box = QStringLiteral("1");
    }
}

std::optional<Message> RangeBoxes::MinimumLeft() const
{
    const auto low = NumberIn(minimum);
    const auto high = NumberIn(maximum);
    if (low && high && *low >= *high)
        return Message::MinimumNotBelowMaximum;
    return std::nullopt;
}

std::optional<Message> RangeBoxes::MaximumLeft() const
{
    const auto low = NumberIn(minimum);
    const auto high = NumberIn(maximum);
    if (low && high && *high <= *low)
        return Message::MaximumNotAboveMinimum;
    return std::nullopt;
}

RangeBoxes::Slider RangeBoxes::SliderFor(int value) const
{
    const bool floating = IsFloatingPoint();
    Slider slider;
    slider.minimum = SliderUnits(NumberIn(minimum).value_or(0), floating);
    slider.maximum = std::max(slider.minimum, SliderUnits(NumberIn(maximum).value_or(0), floating));
    slider.value = std::clamp(value, slider.minimum, slider.maximum);
    slider.smallStep = SliderUnits(NumberIn(smallIncrement).value_or(0), floating);
    slider.largeStep = SliderUnits(NumberIn(largeIncrement).value_or(0), floating);
    return slider;
}

int RangeBoxes::Rescaled(int sliderValue, quint8 from, quint8 to)
{
    const bool wasFloating = from == valuekindFloatingPoint;
    const bool isFloating = to == valuekindFloatingPoint;
    if (wasFloating == isFloating)
        return sliderValue;
    return isFloating ? SliderUnits(sliderValue, true) : int(std::lround(sliderValue / 100.0));
}

QString RangeBoxes::PreviewText(const QString& rangeText, int sliderValue) const
{
    return rangeText + SliderText(sliderValue, IsFloatingPoint());
}

void RangeBoxes::SetDefaultFromSlider(int sliderValue)
{
    defaultValue = SliderText(sliderValue, IsFloatingPoint());
}

int RangeBoxes::SliderValueOfDefault() const
{
    return SliderUnits(NumberIn(defaultValue).value_or(0), IsFloatingPoint());
}

void RangeBoxes::StoreInto(ParameterRecord& parameter) const
{
    parameter.bytValueKind = IsFloatingPoint() ? valuekindFloatingPoint : valuekindInteger;
    parameter.sngDefault = float(NumberIn(defaultValue).value_or(0));
    parameter.sngLargeIncrement = float(NumberIn(largeIncrement).value_or(0));
    parameter.sngMaximum = float(NumberIn(maximum).value_or(0));
    parameter.sngMinimum = float(NumberIn(minimum).value_or(0));
    parameter.sngSmallIncrement = float(NumberIn(smallIncrement).value_or(0));
}

} // namespace kavra
