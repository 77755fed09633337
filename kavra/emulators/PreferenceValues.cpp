#include "emulators/PreferenceValues.h"

#include "catalogue/DataFormat.h"

#include <cmath>

namespace kavra {

QString PreferenceValues::ToggleIntervalText(float delayMilliseconds)
{
    return NumberText(double(delayMilliseconds) / 1000.0);
}

std::optional<float> PreferenceValues::ToggleDelayOf(const QString& seconds)
{
    const std::optional<double> value = ParseNumber(seconds.trimmed());
    if (!value || *value < 0)
        return std::nullopt;
    return FloatOf(std::round(*value * 1000.0));
}

QString PreferenceValues::MaximumWidthText(qint32 width)
{
    return QString::number(width);
}

qint32 PreferenceValues::MaximumWidthOf(const QString& text)
{
    return ParseInteger<qint32>(text.trimmed()).value_or(0);
}

} // namespace kavra
