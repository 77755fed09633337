#pragma once

#include "app/StartUp.h"

#include <QStringList>

namespace kavra {

class AppContext;

// OK of the emulator editor: the emulators and games files are written, the
// favourites entry's icon and groups go into the settings, which are written
// too, and the catalogue is read back from the files just written (so that
// emulators come sorted, without deleted ones, with their icons resolved).
class EditorSave {
public:
    struct Outcome {
        QStringList unsavedFiles; // each already reported with Message::FileNotWritten
        // False when the emulators or games file could not be written: the
        // catalogue then stays as it is in memory, to be saved again at exit,
        // rather than going back to the files on disk.
        bool reloaded = false;
        CatalogueLoad load; // Fatal: the program must end; otherwise the window refills its lists
    };

    // The TSR list and the group names stay as they are in memory: the editor
    // does not change them, and their files may be older than what the
    // preferences changed. The resource registry keeps naming the same
    // emulators under their new indices, renamed ones included.
    [[nodiscard]] static Outcome SaveAndReload(AppContext& context);
};

} // namespace kavra
