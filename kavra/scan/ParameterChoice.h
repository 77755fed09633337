#pragma once

#include <QString>

namespace kavra {

// One parameter as the game manager offers it for new games: whether it is
// checked and the value it holds.
struct ParameterChoice {
    int parameterIndex = 0; // in the emulator's Parameters
    bool on = false;
    QString value;
};

} // namespace kavra
