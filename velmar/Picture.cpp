#include "velmar/Picture.h"

#include <QPainter>

namespace velmar {

Picture::Picture(const QImage& bitmap)
    : m_type(bitmap.isNull() ? Type::None : Type::Bitmap)
    , m_bitmap(bitmap.convertToFormat(QImage::Format_ARGB32))
{
}

Picture::Picture(const QPixmap& bitmap) : Picture(bitmap.toImage()) {}

Picture::Picture(const QIcon& icon, const QSize& size)
    : m_type(icon.isNull() ? Type::None : Type::Icon)
    , m_icon(icon)
    , m_iconSize(size)
{
}

QSize Picture::size() const
{
    switch (m_type) {
    case Type::Bitmap:
        return m_bitmap.size();
    case Type::Icon:
        return m_iconSize;
    case Type::None:
        break;
    }
    return QSize();
}

QImage Picture::Rendered(const QSize& size, const QColor& background, QIcon::Mode mode) const
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    if (m_type == Type::Icon)
        m_icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
    else if (m_type == Type::Bitmap)
        painter.drawImage(0, 0, m_bitmap);
    return image;
}

} // namespace velmar
