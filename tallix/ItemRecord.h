#pragma once

#include "tallix/TallixGlobal.h"

#include <QFont>
#include <QRect>
#include <QVariant>
#include <memory>

namespace tallix {

// Everything about an item beyond its text, order and selection. An item gets one
// only once something differs from these defaults (other than an int of data): long
// lists of plain items pay nothing for it.
struct ItemRecord {
    QVariant Data;
    // A picture object, or a key or index into the image list; 0 when none.
    QVariant Picture = 0;
    bool HasColor = false;
    bool Checked = false;
    ColorValue Color = NoColor;
    qint32 Height = 0;
    ColorValue ForeColor = 0;
    QRect PictureRect;
    std::unique_ptr<QFont> Font;
};

} // namespace tallix
