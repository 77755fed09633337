#pragma once

#include <QString>
#include <QStringList>

namespace kavra {

// The options the desktop programs take: --help, --version, --app-folder DIR
// and a fixed number of arguments. Read before any window exists, so that
// --help and --version work without a display.
struct ProgramOptions {
    // ManPage: --man-page, the help as a manual page (for the build; not in --help).
    enum class Action { Run, Help, Version, ManPage, Error };
    Action action = Action::Run;
    QString appFolder;     // empty: the usual folder rule
    QStringList arguments; // the positional ones
    QString error;         // one line, for Error

    // `arguments` includes the program's name first.
    static ProgramOptions Parse(const QStringList& arguments, int argumentCount = 0);
    // The command line as the program was given it, before Qt reads it.
    static QStringList FromArgv(int argc, char** argv);

};

// What a desktop program says about itself: its --help text and, from the
// same texts, its manual page.
struct ProgramHelp {
    QString program;       // "kavra"
    QString summary;       // one line, for the manual's NAME
    QString usage;         // "kavra [--app-folder DIR]"
    QString description;   // lines of at most 78 characters; a blank line between paragraphs
    QString defaultFolder; // where the program keeps its data without --app-folder

    // "Usage: <usage>", the description, and the options.
    QString Text() const;
    QString ManPage(const QString& version) const;
    // What --help, --man-page and --version print; empty for the other actions.
    QString Answer(ProgramOptions::Action action, const QString& version) const;
};

} // namespace kavra
