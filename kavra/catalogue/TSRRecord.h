#pragma once

#include <QString>

namespace kavra {

// A program run before the emulators that use TSRs.
struct TSRRecord {
    QString strTSRParameters;
    QString strProgram; // also its label in the TSR list; empty in the lone element = none configured

    bool operator==(const TSRRecord&) const = default;
};

} // namespace kavra
