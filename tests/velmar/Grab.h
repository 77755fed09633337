#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace velmar::test {

// The widget as it shows on screen, one image pixel per widget pixel.
inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Columns of one row that hold the colour, as a count.
inline int CountInRow(const QImage& image, int y, const QColor& colour)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return count;
}

} // namespace velmar::test
