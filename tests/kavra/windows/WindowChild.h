#pragma once

#include "localisation/widgets/FormText.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace kavra::test {

// The control of `window` with that object name and, for a control array,
// that index: tests find controls by name, as the language files do. A name
// that is missing, shared or of another type throws with the name, which
// fails the test (or stops the preview tool).
template <class W>
W* Child(const QObject* window, const char* name, int index = -1)
{
    QList<QObject*> named;
    for (QObject* child : window->findChildren<QObject*>(QString::fromLatin1(name))) {
        const QVariant at = child->property(ControlIndexProperty);
        if (index < 0 || (at.isValid() ? at.toInt() : 0) == index)
            named.append(child);
    }
    const QString where = QStringLiteral("\"%1\"%2 in %3")
                              .arg(QLatin1String(name), index < 0 ? QString() : QStringLiteral("(%1)").arg(index),
                                   window->objectName());
    if (named.size() != 1) {
        throw std::runtime_error(
            QStringLiteral("%1 controls named %2").arg(named.size()).arg(where).toStdString());
    }
    W* control = qobject_cast<W*>(named.first());
    if (!control) {
        throw std::runtime_error(QStringLiteral("%1 is a %2, not a %3")
                                     .arg(where, QLatin1String(named.first()->metaObject()->className()),
                                          QLatin1String(W::staticMetaObject.className()))
                                     .toStdString());
    }
    return control;
}

template <class W>
W* Child(const QObject& window, const char* name, int index = -1)
{
    return Child<W>(&window, name, index);
}

template <class W, class Window>
W* Child(const std::unique_ptr<Window>& window, const char* name, int index = -1)
{
    return Child<W>(window.get(), name, index);
}

} // namespace kavra::test
