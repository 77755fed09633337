/*
 * Paints the sample picture for one sizing option: a dark box of SizingPreview's size, a landscape
 * drawn over the area the option gives, then a grey frame. Picture works out the area and
 * DrawScene fills it with sky, sun and hills in proportion to its size, so a stretched area shows
 * its distortion.
 */
#include "windows/preferences/SizingPreview.h"

#include <QPainter>

#include <algorithm>

namespace kavra {

namespace {

// A landscape picture: sky, sun and hills, so distortion shows.
void DrawScene(QPainter& painter, const QRectF& area)
{
    painter.fillRect(area, QColor(120, 170, 230));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 210, 60));
    const double sun = std::min(area.width(), area.height()) * 0.22;
    painter.drawEllipse(QRectF(area.right() - 1.6 * sun, area.top() + 0.4 * sun, sun, sun));
    painter.setBrush(QColor(60, 140, 70));
    painter.drawEllipse(QRectF(area.left() - area.width() * 0.2, area.center().y(), area.width() * 0.9, area.height()));
    painter.setBrush(QColor(40, 110, 55));
    painter.drawEllipse(QRectF(area.center().x() - area.width() * 0.1, area.top() + area.height() * 0.62,
                               area.width() * 0.8, area.height()));
}

} // namespace

QPixmap SizingPreview::Picture(int option, qreal devicePixelRatio)
{
    // The pixmap has the ratio times Width×Height device pixels, while the painter works in the
    // 114×89 logical units; at a ratio of 2 the pixmap is 228×178.
    QPixmap picture(QSize(Width, Height) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(QColor(40, 40, 40));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, Width, Height);
    // The sample is wide and smaller than the box, so each mode looks different.
    const QSizeF original(64, 36);
    QRectF area;
    // Option 0 keeps the sample at 64×36, centred at 25, 26.5; options 1 and 3 stretch it over the
    // whole box.
    switch (option) {
    case 0:
        area = QRectF(QPointF(0, 0), original);
        break;
    case 1:
    case 3:
        area = box;
        break;
    default: {
        // Options 2 and 4, and any value outside 0 to 4, fit the sample: 64×36 scaled into 114×89
        // is held by the width, 114/64 = 1.78, giving 114×64.1, centred 12.4 from the top.
        const QSizeF fitted = original.scaled(box.size(), Qt::KeepAspectRatio);
        area = QRectF(QPointF(0, 0), fitted);
        break;
    }
    }
    area.moveCenter(box.center());
    DrawScene(painter, area);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    return picture;
}

} // namespace kavra
