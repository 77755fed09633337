#pragma once

#include <QProxyStyle>

namespace kavra {

// The application's style, with the focus frame always drawn: styles such as
// Fusion draw it only after the Tab key was used in the window, so a dialog
// opened from the keyboard showed no button as the one Space or Enter acts on.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace kavra
