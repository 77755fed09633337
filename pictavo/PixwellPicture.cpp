#include "PixwellPicture.h"

#include <QImageReader>
#include <QPainter>

namespace pictavo {

bool PixwellPicture::LoadImageFile(const QString& fileName)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

bool PixwellPicture::DrawPicture(int x, int y)
{
    return draw(QRect(x, y, m_image.width(), m_image.height()), false);
}

bool PixwellPicture::DrawStretched(int width, int height, int x, int y)
{
    return draw(QRect(x, y, width, height), false);
}

bool PixwellPicture::DrawSmoothStretched(int width, int height, int x, int y)
{
    return draw(QRect(x, y, width, height), true);
}

bool PixwellPicture::draw(const QRect& target, bool smooth)
{
    if (!m_destination || m_image.isNull())
        return false;
    if (target.width() > 0 && target.height() > 0) {
        QPainter p(&m_destination->surface());
        if (smooth && target.size() != m_image.size()) {
            p.drawImage(target.topLeft(),
                        m_image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else {
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(target, m_image);
        }
    }
    m_destination->update();
    return true;
}

} // namespace pictavo
