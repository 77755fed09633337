#include "tallix/Painting.h"

#include "tallix/TallixGlobal.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOption>

namespace tallix {

namespace {
QRgb rgbOf(const QColor& c)
{
    return c.rgb() | 0xFF000000u;
}

bool sameRgb(QRgb a, QRgb b)
{
    return (a & 0xFFFFFFu) == (b & 0xFFFFFFu);
}

// Shape of the non-background pixels of `image` painted in `color`.
QImage shapeIn(const QImage& image, QRgb background, const QColor& color)
{
    QImage shape(image.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    const QRgb ink = rgbOf(color);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(shape.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(in[x]) != 0 && !sameRgb(in[x], background))
                out[x] = ink;
    }
    return shape;
}

bool hasPixelOf(const QImage& image, QRgb colour)
{
    // Every owner-drawn row is read through: eight pixels at a time, which
    // the compiler compares at once, without a branch for each pixel.
    const int width = image.width();
    const int height = image.height();
    const QRgb rgb = colour & 0xFFFFFFu;
    const auto same = [rgb](QRgb pixel) { return ((pixel ^ rgb) & 0xFFFFFFu) == 0 ? 1u : 0u; };
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        unsigned found = 0;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            for (int k = 0; k < 8; ++k)
                found |= same(line[x + k]);
        }
        for (; x < width; ++x)
            found |= same(line[x]);
        if (found != 0)
            return true;
    }
    return false;
}
} // namespace

Painting::Area Painting::WholeAt(const Picture& picture, int x, int y)
{
    return {x, y, picture.width(), picture.height(), 0, 0};
}

QImage Painting::imageOf(const Picture& picture, const QColor& background)
{
    // A bitmap keeps its own transparency; an icon is drawn onto the background.
    return picture.kind() == Picture::Kind::Bitmap ? picture.bitmap() : picture.Rendered(background);
}

QRect Painting::devicePixels(const QImage& source, const Area& area)
{
    // Areas are logical pixels; an image of another device pixel ratio has more of its own.
    const qreal ratio = source.devicePixelRatio();
    return QRectF(area.srcX * ratio, area.srcY * ratio, area.width * ratio, area.height * ratio).toAlignedRect();
}

QImage Painting::sourceArea(const QImage& source, const Area& area)
{
    const QRect wanted = devicePixels(source, area);
    return wanted == source.rect() ? source : source.copy(wanted);
}

QImage Painting::withoutMask(QImage source, const QColor& maskColor)
{
    QImage out = std::move(source).convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = rgbOf(maskColor) & 0xFFFFFFu;
    const int width = out.width();
    const int height = out.height();
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((line[x] & 0xFFFFFFu) == mask)
                line[x] = 0;
    }
    return out;
}

void Painting::PaintStandardPicture(QPainter& dest, const Area& area, const Picture& picture)
{
    const QRect target(area.x, area.y, area.width, area.height);
    switch (picture.kind()) {
    case Picture::Kind::Bitmap:
        dest.drawImage(target, picture.bitmap(), devicePixels(picture.bitmap(), area));
        break;
    case Picture::Kind::Icon: picture.icon().paint(&dest, target); break;
    case Picture::Kind::None: break;
    }
}

void Painting::PaintTransparentPicture(QPainter& dest, const Area& area, const Picture& picture,
                                       const QColor& maskColor)
{
    if (picture.isNull())
        return;
    // An icon is first drawn onto the mask colour, so its own transparency and
    // the mask colour both let the destination show.
    PaintTransparentDC(dest, area, imageOf(picture, maskColor), maskColor);
}

void Painting::PaintTransparentDC(QPainter& dest, const Area& area, const QImage& source,
                                  const QColor& maskColor, const QColor& behind)
{
    if (source.isNull() || area.width <= 0 || area.height <= 0)
        return;
    QImage shown = sourceArea(source, area);
    // Most owner-drawn rows have no pixel of the mask colour: they are drawn
    // as they are, without a copy to take it out of.
    const bool opaque32 = shown.format() == QImage::Format_RGB32;
    if (opaque32 && !hasPixelOf(shown, rgbOf(maskColor))) {
        dest.drawImage(QPoint(area.x, area.y), shown);
        return;
    }
    if (behind.isValid())
        dest.fillRect(QRect(area.x, area.y, area.width, area.height), behind);
    dest.drawImage(QPoint(area.x, area.y), withoutMask(std::move(shown), maskColor));
}

void Painting::PaintDisabledPicture(QPainter& dest, const Area& area, const Picture& picture,
                                    const QColor& maskColor)
{
    if (picture.isNull())
        return;
    QPixmap disabled;
    if (picture.kind() == Picture::Kind::Icon) {
        disabled = picture.icon().pixmap(picture.size(), QIcon::Disabled);
    } else if (QStyle* style = QApplication::style()) {
        QImage onWhite(picture.size(), QImage::Format_ARGB32);
        onWhite.fill(Qt::white);
        {
            QPainter p(&onWhite);
            p.drawImage(0, 0, withoutMask(picture.bitmap(), maskColor));
        }
        QStyleOption option;
        option.palette = QApplication::palette();
        disabled = style->generatedIconPixmap(QIcon::Disabled,
                                              QPixmap::fromImage(withoutMask(onWhite, Qt::white)), &option);
    }
    if (disabled.isNull()) {
        PaintDisabledPictureEx(dest, area, picture, maskColor, TranslateColor(SystemColorValue(colorButtonHighlight)),
                               TranslateColor(SystemColorValue(colorButtonShadow)));
        return;
    }
    dest.drawPixmap(QRect(area.x, area.y, area.width, area.height), disabled,
                    QRect(area.srcX, area.srcY, area.width, area.height));
}

void Painting::PaintDisabledPictureEx(QPainter& dest, const Area& area, const Picture& picture,
                                      const QColor& maskColor, const QColor& highlight,
                                      const QColor& shadow)
{
    if (picture.isNull())
        return;
    PaintDisabledDC(dest, area, imageOf(picture, maskColor), maskColor, highlight, shadow);
}

void Painting::PaintDisabledDC(QPainter& dest, const Area& area, const QImage& source,
                               const QColor& maskColor, const QColor& highlight, const QColor& shadow)
{
    if (source.isNull() || area.width <= 0 || area.height <= 0)
        return;
    // White is the background of the shape; the mask colour counts as white.
    QImage onWhite(area.width, area.height, QImage::Format_ARGB32);
    onWhite.fill(Qt::white);
    {
        QPainter p(&onWhite);
        p.drawImage(0, 0, withoutMask(sourceArea(source, area), maskColor));
    }
    const QRgb white = qRgb(255, 255, 255);
    dest.drawImage(QPoint(area.x + 1, area.y + 1), shapeIn(onWhite, white, highlight));
    dest.drawImage(QPoint(area.x, area.y), shapeIn(onWhite, white, shadow));
}

void Painting::PaintDitheredPicture(QPainter& dest, const Area& area, const Picture& picture,
                                    const QColor& ditherColor)
{
    if (picture.isNull() || area.width <= 0 || area.height <= 0)
        return;
    QImage image(area.width, area.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        PaintStandardPicture(p, {0, 0, area.width, area.height, area.srcX, area.srcY}, picture);
    }
    const QRgb dither = rgbOf(ditherColor);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Checkerboard aligned to the destination, so neighbouring pictures match.
        for (int x = (area.x + area.y + y) & 1; x < image.width(); x += 2)
            if (qAlpha(line[x]) != 0)
                line[x] = dither;
    }
    dest.drawImage(QPoint(area.x, area.y), image);
}

} // namespace tallix
