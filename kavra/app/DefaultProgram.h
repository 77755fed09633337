#pragma once

#include <QString>

namespace kavra {

class AppContext;

// Opens a file with the program associated with its type. A failure is
// shown: Message::NoOpenerForType, FileNotFound or FileNotOpened.
void OpenWithDefaultProgram(AppContext& context, const QString& path);

} // namespace kavra
