#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kavra::cli {

struct CliCommand;
class TerminalPrompter;

// `kavra-cli [--app-folder DIR] [--yes] COMMAND ...`: picks the command,
// parses its options, runs it and turns its failure into one line on standard
// error and a non-zero exit status.
class CliApplication {
public:
    // `programFolder` is where kavra-cli is: a portable application folder, or
    // the program beside the user's data folder.
    CliApplication(QString programFolder, QTextStream& out, TerminalPrompter& prompter);

    int run(const QStringList& arguments);

private:
    int runCommand(const CliCommand& command, const QStringList& arguments);
    void printUsage();
    void printCommandHelp(const CliCommand& command, const QString& optionsHelp);
    int usageError(const QString& text, const QString& commandName = QString());

    QString m_programFolder;
    QString m_givenFolder; // --app-folder before the command
    bool m_answerYes = false;
    QTextStream& m_out;
    TerminalPrompter& m_prompter;
};

} // namespace kavra::cli
