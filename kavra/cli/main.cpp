// kavra-cli: the catalogue, the launcher and the MAME converter from the command line.
#include "CliApplication.h"
#include "TerminalPrompter.h"
#include "files/TextFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kavra::ReportFileSizeLimitAsError();
    QCoreApplication::setApplicationName(QStringLiteral("kavra-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVRA_VERSION));

    QFile errors;
    errors.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QFile output;
    output.open(stdout, QIODevice::WriteOnly);
    QTextStream out(&output);

    kavra::cli::TerminalPrompter prompter(errors, kavra::cli::TerminalPrompter::StandardStreamsAreTerminals());
    kavra::cli::CliApplication cli(QCoreApplication::applicationDirPath(), out, prompter);
    const int status = cli.run(QCoreApplication::arguments());
    out.flush();
    if (cli.KeepsObjectsUntilExit()) {
        // What is left holds nothing to write back: the system frees it all at once.
        output.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
