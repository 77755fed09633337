// The list's answers to the inner list's mouse, key, scroll and drag messages.

#include "tallix/FrameControl.h"
#include "tallix/InnerList.h"
#include "tallix/TallixPrivate.h"

#include <widgetkit/InputCodes.h>

namespace tallix {

namespace {

using widgetkit::InputCodes;

constexpr qint16 RightButton = 2;

// Mouse messages report shift and control only.
qint16 mouseShift(Qt::KeyboardModifiers modifiers)
{
    return qint16(InputCodes::Shift(modifiers) & 3);
}

} // namespace

void TallixPrivate::toggleCheck()
{
    const int current = q.ListIndex();
    if (current < 0)
        return;
    ItemRecord& r = record(current);
    r.Checked = !r.Checked;
    list->updateEntry(current);
    Q_EMIT q.ItemCheck(current, r.Checked);
}

void TallixPrivate::mouseMessage(MouseKind kind, const QMouseEvent& event)
{
    const QPoint point = event.position().toPoint();
    qint16 button = InputCodes::Buttons(event.buttons());
    qint16 shift = mouseShift(event.modifiers());
    float x = float(point.x());
    float y = float(point.y());
    mouseIndex = list->entryAt(point);
    const auto overPicture = [&] { return mouseIndex >= 0 && view(mouseIndex).PictureRect.contains(point); };
    switch (kind) {
    case MouseKind::Move:
        if (point != lastMouse) {
            lastMouse = point;
            Q_EMIT q.MouseMove(button, shift, x, y);
        }
        break;
    case MouseKind::Press:
        pressedButton = InputCodes::Button(event.button());
        button = pressedButton;
        Q_EMIT q.MouseDown(button, shift, x, y);
        break;
    case MouseKind::Release: {
        button = pressedButton;
        Q_EMIT q.MouseUp(button, shift, x, y);
        if (!doubleClicking) {
            if (checkboxesShown() && point.x() <= FrameControl::CheckMarkSize().width() + 4)
                toggleCheck();
            if (list->viewport()->rect().contains(point)) {
                if (mouseIndex == -1)
                    Q_EMIT q.Click();
                if (pressedButton == RightButton)
                    Q_EMIT q.RightClick(mouseIndex);
                if (overPicture())
                    Q_EMIT q.ItemPictureClick(mouseIndex);
            }
        }
        doubleClicking = false;
        break;
    }
    case MouseKind::DoubleClick:
        doubleClicking = true;
        Q_EMIT q.DblClick();
        if (mouseIndex != -1) {
            if (checkboxesShown())
                toggleCheck();
            Q_EMIT q.ItemDblClick(mouseIndex);
            if (overPicture())
                Q_EMIT q.ItemPictureDblClick(mouseIndex);
        }
        break;
    }
}

void TallixPrivate::keyDown(int& key, int& shift)
{
    qint16 s = qint16(shift);
    Q_EMIT q.KeyDown(key, s);
    shift = s;
}

void TallixPrivate::keyPress(int& character)
{
    Q_EMIT q.KeyPress(character);
}

void TallixPrivate::keyUp(int& key, int& shift)
{
    qint16 s = qint16(shift);
    Q_EMIT q.KeyUp(key, s);
    shift = s;
}

void TallixPrivate::characterHandled(int character)
{
    if (character == ' ' && checkboxesShown())
        toggleCheck();
}

void TallixPrivate::selectionChanged()
{
    Q_EMIT q.Click();
    Q_EMIT q.ItemClick(mouseIndex);
}

int TallixPrivate::scrollIndexAtPointer() const
{
    const int pointerY = list->viewport()->mapFromGlobal(QCursor::pos()).y();
    int y = 0;
    for (int i = q.TopIndex(); i < q.ListCount() && y < list->viewport()->height(); ++i) {
        if (y >= pointerY)
            return i;
        y += list->entryHeight(i);
    }
    return -1;
}

void TallixPrivate::scrolled(Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal) {
        Q_EMIT q.HScroll();
        return;
    }
    Q_EMIT q.VScroll(scrollIndexAtPointer());
}

bool TallixPrivate::dragStart(int source)
{
    bool cancel = false;
    Q_EMIT q.ItemDragStart(source, cancel);
    return !cancel;
}

void TallixPrivate::dragOver(int target)
{
    Q_EMIT q.ItemDrag(target);
}

void TallixPrivate::dragDropped(int source, int target)
{
    bool cancel = false;
    Q_EMIT q.ItemDragDropped(source, target, cancel);
    if (cancel)
        return;
    // Text, data and picture travel; colour, check, font and height do not.
    const QString text = q.List(source);
    const QVariant itemData = q.ItemData(source);
    const QVariant picture = q.ItemPicture(source);
    q.RemoveItem(source);
    const int position = source < target ? target - 1 : target;
    q.AddItem(text, position, picture, itemData);
    q.setListIndex(position);
}

void TallixPrivate::dragCancelled()
{
    Q_EMIT q.ItemDragCancelled();
}

} // namespace tallix
