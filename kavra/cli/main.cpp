// kavra-cli: the catalogue, the launcher and the MAME converter from the command line.
#include "CliApplication.h"
#include "TerminalPrompter.h"
#include "files/TextFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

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
    return status;
}
