#pragma once

#include <QString>

namespace kavra {

class AppContext;

// "Resources.KAV": which game resource file serves which emulators. Lines name
// emulators; in memory the entries hold their indices.
class ResourceRegistry {
public:
    static constexpr auto FileName = "Resources.KAV";
    static bool ReadResourceRegistry(AppContext& context);
    static bool WriteResourceRegistry(const AppContext& context);
    // The first registered file that serves the emulator; empty when none does.
    static QString ResourceFileForEmulator(const AppContext& context, int emulatorIndex);
};

} // namespace kavra
