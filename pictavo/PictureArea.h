#pragma once

#include "PictavoExport.h"

#include <QImage>
#include <QWidget>

namespace pictavo {

// A picture area that keeps what was drawn into it in an image of its own
// surface, so repaints never need the drawing code again.
class PICTAVO_EXPORT PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget* parent = nullptr);

    // The persistent surface, resized to the widget first; drawing into it
    // must be followed by update().
    QImage& surface();
    void clearSurface();

Q_SIGNALS:
    void doubleClicked();
    void mouseReleased(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_surface;
};

} // namespace pictavo
