#pragma once

#include <QProxyStyle>

namespace kavra {

// The application's style, with the focus frame always drawn: styles such as
// Fusion draw it only after the Tab key was used in the window, so a dialog
// opened from the keyboard showed no button as the one Space or Enter acts on.
// The icons every main window shows at its start are read as the PNG files
// they are: Qt lets the image plugins guess their format, which loads every
// plugin (TIFF, WebP, MNG, with their libraries) before the first paint.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace kavra
