#include "CanvasSurface.h"

namespace tallix {

namespace {
constexpr qint32 CopyPen = 13;
constexpr qint32 Transparent = 1;
} // namespace

CanvasSurface::CanvasSurface()
    : image(1, 1, QImage::Format_RGB32)
{
    bind();
}

void CanvasSurface::bind()
{
    backColor = SystemColorValue(colorButtonFace);
    foreColor = SystemColorValue(colorButtonText);
    fillColor = SystemColorValue(colorButtonFace);
    drawWidth = 1;
    drawStyle = 0;
    drawMode = CopyPen;
    fillStyle = Transparent;
}

void CanvasSurface::setSize(const QSize& size)
{
    const QSize wanted = size.expandedTo(QSize(1, 1));
    if (image.size() != wanted)
        image = QImage(wanted, QImage::Format_RGB32);
}

void CanvasSurface::setBackColor(ColorValue color)
{
    backColor = color;
    image.fill(TranslateColor(color));
}

} // namespace tallix
