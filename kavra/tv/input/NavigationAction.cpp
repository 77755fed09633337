#include "input/NavigationAction.h"

#include <QMetaEnum>

namespace kavra {

bool NavigationAction::Repeats(Value action)
{
    switch (action) {
    case Up:
    case Down:
    case Left:
    case Right:
    case PageUp:
    case PageDown:
    case LetterPrevious:
    case LetterNext:
        return true;
    case Accept:
    case Back:
    case Menu:
        return false;
    }
    return false;
}

QString NavigationAction::Name(Value action)
{
    return QString::fromLatin1(QMetaEnum::fromType<Value>().valueToKey(action));
}

std::optional<NavigationAction::Value> NavigationAction::FromName(const QString& name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Value>().keyToValue(name.toLatin1().constData(), &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<Value>(value);
}

} // namespace kavra
