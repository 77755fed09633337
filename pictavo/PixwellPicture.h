#pragma once

#include "PictavoExport.h"
#include "PictureArea.h"

#include <QImage>
#include <QPointer>
#include <QString>

namespace pictavo {

// A decoded picture that draws itself into one destination picture area,
// plain, stretched or smoothly stretched.
class PICTAVO_EXPORT PixwellPicture {
public:
    // True when the file was decoded.
    bool LoadImageFile(const QString& fileName);

    void setDestinationPictureBox(PictureArea* area) { m_destination = area; }
    PictureArea* DestinationPictureBox() const { return m_destination; }

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage& image() const { return m_image; }

    // Each returns false when there is nothing to draw into or with.
    bool DrawPicture(int x, int y);
    bool DrawStretched(int width, int height, int x, int y);
    bool DrawSmoothStretched(int width, int height, int x, int y);

private:
    bool draw(const QRect& target, bool smooth);

    QImage m_image;
    QPointer<PictureArea> m_destination;
};

} // namespace pictavo
