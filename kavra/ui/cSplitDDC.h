#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QRubberBand;

namespace kavra {

// Drags a splitter bar: a ghost bar follows the mouse within the owner's
// client area (less the borders) and the bar moves when the button is released.
class cSplitDDC : public QObject {
    Q_OBJECT
public:
    static constexpr int OrientationLeftRight = 1;
    static constexpr int OrientationUpDown = 2;

    explicit cSplitDDC(QObject* parent = nullptr);
    ~cSplitDDC() override;

    QWidget* SplitObject() const { return m_bar; }
    void setSplitObject(QWidget* bar);
    int Orientation() const { return m_orientation; }
    // Also resets the bar's cursor and the borders to the orientation's defaults.
    void setOrientation(int orientation);
    // 1 left, 2 top, 3 right, 4 bottom, in pixels; throws std::out_of_range otherwise.
    int Border(int index) const;
    void setBorder(int index, int pixels);

    // x and y (the position within the bar) are not needed: the cursor is read
    // from the system.
    void SplitterMouseDown(QWidget* owner, int x, int y);
    void SplitterFormMouseMove(int x, int y);
    // True when a drag ended here and the bar was moved.
    bool SplitterFormMouseUp(int x, int y);

    bool isDragging() const { return m_dragging; }
    // Screen pixels.
    QRect limitRect() const { return m_limit; }
    QRect ghostRect() const { return m_ghost; }

private:
    // Where the bar may go, in screen pixels; right and bottom are exclusive edges.
    struct Edges {
        int left, top, right, bottom;
    };
    Edges allowedEdges() const;
    void applyCursor();
    QRect ghostAt(QPoint cursor) const;
    void drawGhost(const QRect& rect);
    QPoint clampedCursor() const;
    int& border(int index);

    QPointer<QWidget> m_bar;
    QPointer<QWidget> m_owner;
    int m_orientation = OrientationLeftRight;
    int m_borders[4] = {64, 0, 64, 0};
    QRect m_limit;
    QRect m_ghost;
    bool m_dragging = false;
    QRubberBand* m_ghostBar = nullptr;
};

} // namespace kavra
