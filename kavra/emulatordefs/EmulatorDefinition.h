#pragma once

#include "catalogue/ParameterRecord.h"
#include "emulatordefs/VersionRange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavra {

// How an emulator takes its game: what becomes of the emulator record's
// launch flags. Unset values fall back to the emulator's, then to the
// defaults below; a system can set its own.
struct DefinitionLaunch {
    std::optional<bool> singleImage;      // default yes
    std::optional<bool> fullPath;         // default yes
    std::optional<bool> processZips;      // default no: Kavra extracts ZIP files
    std::optional<bool> parametersBefore; // default yes
    std::optional<QString> prefix;        // placed right before the game file
    std::optional<QString> prefixName;

    // This one's values, the missing ones taken from `fallback`.
    DefinitionLaunch Over(const DefinitionLaunch& fallback) const;
};

// One system an emulator runs, with the extensions of its games.
struct DefinitionSystem {
    QString id;   // short name, as on the command line ("nes")
    QString name; // as shown and stored ("Nintendo NES")
    QStringList extensions;
    DefinitionLaunch launch;
};

// A libretro core of a front end that loads them (RetroArch).
struct DefinitionCore {
    QString id;   // as on the command line ("nestopia")
    QString name; // "Nestopia UE"
    QString file; // library name without its extension ("nestopia_libretro")
    QStringList systems; // ids of the definition's systems
    QString package;     // the Debian package that ships it
};

// A parameter of the emulator as it goes into the emulator record, with the
// versions and systems it is for.
struct DefinitionParameter {
    ParameterRecord record;
    VersionRange versions;
    QStringList systems; // empty: every system
};

// One ready-made emulator: what it is, how its program is found, how it takes
// games and its usual parameters. Read from a definition file; nothing in it
// is ever run but the program it names.
struct EmulatorDefinition {
    QString id;   // the file's name without its extension
    QString file; // the file it was read from
    QString name;
    QString package; // the Debian package that provides the program
    QString configurationFile;
    QStringList versionArguments; // make the program print its version and end
    QString versionPattern;       // its first group is the version

    // Where the program is looked for, in this order.
    QStringList programs;   // names on the PATH
    QStringList paths;      // fixed paths ("~/" is the home folder)
    QStringList flatpaks;   // flatpak application ids
    QStringList appImages;  // AppImage file names, "*" for any text
    QStringList coreFolders;

    DefinitionLaunch launch;
    QList<DefinitionSystem> systems;
    QList<DefinitionCore> cores;
    QList<DefinitionParameter> parameters;

    const DefinitionSystem* System(const QString& idOrName) const;
    const DefinitionCore* Core(const QString& idOrName) const;
};

} // namespace kavra
