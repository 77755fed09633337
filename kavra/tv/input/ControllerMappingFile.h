#pragma once

#include "files/FileWrite.h"

#include <QString>

namespace kavra {

// The user's gamecontrollerdb.txt: SDL mapping lines, one per controller and
// platform ("GUID,Name,a:b0,...,platform:Linux,"), with '#' comments, in the
// community's format, so a downloaded database can be dropped in as it is.
class ControllerMappingFile {
public:
    static constexpr auto FileName = "gamecontrollerdb.txt";

    // "03000000de280000ff11000001000000" of a mapping line, lower case; empty
    // for comments, blank and damaged lines.
    static QString GuidOf(const QString& line);
    // "Linux" of "...,platform:Linux,"; empty when the line names none.
    static QString PlatformOf(const QString& line);

    // Adds the line, in place of a line for the same GUID on the same platform
    // (or one naming no platform), and keeps every other line and comment as
    // it was. Written atomically: a failure leaves the file as it was.
    static FileWrite Store(const QString& path, const QString& mappingLine);
};

} // namespace kavra
