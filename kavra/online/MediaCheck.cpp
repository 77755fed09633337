#include "online/MediaCheck.h"

#include <algorithm>

namespace kavra {

namespace {

bool StartsWith(const QByteArray& bytes, QByteArrayView magic, qsizetype at = 0)
{
    return bytes.size() >= at + magic.size() && QByteArrayView(bytes).sliced(at, magic.size()) == magic;
}

// A picture of a format the media viewer shows, by its signature; a PNG or
// JPEG must also end as the format ends, so a file cut short is refused.
QString PictureExtension(const QByteArray& bytes, QString& problem)
{
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        // The last chunk is IEND with its CRC: twelve bytes from the end.
        if (bytes.size() < 8 + 12 || QByteArrayView(bytes).last(12).sliced(4, 4) != "IEND") {
            problem = QStringLiteral("the PNG picture is cut short");
            return {};
        }
        return QStringLiteral("png");
    }
    if (StartsWith(bytes, "\xff\xd8\xff")) {
        // An end-of-image marker near the end (some files pad after it).
        if (!QByteArrayView(bytes).last(std::min<qsizetype>(bytes.size(), 64)).contains("\xff\xd9")) {
            problem = QStringLiteral("the JPEG picture is cut short");
            return {};
        }
        return QStringLiteral("jpg");
    }
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a"))
        return QStringLiteral("gif");
    if (StartsWith(bytes, "BM") && bytes.size() > 54)
        return QStringLiteral("bmp");
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WEBP", 8)) {
        problem = QStringLiteral("a WebP picture, which Kavra does not show");
        return {};
    }
    problem = QStringLiteral("not a picture");
    return {};
}

QString VideoExtension(const QByteArray& bytes, QString& problem)
{
    if (StartsWith(bytes, "ftyp", 4))
        return QStringLiteral("mp4");
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "AVI ", 8))
        return QStringLiteral("avi");
    // Signatures with NULs in them, so with their lengths.
    static constexpr char packStart[] = {0, 0, 1, char(0xba)};
    static constexpr char sequenceStart[] = {0, 0, 1, char(0xb3)};
    if (StartsWith(bytes, QByteArrayView(packStart, 4)) || StartsWith(bytes, QByteArrayView(sequenceStart, 4)))
        return QStringLiteral("mpg");
    if (StartsWith(bytes, "\x30\x26\xb2\x75\x8e\x66\xcf\x11"))
        return QStringLiteral("wmv");
    problem = QStringLiteral("not a video");
    return {};
}

} // namespace

MediaCheck CheckMedia(MediaKind kind, const QByteArray& bytes)
{
    MediaCheck check;
    if (bytes.isEmpty()) {
        check.problem = QStringLiteral("an empty file");
        return check;
    }
    switch (kind) {
    case MediaKind::Video:
        check.extension = VideoExtension(bytes, check.problem);
        break;
    case MediaKind::Manual:
        if (StartsWith(bytes, "%PDF-"))
            check.extension = QStringLiteral("pdf");
        else
            check.problem = QStringLiteral("not a PDF manual");
        break;
    default:
        check.extension = PictureExtension(bytes, check.problem);
        break;
    }
    return check;
}

} // namespace kavra
