#include "Picture.h"

#include <QPainter>

namespace tallix {

Picture::Picture(const QImage& bitmap)
    : m_kind(bitmap.isNull() ? Kind::None : Kind::Bitmap)
    , m_bitmap(bitmap.convertToFormat(QImage::Format_RGB32))
    , m_size(bitmap.size())
{
}

Picture::Picture(const QPixmap& bitmap)
    : Picture(bitmap.toImage())
{
}

Picture::Picture(const QIcon& icon, QSize size)
    : m_kind(icon.isNull() ? Kind::None : Kind::Icon)
    , m_icon(icon)
    , m_size(icon.isNull() ? QSize(0, 0) : size)
{
}

QImage Picture::toImage(const QColor& background) const
{
    if (m_kind == Kind::Bitmap)
        return m_bitmap;
    QImage image(m_size.isEmpty() ? QSize(1, 1) : m_size, QImage::Format_RGB32);
    image.fill(background);
    if (m_kind == Kind::Icon) {
        QPainter p(&image);
        m_icon.paint(&p, QRect(QPoint(0, 0), m_size));
    }
    return image;
}

std::optional<Picture> Picture::fromVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QImage: return Picture(value.value<QImage>());
    case QMetaType::QPixmap: return Picture(value.value<QPixmap>());
    case QMetaType::QIcon: return Picture(value.value<QIcon>());
    default: break;
    }
    if (value.metaType() == QMetaType::fromType<Picture>())
        return value.value<Picture>();
    return std::nullopt;
}

} // namespace tallix
