#include "velmar/MouseOver.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace velmar {

bool IsMouseOverWindow(const QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    return QApplication::widgetAt(QCursor::pos()) == window;
}

} // namespace velmar
