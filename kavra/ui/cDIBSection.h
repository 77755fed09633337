#pragma once

#include <QImage>
#include <QPainter>

namespace kavra {

// A 24-bit image buffer: pixels stored blue, green, red, rows padded to a
// multiple of four bytes.
class cDIBSection {
public:
    // Frees any previous buffer; false (and an empty buffer) on failure.
    bool Create(int width, int height);
    bool CreateFromPicture(const QImage& picture);
    // Copies width x height pixels from (srcLeft, srcTop) of the source to
    // (0, 0); a negative width or height means the buffer's own.
    bool LoadPictureBlt(const QImage& source, int srcLeft, int srcTop, int width = -1, int height = -1,
                        QPainter::CompositionMode rasterOp = QPainter::CompositionMode_Source);
    void ClearUp();

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    int BytesPerScanLine() const { return (Width() * 3 + 3) & ~3; }
    uchar* DIBSectionBitsPtr() { return m_image.isNull() ? nullptr : m_image.bits(); }
    const uchar* DIBSectionBitsPtr() const { return m_image.isNull() ? nullptr : m_image.constBits(); }
    // Row y from the top of the picture.
    const uchar* scanLine(int y) const { return m_image.constScanLine(y); }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace kavra
