#pragma once

#include "tallix/TallixGlobal.h"
#include "tallix/TextDrawing.h"

#include <QFont>
#include <QImage>

namespace tallix {

// The hidden drawing surface the list reuses for every owner-drawn item. Its drawing
// stays until the list copies it into the item. The image is in device pixels at the
// list's device pixel ratio; everything else about the surface is in logical pixels.
class TALLIX_EXPORT CanvasSurface {
public:
    CanvasSurface();

    // Back to the state a canvas starts from.
    void bind();
    void setSize(const QSize& size, qreal devicePixelRatio = 1);
    QSize size() const { return m_size; }
    // Setting the background clears the surface.
    void setBackColor(ColorValue color);

    QImage image;
    QFont font;
    ColorValue foreColor = 0;
    ColorValue backColor = 0;
    ColorValue fillColor = 0;
    qint32 drawWidth = 1;
    qint32 drawStyle = 0;
    qint32 drawMode = 13;
    qint32 fillStyle = 1;
    // Spares laying out texts to find whether they need an ellipsis.
    TextFitting textFitting;

private:
    QSize m_size{1, 1};
};

} // namespace tallix
