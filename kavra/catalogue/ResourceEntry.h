#pragma once

#include <QString>

namespace kavra {

// Which game resource file serves which emulators.
struct ResourceEntry {
    QString strFileName;
    QString strEmulatorsSupported; // index list, e.g. "|3|7|"
    bool booEmulatorIsSingleImage = false; // the file's keys are CRCs

    bool operator==(const ResourceEntry&) const = default;
};

} // namespace kavra
