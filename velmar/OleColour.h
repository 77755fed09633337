#pragma once

#include "velmar/VelmarExport.h"

#include <QColor>
#include <QPalette>
#include <QVariant>

namespace velmar {

// A 32-bit colour value as the controls store it: &H00BBGGRR for a plain colour, or a
// system colour code (top bit set, index in the low byte) that follows the palette.
class VELMAR_EXPORT OleColour
{
public:
    static constexpr quint32 SystemFlag = 0x80000000u;
    static constexpr quint32 Highlight = 0x8000000Du;
    static constexpr quint32 HighlightText = 0x8000000Eu;
    static constexpr quint32 ButtonFace = 0x8000000Fu;
    static constexpr quint32 ButtonShadow = 0x80000010u;
    static constexpr quint32 ButtonText = 0x80000012u;
    static constexpr quint32 ButtonHighlight = 0x80000014u;
    static constexpr quint32 DarkShadow3D = 0x80000015u;
    static constexpr quint32 Light3D = 0x80000016u;
    static constexpr quint32 WindowBackground = 0x80000005u;
    static constexpr quint32 WindowFrame = 0x80000006u;
    static constexpr quint32 White = 0x00FFFFFFu;
    static constexpr quint32 Black = 0u;

    static bool IsSystem(quint32 code) { return (code & SystemFlag) != 0; }

    // System codes are resolved through the palette; the application's when none is given.
    static QColor Resolve(quint32 code);
    static QColor Resolve(quint32 code, const QPalette& palette);
    static quint32 FromColor(const QColor& colour);

    // Accepts a stored number (either sign, as 32-bit values are often kept signed) or a QColor.
    static quint32 FromVariant(const QVariant& value, quint32 fallback);
    static QVariant ToVariant(quint32 code);
};

} // namespace velmar
