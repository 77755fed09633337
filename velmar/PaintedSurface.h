#pragma once

#include "velmar/VelmarExport.h"

#include <QImage>
#include <QWidget>

namespace velmar {

// A widget that draws into a persistent image of its surface; painting only shows the
// image, so a control decides itself when its picture changes.
class VELMAR_EXPORT PaintedSurface : public QWidget
{
    Q_OBJECT

public:
    explicit PaintedSurface(QWidget* parent = nullptr);

protected:
    // The image, sized to the surface rectangle (kept in step with the widget's size).
    QImage& SurfaceImage();
    // Where the surface lies in the widget; the area inside the window border by default.
    virtual QRect SurfaceRect() const;
    // Draws the control's picture into the image.
    virtual void Redraw() = 0;

    // The platform's one-pixel window border around the surface.
    void SetWindowBorder(bool on);
    bool HasWindowBorder() const { return m_windowBorder; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitImage();

    QImage m_image;
    bool m_windowBorder = false;
};

} // namespace velmar
