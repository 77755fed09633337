#pragma once

#include "catalogue/ReadResult.h"
#include "catalogue/TSRRecord.h"
#include "launch/LaunchDialect.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace kavra {

// What a stand-alone game's data file (".KGF" in "game files") holds: the
// command composed by Kavra, where it runs, the archive handling, the session
// options, the TSRs and the prepared configuration file.
struct StandaloneGameData {
    QString gameFileName; // the image's file name, as the run statistics name the game
    QString emulatorName;
    QString commandLine;
    QString extractionDirectory; // empty: nothing is extracted
    QString archive;             // the ZIP to extract first; empty: none
    QString executableFolder;    // where the command runs
    bool directLaunch = true;
    bool disableScreenSaver = false;
    bool disableWindowsKeys = false;
    bool deleteExtractedFiles = false;
    QList<TSRRecord> tsrs;
    QString configurationFile;                // empty: none
    std::optional<QString> configurationText; // its prepared content, CR LF line ends

    // Reads the file's text (`fileName` names it in errors). A TSR line is split
    // where its program's path ends: at the longest run of words that names a
    // file, else at the first blank.
    static ReadResult Read(const QByteArray& bytes, const QString& fileName, LaunchDialect dialect,
                           StandaloneGameData& data);
    static ReadResult ReadFile(const QString& path, LaunchDialect dialect, StandaloneGameData& data);
};

} // namespace kavra
