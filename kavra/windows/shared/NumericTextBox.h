#pragma once

#include <functional>

class QLineEdit;

namespace kavra {

// A text box that takes numbers only: what the user types or pastes passes
// the numeric text filter at once, the caret staying where the user was.
class NumericTextBox {
public:
    // `allowDecimalPoint` is asked on every change, for boxes whose value
    // type can change while they are shown.
    static void Attach(QLineEdit* box, std::function<bool()> allowDecimalPoint);
};

} // namespace kavra
