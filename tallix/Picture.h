#pragma once

#include "TallixGlobal.h"

#include <QIcon>
#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QVariant>
#include <optional>

namespace tallix {

// A picture object: a bitmap or an icon with the size it is drawn at.
class TALLIX_EXPORT Picture {
public:
    enum class Kind { None, Bitmap, Icon };

    Picture() = default;
    Picture(const QImage& bitmap);
    Picture(const QPixmap& bitmap);
    Picture(const QIcon& icon, QSize size = QSize(16, 16));

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::None; }
    QSize size() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    const QImage& bitmap() const { return m_bitmap; }
    const QIcon& icon() const { return m_icon; }

    // The picture as an image; an icon is drawn onto `background`.
    QImage toImage(const QColor& background) const;

    // The picture object held by a variant (Picture, QImage, QPixmap or QIcon);
    // nothing when the variant holds a plain value such as a key or index.
    static std::optional<Picture> fromVariant(const QVariant& value);
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    friend bool operator==(const Picture& a, const Picture& b)
    {
        return a.m_kind == b.m_kind && a.m_size == b.m_size && a.m_bitmap == b.m_bitmap
            && a.m_icon.cacheKey() == b.m_icon.cacheKey();
    }

private:
    Kind m_kind = Kind::None;
    QImage m_bitmap;
    QIcon m_icon;
    QSize m_size{0, 0};
};

} // namespace tallix

Q_DECLARE_METATYPE(tallix::Picture)
