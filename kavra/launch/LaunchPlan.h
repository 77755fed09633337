#pragma once

#include "launch/ConfigurationChange.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kavra {

// What a launch runs and what it writes, composed before anything is
// written: a dry run prints it, a launch carries it out.
struct LaunchPlan {
    QString executable;       // the chosen executable's path
    QString executableFolder; // the folder a direct launch runs in
    bool batch = false;       // run through the batch file
    // The command text: what a direct launch runs, split into words. A batch
    // file's last line runs the same words, each quoted, unless the command
    // is the game's own alternate command line, which is a shell line.
    QString command;
    bool commandIsShellLine = false;
    // The batch file's lines, for a batch launch.
    QStringList scriptLines;
    QString gameFile; // the game-file argument, unquoted
    // The game's archive is extracted into this folder first (empty: it is not).
    QString extractionDirectory;
    // The apostrophe-free copy of the game file the launch makes (empty: none).
    QString apostropheCopy;
    // The configuration file's rewrite (none: the file is left alone).
    std::optional<ConfigurationChange> configuration;
    // The configuration file exists but cannot be read, so it is not rewritten.
    bool configurationUnreadable = false;
};

} // namespace kavra
