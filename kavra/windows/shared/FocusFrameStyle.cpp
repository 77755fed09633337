#include "windows/shared/FocusFrameStyle.h"

#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace kavra {

namespace {

// Qt's own picture of the icon in its sizes, each read as PNG; null when
// one is missing.
QIcon QtPngIcon(const QString& name, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(name).arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (picture.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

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

QIcon FocusFrameStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                    const QWidget* widget) const
{
    // A theme's own icons still win, as they do in Qt's styles.
    QIcon icon;
    const bool rtl = (option ? option->direction : widget ? widget->layoutDirection() : Qt::LeftToRight)
                     == Qt::RightToLeft;
    if (standardIcon == SP_LineEditClearButton && !QIcon::hasThemeIcon(QStringLiteral("edit-clear"))
        && !QIcon::hasThemeIcon(QStringLiteral("edit-clear-locationbar-rtl"))
        && !QIcon::hasThemeIcon(QStringLiteral("edit-clear-locationbar-ltr")))
        icon = QtPngIcon(QStringLiteral("cleartext"), {16});
    else if (standardIcon == SP_ToolBarHorizontalExtensionButton
             && !QIcon::hasThemeIcon(QStringLiteral("toolbar-ext-h")))
        icon = QtPngIcon(rtl ? QStringLiteral("toolbar-ext-h-rtl") : QStringLiteral("toolbar-ext-h"), {8, 16, 32});
    return icon.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : icon;
}

} // namespace kavra
