#include "ColorValue.h"

#include <QGuiApplication>
#include <QPalette>

namespace tallix {

namespace {
struct PaletteRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

PaletteRole roleOf(int index)
{
    using P = QPalette;
    switch (index) {
    case colorScrollBar: return {P::Active, P::Button};
    case colorDesktop: return {P::Active, P::Dark};
    case colorActiveCaption: return {P::Active, P::Highlight};
    case colorInactiveCaption: return {P::Inactive, P::Mid};
    case colorMenu: return {P::Active, P::Window};
    case colorWindow: return {P::Active, P::Base};
    case colorWindowFrame: return {P::Active, P::Shadow};
    case colorMenuText: return {P::Active, P::WindowText};
    case colorWindowText: return {P::Active, P::Text};
    case colorCaptionText: return {P::Active, P::HighlightedText};
    case colorActiveBorder: return {P::Active, P::Button};
    case colorInactiveBorder: return {P::Inactive, P::Button};
    case colorAppWorkspace: return {P::Active, P::Mid};
    case colorHighlight: return {P::Active, P::Highlight};
    case colorHighlightText: return {P::Active, P::HighlightedText};
    case colorButtonFace: return {P::Active, P::Button};
    case colorButtonShadow: return {P::Active, P::Dark};
    case colorGrayText: return {P::Disabled, P::Text};
    case colorButtonText: return {P::Active, P::ButtonText};
    case colorInactiveCaptionText: return {P::Disabled, P::WindowText};
    case colorButtonHighlight: return {P::Active, P::Light};
    case color3DDarkShadow: return {P::Active, P::Shadow};
    case color3DLight: return {P::Active, P::Midlight};
    case colorInfoText: return {P::Active, P::ToolTipText};
    case colorInfoBackground: return {P::Active, P::ToolTipBase};
    case colorHotLight: return {P::Active, P::Link};
    default: return {P::Active, P::Highlight};
    }
}
} // namespace

bool IsSystemColor(ColorValue value)
{
    return value != NoColor && (value & SystemColorFlag) != 0;
}

QColor SystemColor(int index)
{
    const PaletteRole r = roleOf(index);
    return QGuiApplication::palette().color(r.group, r.role);
}

QColor TranslateColor(ColorValue value)
{
    if (value == NoColor)
        return {};
    if (IsSystemColor(value))
        return SystemColor(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColorValue ColorValueOf(const QColor& color)
{
    return RgbValue(color.red(), color.green(), color.blue());
}

} // namespace tallix
