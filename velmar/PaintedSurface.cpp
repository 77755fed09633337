#include "velmar/PaintedSurface.h"

#include "velmar/OleColour.h"
#include "velmar/Rounding.h"

#include <QPainter>

namespace velmar {

PaintedSurface::PaintedSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PaintedSurface::SurfaceImage()
{
    FitImage();
    return m_image;
}

QRect PaintedSurface::SurfaceRect() const
{
    return contentsRect();
}

void PaintedSurface::SetWindowBorder(bool on)
{
    if (on == m_windowBorder)
        return;
    m_windowBorder = on;
    const int margin = on ? 1 : 0;
    setContentsMargins(margin, margin, margin, margin);
    FitImage();
    update();
}

void PaintedSurface::FitImage()
{
    const QSize size = SurfaceRect().size().expandedTo(QSize(1, 1));
    if (m_image.size() == size)
        return;
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfEven(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(RoundHalfEven(logicalDpiY() / 0.0254));
    image.fill(palette().color(QPalette::Button));
    if (!m_image.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, m_image);
    }
    m_image = image;
}

void PaintedSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.drawImage(SurfaceRect().topLeft(), SurfaceImage());
    if (m_windowBorder) {
        painter.setClipping(false);
        painter.setPen(OleColour::Resolve(OleColour::WindowFrame, palette()));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PaintedSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitImage();
    Redraw();
    update();
}

} // namespace velmar
