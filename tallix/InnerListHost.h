#pragma once

#include <QMouseEvent>
#include <QPainter>

namespace tallix {

// What the inner list asks of the control that owns it. Mouse and key hooks run before
// the list acts on the message.
class InnerListHost {
public:
    enum class MouseKind { Press, Move, Release, DoubleClick };

    virtual ~InnerListHost() = default;

    // Paints every pixel of `rect`: nothing is painted under an entry first.
    virtual void drawEntry(QPainter& painter, int position, const QRect& rect, bool selected, bool focus) = 0;
    // The height of an entry added without one, the first time it is needed; `base` is
    // what the entry was added with.
    virtual int measureEntry(int position, int base) = 0;
    // Widths of added entries still owed to the horizontal extent are settled now.
    virtual void settleExtent() = 0;
    virtual void mouseMessage(MouseKind kind, const QMouseEvent& event) = 0;
    // KeyDown / KeyPress / KeyUp; a key or character set to 0 is not passed on.
    virtual void keyDown(int& key, int& shift) = 0;
    virtual void keyPress(int& character) = 0;
    virtual void keyUp(int& key, int& shift) = 0;
    // After the list has acted on a character.
    virtual void characterHandled(int character) = 0;
    virtual void selectionChanged() = 0;
    virtual void scrolled(Qt::Orientation orientation) = 0;
    // False refuses the drag.
    virtual bool dragStart(int source) = 0;
    virtual void dragOver(int target) = 0;
    virtual void dragDropped(int source, int target) = 0;
    virtual void dragCancelled() = 0;
};

} // namespace tallix
