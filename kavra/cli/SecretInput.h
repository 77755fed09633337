#pragma once

#include <QString>

#include <optional>

namespace kavra::cli {

// Reads one line from the terminal with its echo off, for passwords and
// keys; none when standard input is no terminal or was closed.
std::optional<QString> ReadSecretLine(const QString& prompt);

} // namespace kavra::cli
