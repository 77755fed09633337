#pragma once

#include "catalogue/ReadResult.h"
#include "emulatordefs/EmulatorDefinition.h"

#include <QByteArray>
#include <QString>

namespace kavra {

// Reads an emulator definition file: sections in brackets holding
// "key = value" lines, "#" or ";" starting a comment line.
//
//   [emulator]        name, package, configuration-file, version-arguments, version-pattern
//   [find]            program, path, flatpak, appimage, core-folder (each may repeat)
//   [launch]          single-image, full-path, zip, parameters (before/after), prefix, prefix-name
//   [system ID]       name, extensions, and any [launch] key for this system alone
//   [core ID]         name, file, systems, package
//   [parameter NAME]  type (switch, range, choice, entry, entry-range, entry-choice), text, on,
//                     group, key-length, minimum, maximum, default, step, page-step, decimal,
//                     option ("Description | value", repeated), versions, systems
//
// In texts, {system} is the system's id, {core} the core's path and {roms}
// the ROM folder (a parameter naming it is left out when none is given).
class DefinitionReader {
public:
    // Reads `bytes` into `definition`; `fileName` names the file in errors
    // and its name without the extension becomes the definition's id. Any
    // damage stops the reading with its line and reason.
    [[nodiscard]] static ReadResult Read(const QByteArray& bytes, const QString& fileName,
                                         EmulatorDefinition& definition);

    // The extension of definition files.
    static constexpr auto Extension = "emulator";
};

} // namespace kavra
