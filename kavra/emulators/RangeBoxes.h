#pragma once

#include "localisation/Message.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kavra {

struct ParameterRecord;

// The "Ranges" frame of the advanced parameter window: the texts of its number
// boxes and its value type, with the rules that keep them usable and the
// preview slider that follows them. The slider counts hundredths for floating
// point and units for integers.
class RangeBoxes {
public:
    QString minimum;
    QString maximum;
    QString smallIncrement;
    QString largeIncrement;
    QString defaultValue;
    quint8 valueKind = 1; // ValueKind: 1 integer, 2 floating point

    // The boxes of a parameter's range, numbers as the record holds them,
    // then FillDefaults.
    static RangeBoxes FromParameter(const ParameterRecord& parameter);

    bool IsFloatingPoint() const;

    // A box that holds no number gets "0" ("0.0" for floating point), an empty
    // maximum the minimum plus 1 (1 when the minimum is no number either), and
    // a large increment or maximum of 0 shows as 1.
    void FillDefaults();

    // Leaving the minimum: the message to show when it is not below the maximum.
    std::optional<Message> MinimumLeft() const;
    // Leaving the maximum: the message to show when it is not above the minimum.
    std::optional<Message> MaximumLeft() const;

    struct Slider {
        int minimum = 0;
        int maximum = 0;
        int value = 0;
        int smallStep = 0;
        int largeStep = 0;
    };
    // The preview slider for these boxes, `value` kept inside its limits.
    Slider SliderFor(int value) const;
    // A slider value after the value type changed from `from` to `to`.
    static int Rescaled(int sliderValue, quint8 from, quint8 to);
    // The preview box: the range text directly followed by the slider's value.
    QString PreviewText(const QString& rangeText, int sliderValue) const;
    // "Set Default": the slider's value into the default box.
    void SetDefaultFromSlider(int sliderValue);
    // The value the slider starts at: the default box's.
    int SliderValueOfDefault() const;

    // The five numbers, each read from its box, and the value type.
    void StoreInto(ParameterRecord& parameter) const;
};

} // namespace kavra
