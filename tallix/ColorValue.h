#pragma once

#include "TallixGlobal.h"

#include <QColor>

namespace tallix {

// A 32-bit colour value: &H00BBGGRR, or a system colour index with the top bit
// set (&H80000005 window background). -1 means "no colour".
using ColorValue = qint64;

inline constexpr ColorValue NoColor = -1;
inline constexpr ColorValue SystemColorFlag = 0x80000000LL;

inline constexpr ColorValue SystemColorValue(int index) { return SystemColorFlag | index; }
inline constexpr ColorValue RgbValue(int r, int g, int b) { return ColorValue(r) | (ColorValue(g) << 8) | (ColorValue(b) << 16); }

// System colour indexes the control uses by name.
enum SystemColorIndex : int {
    colorScrollBar = 0,
    colorDesktop = 1,
    colorActiveCaption = 2,
    colorInactiveCaption = 3,
    colorMenu = 4,
    colorWindow = 5,
    colorWindowFrame = 6,
    colorMenuText = 7,
    colorWindowText = 8,
    colorCaptionText = 9,
    colorActiveBorder = 10,
    colorInactiveBorder = 11,
    colorAppWorkspace = 12,
    colorHighlight = 13,
    colorHighlightText = 14,
    colorButtonFace = 15,
    colorButtonShadow = 16,
    colorGrayText = 17,
    colorButtonText = 18,
    colorInactiveCaptionText = 19,
    colorButtonHighlight = 20,
    color3DDarkShadow = 21,
    color3DLight = 22,
    colorInfoText = 23,
    colorInfoBackground = 24,
    colorHotLight = 26
};

TALLIX_EXPORT bool IsSystemColor(ColorValue value);
// The real colour of a value, system colours taken from the application palette.
// An invalid QColor for -1.
TALLIX_EXPORT QColor TranslateColor(ColorValue value);
TALLIX_EXPORT QColor SystemColor(int index);
// &H00BBGGRR of a real colour.
TALLIX_EXPORT ColorValue ColorValueOf(const QColor& color);

} // namespace tallix
