#include "velmar/ControlSurface.h"

#include "velmar/VbInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

namespace velmar {

namespace {

struct MouseArgs
{
    short button;
    short shift;
    float x;
    float y;
};

MouseArgs ArgsOf(const QMouseEvent* event, bool moving)
{
    const short button = moving ? VbInput::Buttons(event->buttons()) : VbInput::Button(event->button());
    return {button, VbInput::Shift(event->modifiers()), float(event->position().x()),
            float(event->position().y())};
}

} // namespace

ControlSurface::ControlSurface(QWidget* parent) : PaintedSurface(parent) {}

void ControlSurface::SetAccessKey(const QString& key)
{
    m_accessKey = key;
    delete m_shortcut;
    m_shortcut = nullptr;
    if (key.isEmpty())
        return;
    m_shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), this);
    connect(m_shortcut, &QShortcut::activated, this, &ControlSurface::AccessKeyPressed);
}

void ControlSurface::AccessKeyPressed()
{
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()) {
            next->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void ControlSurface::RaiseMouseDown(const QMouseEvent* event)
{
    MouseArgs a = ArgsOf(event, false);
    Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
}

void ControlSurface::RaiseMouseMove(const QMouseEvent* event)
{
    MouseArgs a = ArgsOf(event, true);
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
}

void ControlSurface::RaiseMouseUp(const QMouseEvent* event)
{
    MouseArgs a = ArgsOf(event, false);
    Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
}

void ControlSurface::mousePressEvent(QMouseEvent* event)
{
    m_doubleClicked = false;
    RaiseMouseDown(event);
}

void ControlSurface::mouseMoveEvent(QMouseEvent* event)
{
    RaiseMouseMove(event);
}

void ControlSurface::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseMouseUp(event);
    const bool click = !m_doubleClicked && rect().contains(event->position().toPoint());
    m_doubleClicked = false;
    if (click)
        Q_EMIT Click();
}

void ControlSurface::mouseDoubleClickEvent(QMouseEvent*)
{
    m_doubleClicked = true;
    Q_EMIT DblClick();
}

void ControlSurface::keyPressEvent(QKeyEvent* event)
{
    short keyCode = VbInput::KeyCode(event->key());
    short shift = VbInput::Shift(event->modifiers());
    Q_EMIT KeyDown(keyCode, shift);
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() < 256) {
        short ascii = short(text.at(0).unicode());
        Q_EMIT KeyPress(ascii);
    }
}

void ControlSurface::keyReleaseEvent(QKeyEvent* event)
{
    short keyCode = VbInput::KeyCode(event->key());
    short shift = VbInput::Shift(event->modifiers());
    Q_EMIT KeyUp(keyCode, shift);
}

} // namespace velmar
