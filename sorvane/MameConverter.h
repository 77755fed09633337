#pragma once

#include "ConverterOptions.h"
#include "ListInfoGame.h"

#include <QString>
#include <functional>

namespace kavra {
class Prompter;
}

namespace sorvane {

// Runs a command line and waits for it; the form of kavra::ShellAndWait, so
// tests can stand in a fake MAME.
using CommandRunner = std::function<int(const QString& commandLine, int windowStyle, kavra::Prompter& prompter,
                                        const QString& workingFolder)>;

// Turns MAME's game list, history.dat and catver.ini into MAME.KRF and one
// information file per set, all in the application folder.
class MameConverter {
public:
    MameConverter(QString appFolder, kavra::Prompter& prompter, CommandRunner runner);

    // What the window's boxes and choices hold when Generate starts.
    QString mameExePath;
    QString commandLine = QStringLiteral("-listinfo");
    QString historyPath;
    QString catVerPath;
    ConverterOptions options;
    bool outputHtml = true;

    // Whole texts of the two optional files, read by Generate.
    QString mstrCatVerText;
    QString mstrHistoryText;

    const QString& mstrAppFolder() const { return appFolder; }

    // Runs MAME, reads the optional files, converts and tells the user.
    void Generate();

    // Writes runme.bat with MAME's command for `arguments` and runs it until
    // MAME has finished; its output goes to listinfo.txt.
    int RunListInfo(const QString& arguments);

    // Converts listinfo.txt (the classic list or the XML one) into MAME.KRF and
    // the information files; returns the number of sets converted.
    int ConvertListInfo();

    QString listInfoPath() const;
    QString resourcePath() const;
    QString gameInfoFolder() const;

private:
    void finishGame(ListInfoGame& game, class GenreLookup& genres, class HistoryLookup& history, QString& resource);
    void writeGameInfo(const ListInfoGame& game) const;

    QString appFolder;
    kavra::Prompter& prompter;
    CommandRunner runner;
    int converted = 0;
};

// True when a file holds at least one game, in either list form.
bool ListInfoHoldsGames(const QString& path);

// The path quoted for the POSIX shell when it needs it.
QString ShellQuoted(const QString& path);

} // namespace sorvane
