#include "TestVideo.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSaveFile>
#include <QtEndian>

namespace kavra::test {

namespace {

void Put32(QByteArray& bytes, quint32 value)
{
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

void Put16(QByteArray& bytes, quint16 value)
{
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

QByteArray Chunk(const char* id, const QByteArray& data)
{
    QByteArray bytes(id, 4);
    Put32(bytes, quint32(data.size()));
    bytes += data;
    if (data.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray List(const char* type, const QByteArray& data)
{
    return Chunk("LIST", QByteArray(type, 4) + data);
}

} // namespace

bool WriteTestVideo(const QString& path, int frames, QSize size, int fps)
{
    QList<QByteArray> pictures;
    quint32 largest = 0;
    for (int i = 0; i < frames; ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 360 / frames) % 360, 220, 220));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "JPG"))
            return false;
        largest = std::max(largest, quint32(jpeg.size()));
        pictures.append(jpeg);
    }
    const quint32 width = quint32(size.width());
    const quint32 height = quint32(size.height());

    QByteArray main; // avih
    for (quint32 value : {quint32(1000000 / fps), largest * fps, 0u, 0x10u /* has an index */, quint32(frames), 0u, 1u,
                          largest, width, height, 0u, 0u, 0u, 0u})
        Put32(main, value);
    QByteArray stream("vidsMJPG", 8); // strh
    Put32(stream, 0);
    Put16(stream, 0);
    Put16(stream, 0);
    for (quint32 value : {0u, 1u, quint32(fps), 0u, quint32(frames), largest, 0xffffffffu, 0u})
        Put32(stream, value);
    for (quint16 value : {quint16(0), quint16(0), quint16(width), quint16(height)})
        Put16(stream, value);
    QByteArray format; // strf: a BITMAPINFOHEADER
    Put32(format, 40);
    Put32(format, width);
    Put32(format, height);
    Put16(format, 1);
    Put16(format, 24);
    format += QByteArray("MJPG", 4);
    for (quint32 value : {width * height * 3, 0u, 0u, 0u, 0u})
        Put32(format, value);
    const QByteArray header =
        List("hdrl", Chunk("avih", main) + List("strl", Chunk("strh", stream) + Chunk("strf", format)));

    QByteArray movie;
    QByteArray index;
    for (const QByteArray& picture : pictures) {
        index += QByteArray("00dc", 4);
        Put32(index, 0x10); // a key frame
        Put32(index, quint32(4 + movie.size())); // from the list's type
        Put32(index, quint32(picture.size()));
        movie += Chunk("00dc", picture);
    }
    const QByteArray body = QByteArray("AVI ", 4) + header + List("movi", movie) + Chunk("idx1", index);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Chunk("RIFF", body));
    return file.commit();
}

} // namespace kavra::test
