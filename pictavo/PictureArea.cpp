#include "PictureArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictavo {

PictureArea::PictureArea(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ButtonText));
    setPalette(pal);
}

QImage& PictureArea::surface()
{
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_surface.size() != wanted) {
        // Grow or shrink keeping what is already drawn, like a persistent canvas.
        QImage next(wanted, QImage::Format_RGB32);
        next.fill(palette().color(QPalette::Window));
        if (!m_surface.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, m_surface);
        }
        m_surface = next;
    }
    return m_surface;
}

void PictureArea::clearSurface()
{
    surface().fill(palette().color(QPalette::Window));
    update();
}

void PictureArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface());
}

void PictureArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT mouseReleased(event->button());
}

} // namespace pictavo
