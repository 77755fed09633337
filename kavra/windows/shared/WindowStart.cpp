#include "windows/shared/WindowStart.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kavra {

void WindowStart::CentreWindow(QWidget* form, bool onScreen)
{
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (onScreen || !owner) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            form->move(screen->availableGeometry().center() - form->rect().center());
        return;
    }
    const QPoint topLeft = owner->frameGeometry().center() - form->rect().center();
    form->move(qMax(0, topLeft.x()), qMax(0, topLeft.y()));
}

void WindowStart::SizeWithinScreen(QWidget* form, const QSize& preferred)
{
    QSize size = preferred;
    if (const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen()) {
        // Room for the window's frame and the desktop's panels.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        size = size.boundedTo(room);
    }
    form->resize(size.expandedTo(form->minimumSize()));
}

void WindowStart::ApplyInterfaceFont(QWidget* form, const QString& fontName)
{
    if (fontName.isEmpty() || !QFontDatabase::families().contains(fontName, Qt::CaseInsensitive))
        return;
    const auto apply = [&](QWidget* widget) {
        QFont font = widget->font();
        font.setFamily(fontName);
        font.setItalic(false);
        widget->setFont(font);
    };
    apply(form);
    for (QWidget* control : form->findChildren<QWidget*>())
        apply(control);
}

} // namespace kavra
