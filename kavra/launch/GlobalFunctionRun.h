#pragma once

#include "launch/LaunchDialect.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavra {

class AppContext;
class LaunchWindow;

// Runs one of an emulator's global functions (a type-3 parameter): its switch
// on the emulator's command line, its console output sent to a file that is
// then offered for opening or shown in the text window. A function with an
// output file of its own writes that file; when it writes to the console
// instead, its console output becomes that file. A run that leaves no output
// says so, with how the emulator ended and its last error lines.
class GlobalFunctionRun {
public:
    static constexpr auto TestBatchFileName = "TEST.BAT";
    // In the application folder's "Output", where the other reports go too.
    static constexpr auto ScreenOutputFile = "Output/TEMPOUTPUT.TXT";

    explicit GlobalFunctionRun(AppContext& context, LaunchDialect dialect = LaunchDialect::Native(),
                               LaunchWindow* window = nullptr);

    // The Execute button: function `parameterIndex` of the current emulator,
    // on `selectedGame` (-1 for none) when the function works on the game.
    // `chooseOutputFile` is the save dialog, asked with "Output to file" when
    // the function has no file of its own; nullopt cancels.
    void Execute(int parameterIndex, int selectedGame,
                 const std::function<std::optional<QString>()>& chooseOutputFile);

    // Runs function `parameterIndex` of the current emulator, its output
    // going to `outputFile`, on game `gameIndex` or -1. False when it could
    // not run (the reason was shown).
    [[nodiscard]] bool RunFunction(int parameterIndex, const QString& outputFile, int gameIndex);

    // The command that runs the function: executable, switch and game argument.
    QString FunctionCommand(int parameterIndex, int gameIndex, const QString& extractionDirectory) const;
    QString TestBatchFilePath() const;
    QString ScreenOutputPath() const;

private:
    void ShowOutput(const QString& outputFile);
    void ReportError(const QString& description);

    AppContext& m_context;
    LaunchDialect m_dialect;
    LaunchWindow* m_window;
};

} // namespace kavra
