#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kavra::test {

// Runs `act` on the modal window of type T as soon as it is the one open,
// so that a test can drive windows that their opener shows with exec().
// A window that never opens is a failure.
template <typename T>
void WhenShown(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    auto* tries = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto* shown = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible()) {
            if (++*tries < 5000)
                return;
            ADD_FAILURE() << "the window " << T::staticMetaObject.className() << " did not open";
        }
        timer->stop();
        timer->deleteLater();
        delete tries;
        if (shown && shown->isVisible())
            act(shown);
    });
    timer->start();
}

// Runs `act` once `ready` holds, checking as events run: for windows that
// work on after they show (reading a file), without blocking that work.
inline void WhenReady(QObject* owner, std::function<bool()> ready, std::function<void()> act)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, ready, act] {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

} // namespace kavra::test
