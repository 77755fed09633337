#pragma once

#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>
#include <ostream>

namespace pictavo::test {

// A picture whose pixel (x, y) is rgb(x, y, 128), so any pixel read back
// tells which source pixel landed there.
QImage gradientPicture(int width, int height);
// Two black and two white pixels: plain scaling keeps only those two colours,
// smoothing adds greys.
QImage checkerPicture();
QString savePicture(const QImage& image, const QString& path);

// Half a second of a mono 16-bit PCM sine tone.
QString writeWav(const QString& path);

// Bounding box of the pixels that differ from `background`.
QRect paintedRect(const QImage& image, QColor background);
QSet<QRgb> coloursIn(const QImage& image, const QRect& area);

} // namespace pictavo::test

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << " " << r.width() << "x" << r.height() << ")";
}
