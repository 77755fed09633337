#pragma once

#include <QString>
#include <QStringList>

namespace kavra {

// The options the desktop programs take: --help, --version, --app-folder DIR
// and a fixed number of arguments. Read before any window exists, so that
// --help and --version work without a display.
struct ProgramOptions {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString appFolder;     // empty: the usual folder rule
    QStringList arguments; // the positional ones
    QString error;         // one line, for Error

    // `arguments` includes the program's name first.
    static ProgramOptions Parse(const QStringList& arguments, int argumentCount = 0);
    // The command line as the program was given it, before Qt reads it.
    static QStringList FromArgv(int argc, char** argv);

    // "Usage: <usage>", the description, and the options.
    static QString HelpText(const QString& usage, const QString& description, const QString& defaultFolder);
};

} // namespace kavra
