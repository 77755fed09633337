#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace kavra {

// What the couch mode's screens are asked to do, whichever gamepad, stick or
// key asked for it. QML sees the values as NavigationAction.Up and so on.
class NavigationAction {
    Q_GADGET
public:
    enum Value {
        Up,
        Down,
        Left,
        Right,
        Accept,
        Back,
        PageUp,
        PageDown,
        LetterPrevious,
        LetterNext,
        Menu,
    };
    Q_ENUM(Value)

    // Held down, these come again and again (moving through a long grid);
    // the others come once per press.
    static bool Repeats(Value action);
    // "Up", "LetterNext": the enumerator's own name.
    static QString Name(Value action);
    static std::optional<Value> FromName(const QString& name);
};

} // namespace kavra

Q_DECLARE_METATYPE(kavra::NavigationAction::Value)
