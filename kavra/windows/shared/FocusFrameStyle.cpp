#include "windows/shared/FocusFrameStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace kavra {

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element != PE_FrameFocusRect || !option || (option->state & State_KeyboardFocusChange)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
        QStyleOptionFocusRect shown(*focus);
        shown.state |= State_KeyboardFocusChange;
        QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        return;
    }
    QStyleOption shown(*option);
    shown.state |= State_KeyboardFocusChange;
    QProxyStyle::drawPrimitive(element, &shown, painter, widget);
}

} // namespace kavra
