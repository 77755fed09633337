#include "velmar/OleColour.h"

#include <QGuiApplication>

#include <array>

namespace velmar {

namespace {

struct SystemRole
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index of the system colour table -> the palette entry that plays the same part.
constexpr std::array<SystemRole, 31> kSystemRoles = {{
    {QPalette::Active, QPalette::Button},          // 0 scroll bars
    {QPalette::Active, QPalette::Window},          // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive title bar
    {QPalette::Active, QPalette::Base},            // 4 menu bar
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::WindowText},      // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 active title bar text
    {QPalette::Active, QPalette::Window},          // 10 active border
    {QPalette::Inactive, QPalette::Window},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::Text},          // 19 inactive title bar text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
    {QPalette::Active, QPalette::Button},          // 25 unused
    {QPalette::Active, QPalette::Link},            // 26 hot track
    {QPalette::Active, QPalette::Highlight},       // 27 gradient active caption
    {QPalette::Inactive, QPalette::Highlight},     // 28 gradient inactive caption
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

} // namespace

QColor OleColour::Resolve(quint32 code)
{
    return Resolve(code, QGuiApplication::palette());
}

QColor OleColour::Resolve(quint32 code, const QPalette& palette)
{
    if (IsSystem(code)) {
        const quint32 index = code & 0xFFu;
        if (index >= kSystemRoles.size())
            return QColor(Qt::black);
        const SystemRole& entry = kSystemRoles[index];
        return QColor(palette.color(entry.group, entry.role).rgb());
    }
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

quint32 OleColour::FromColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

quint32 OleColour::FromVariant(const QVariant& value, quint32 fallback)
{
    if (!value.isValid())
        return fallback;
    if (value.metaType().id() == QMetaType::QColor)
        return FromColor(value.value<QColor>());
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    return ok ? quint32(number & 0xFFFFFFFFll) : fallback;
}

QVariant OleColour::ToVariant(quint32 code)
{
    return QVariant(qint64(code));
}

} // namespace velmar
