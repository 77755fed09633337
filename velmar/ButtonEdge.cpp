#include "velmar/ButtonEdge.h"

#include "velmar/OleColour.h"

#include <QPainter>

namespace velmar {

namespace {

struct EdgeColours
{
    quint32 topLeft;
    quint32 bottomRight;
};

void DrawRing(QPainter& painter, const QRect& rect, const EdgeColours& colours)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor topLeft = OleColour::Resolve(colours.topLeft);
    const QColor bottomRight = OleColour::Resolve(colours.bottomRight);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

} // namespace

void DrawEdge(QPainter& painter, const QRect& rect, int flags)
{
    QRect ring = rect;
    if (flags & (EdgeRaisedOuter | EdgeSunkenOuter)) {
        if (flags & EdgeRaisedOuter)
            DrawRing(painter, ring, {OleColour::Light3D, OleColour::DarkShadow3D});
        else
            DrawRing(painter, ring, {OleColour::ButtonShadow, OleColour::ButtonHighlight});
        ring.adjust(1, 1, -1, -1);
    }
    if (flags & EdgeRaisedInner)
        DrawRing(painter, ring, {OleColour::ButtonHighlight, OleColour::ButtonShadow});
    else if (flags & EdgeSunkenInner)
        DrawRing(painter, ring, {OleColour::DarkShadow3D, OleColour::Light3D});
}

} // namespace velmar
