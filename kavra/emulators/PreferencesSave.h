#pragma once

#include <QStringList>

namespace kavra {

class AppContext;

// OK of the preferences: the TSR file, the groups file and the settings file
// are written, each failure reported with Message::FileNotWritten naming the file. What
// failed stays in memory and is saved again at exit; the stores write
// atomically, so a failed file keeps its previous content.
class PreferencesSave {
public:
    // The files that could not be written.
    [[nodiscard]] static QStringList Save(AppContext& context);
};

} // namespace kavra
