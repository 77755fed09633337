#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kavra::test {

// Acts on the modal window of type T once it shows: the test drives a window
// that a button or menu item opens and waits for. `act` closes it; when it
// does not (a failed check returned early), the window is closed after it.
template <typename T>
void WhenShown(std::function<void(T&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<T*>(widget); shown && shown->isVisible()) {
                act(*shown);
                if (shown->isVisible()) {
                    ADD_FAILURE() << T::staticMetaObject.className() << " is still open";
                    shown->close();
                }
                return;
            }
        }
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " is showing";
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace kavra::test
