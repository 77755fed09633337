#include "MediaFiles.h"

#include "support/TestFiles.h"

#include <QDataStream>
#include <QFile>
#include <cmath>

namespace pictavo::test {

QImage gradientPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    return image;
}

QImage checkerPicture()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(0, 1, qRgb(255, 255, 255));
    return image;
}

QString savePicture(const QImage& image, const QString& path)
{
    image.save(path, "PNG");
    return path;
}

QString writeWav(const QString& path)
{
    constexpr qint32 rate = 8000;
    constexpr qint32 samples = rate / 2;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const qint32 dataSize = samples * 2;
    out.writeRawData("RIFF", 4);
    out << qint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << qint32(16) << qint16(1) << qint16(1) << rate << qint32(rate * 2) << qint16(2) << qint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    kavra::test::writeBytes(path, bytes);
    return path;
}

QRect paintedRect(const QImage& image, QColor background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

QSet<QRgb> coloursIn(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours;
}

} // namespace pictavo::test
