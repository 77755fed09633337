#include "shell/KeyboardNavigation.h"

#include "input/KeyActions.h"
#include "input/NavigationInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

namespace kavra {

namespace {

QString Source(int key)
{
    return QStringLiteral("key %1").arg(key);
}

} // namespace

KeyboardNavigation::KeyboardNavigation(NavigationInput& input, QObject* parent) : QObject(parent), m_input(input) {}

void KeyboardNavigation::watch(QObject* window)
{
    window->installEventFilter(this);
}

bool KeyboardNavigation::TextEntryHasFocus()
{
    QObject* focus = QGuiApplication::focusObject();
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

bool KeyboardNavigation::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TextEntryHasFocus())
            break;
        if (key->isAutoRepeat())
            return m_held.contains(key->key());
        const auto action = ActionForKey(key->key(), key->modifiers());
        if (!action) {
            m_input.noteActivity();
            break;
        }
        m_held.insert(key->key(), *action);
        m_input.press(*action, Source(key->key()));
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return m_held.contains(key->key());
        const auto it = m_held.find(key->key());
        if (it == m_held.end())
            break;
        m_input.release(*it, Source(key->key()));
        m_held.erase(it);
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        // A key let go in another window never comes back here.
        m_held.clear();
        m_input.releaseFrom(QStringLiteral("key "));
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        m_input.noteActivity();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kavra
