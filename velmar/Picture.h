#pragma once

#include "velmar/VelmarExport.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace velmar {

// A picture as the painting routines take it: nothing, a bitmap or an icon.
class VELMAR_EXPORT Picture
{
public:
    enum class Type { None, Bitmap, Icon };

    Picture() = default;
    Picture(const QImage& bitmap);
    Picture(const QPixmap& bitmap);
    Picture(const QIcon& icon, const QSize& size);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::None; }
    QSize size() const;
    const QImage& bitmap() const { return m_bitmap; }
    const QIcon& icon() const { return m_icon; }
    // The icon (or bitmap) drawn onto an image filled with a background colour.
    QImage Rendered(const QSize& size, const QColor& background, QIcon::Mode mode = QIcon::Normal) const;

private:
    Type m_type = Type::None;
    QImage m_bitmap;
    QIcon m_icon;
    QSize m_iconSize;
};

} // namespace velmar
