#pragma once

#include "tallix/TallixGlobal.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace tallix {

// Picture painting routines shared by the canvas and the list's own item
// drawing. Each draws a width x height area taken from (srcX, srcY) of the
// source at (x, y) of the destination and carries on past a failing step.
class Painting {
public:
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int srcX = 0;
        int srcY = 0;
    };
    // The whole picture at (x, y).
    static Area WholeAt(const Picture& picture, int x, int y);

    // Bitmap: plain copy. Icon: drawn at the size given.
    static void PaintStandardPicture(QPainter& dest, const Area& area, const Picture& picture);
    // Every pixel of `maskColor` is left out.
    static void PaintTransparentPicture(QPainter& dest, const Area& area, const Picture& picture,
                                        const QColor& maskColor);
    // With a valid `behind`, every pixel of the area is painted, those of
    // `maskColor` in `behind`: nothing need be painted under the area first.
    static void PaintTransparentDC(QPainter& dest, const Area& area, const QImage& source,
                                   const QColor& maskColor, const QColor& behind = QColor());
    // Disabled style: the platform's disabled state, else embossed in the 3D
    // highlight and button shadow colours.
    static void PaintDisabledPicture(QPainter& dest, const Area& area, const Picture& picture,
                                     const QColor& maskColor);
    static void PaintDisabledPictureEx(QPainter& dest, const Area& area, const Picture& picture,
                                       const QColor& maskColor, const QColor& highlight,
                                       const QColor& shadow);
    static void PaintDisabledDC(QPainter& dest, const Area& area, const QImage& source,
                                const QColor& maskColor, const QColor& highlight, const QColor& shadow);
    // The picture merged with a 50 % checkerboard of `ditherColor`.
    static void PaintDitheredPicture(QPainter& dest, const Area& area, const Picture& picture,
                                     const QColor& ditherColor);

private:
    static QImage imageOf(const Picture& picture, const QColor& background);
    static QRect devicePixels(const QImage& source, const Area& area);
    static QImage sourceArea(const QImage& source, const Area& area);
    static QImage withoutMask(QImage source, const QColor& maskColor);
};

} // namespace tallix
