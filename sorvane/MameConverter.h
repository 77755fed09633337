#pragma once

#include "ConverterOptions.h"
#include "ListInfoGame.h"
#include "files/FileWrite.h"
#include "process/ShellAndWait.h"
#include "process/ShellResult.h"

#include <QString>
#include <functional>
#include <optional>

namespace kavra {
class Prompter;
}

namespace sorvane {

// Runs a command line and waits for it, stopping it when `stop` gives a
// reason; the form of kavra::ShellAndWait, so tests can stand in a fake MAME.
using CommandRunner =
    std::function<kavra::ShellResult(const QString& commandLine, int windowStyle, kavra::Prompter& prompter,
                                     const QString& workingFolder, const kavra::StopCheck& stop)>;

// Turns MAME's game list, history.dat and catver.ini into MAME.KRF and one
// information file per set, in the output folder. MAME's list and the script
// that makes it are made in the application folder while a conversion runs.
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
    // MAME is stopped when it has written nothing to listinfo.txt for this
    // many seconds (a MAME that hangs); 0 waits for ever.
    int idleSeconds = DefaultIdleSeconds;
    static constexpr int DefaultIdleSeconds = 120;
    // Where MAME.KRF and "game info" go; empty: the application folder.
    QString outputFolder;

    // Whole texts of the two optional files, read by Generate.
    QString mstrCatVerText;
    QString mstrHistoryText;

    const QString& mstrAppFolder() const { return appFolder; }

    // Runs MAME, reads the optional files, converts and tells the user. When
    // MAME cannot be run, or MAME.KRF cannot be written, or the user stops
    // (the prompter's processEvents), the user is told so and an earlier
    // MAME.KRF stays as it was. MAME's list and its script are removed after.
    void Generate();

    // Writes the script with MAME's command for `arguments` and runs it until
    // MAME has finished; its output goes to listinfo.txt, whose size shows as
    // progress. The user's stop ends MAME. The result is the script's: see
    // MameRan.
    [[nodiscard]] kavra::ShellResult RunListInfo(const QString& arguments);
    // MAME ran to its end and said all went well (exit code 0); any other
    // end may have cut its list short, even between two games.
    static bool MameRan(const kavra::ShellResult& result);
    // Runs MAME with the command line, and once more with -listxml when the
    // default -listinfo listed nothing (today's MAME knows only -listxml).
    // The reason when MAME could not be run or did not end cleanly; none
    // when it did.
    [[nodiscard]] std::optional<QString> RunMame();

    // What a conversion came to: the sets converted, and why it failed.
    struct [[nodiscard]] Conversion {
        int converted = 0;
        QString error; // empty when MAME.KRF was written from the whole list
        explicit operator bool() const { return error.isEmpty(); }
    };
    // Converts listinfo.txt (the classic list or the XML one) into MAME.KRF
    // and the information files. A list that was not read to its end (a
    // damaged XML list, a classic list cut off in a game), a list without
    // games, and a MAME.KRF or an information file that cannot be written
    // fail it; an earlier MAME.KRF then stays.
    Conversion ConvertListInfo();

    QString listInfoPath() const;
    // The script that runs MAME: runme.bat on Windows, runme.sh elsewhere.
    QString scriptPath() const;
    // Removes MAME's list and the script, which only a conversion needs.
    void RemoveWorkFiles() const;
    QString resourcePath() const;
    QString gameInfoFolder() const;
    // The output folder in use, ending in a separator.
    QString outputFolderPath() const;
    // The output folder of the last conversion, kept in Sorvane.ini in the
    // application folder; the application folder when none was kept.
    QString RememberedOutputFolder() const;
    // Keeps the output folder for the next start; a failure only loses that.
    kavra::FileWrite RememberOutputFolder() const;
    // What the user is told after a conversion of `converted` sets.
    QString CompletionText(int converted) const;

private:
    void finishGame(ListInfoGame& game, class GenreLookup& genres, class HistoryLookup& history, QString& resource);
    void writeGameInfo(const ListInfoGame& game);

    QString appFolder;
    kavra::Prompter& prompter;
    CommandRunner runner;
    int converted = 0;
    QString infoFailure; // the first information file that could not be written, and why
};

// True when a file holds at least one game, in either list form.
bool ListInfoHoldsGames(const QString& path);

// The path quoted for the POSIX shell when it needs it.
QString ShellQuoted(const QString& path);

} // namespace sorvane
