#pragma once

#include <QString>
#include <optional>

namespace kavra {

// Settings the preferences window shows in another unit or form than the
// settings file keeps them.
class PreferenceValues {
public:
    // The toggle delay is kept in milliseconds and edited in seconds.
    static QString ToggleIntervalText(float delayMilliseconds);
    // Nothing when the box holds no number: the delay then stays as it is.
    static std::optional<float> ToggleDelayOf(const QString& seconds);

    // The maximum width of generated information files; an empty box is 0 (none).
    static QString MaximumWidthText(qint32 width);
    static qint32 MaximumWidthOf(const QString& text);
};

} // namespace kavra
