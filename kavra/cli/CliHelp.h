#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

namespace kavra::cli {

// What kavra-cli says about itself. --help, the manual page and the shell
// completion are all made from these texts and the command table, so that
// none of them can tell a different story.
class CliHelp {
public:
    // The usage line after "Usage: ".
    static QString Usage();
    // What the program works on, for --help and the manual's DESCRIPTION.
    static QString Description();
    // The options every command takes besides its own.
    static QList<QCommandLineOption> CommonOptions();

    // The manual page, in man(7) markup.
    static QString ManPage(const QString& version);
    // A bash completion script for kavra-cli.
    static QString BashCompletion();

    // An option as its help names it: "-y, --yes", "--emulator NAME".
    static QString OptionFlags(const QCommandLineOption& option);
};

} // namespace kavra::cli
