#include "frmConverter.h"
#include "files/TextFile.h"
#include "platform/ApplicationFolder.h"
#include "platform/ProgramOptions.h"
#include "process/ShellAndWait.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Sorvane's folder: beside the program when it is portable there (a
// portable.txt or a MAME.KRF of its own), else the user's data folder.
kavra::ApplicationFolder::Choice ChooseFolder(const QString& programFolder, const QString& given)
{
    return kavra::ApplicationFolder::Choose(programFolder, {QStringLiteral("MAME.KRF")}, given,
                                            kavra::ApplicationFolder::UserDataFolder(QStringLiteral("Sorvane")));
}

kavra::ProgramHelp Help()
{
    return {QStringLiteral("sorvane"), QStringLiteral("MAME information converter for Kavra"),
            QStringLiteral("sorvane [--app-folder DIR]"),
            QStringLiteral("Sorvane runs MAME for its game list and turns it, with history.dat and\n"
                           "catver.ini, into MAME.KRF (Kavra's resource file) and one information\n"
                           "page per game, in the output folder its window names."),
            QStringLiteral("~/.local/share/Sorvane")};
}

} // namespace

int main(int argc, char** argv)
{
    // Help, version and a bad folder are answered before a display is needed.
    kavra::ProgramOptions options = kavra::ProgramOptions::Parse(kavra::ProgramOptions::FromArgv(argc, argv));
    if (const QString answer = Help().Answer(options.action, QStringLiteral(KAVRA_VERSION)); !answer.isEmpty()) {
        Print(stdout, answer);
        return 0;
    }
    // An error here may be one of Qt's own options, read by QApplication first.

    QApplication app(argc, argv);
    kavra::ReportFileSizeLimitAsError();
    QApplication::setApplicationName(QStringLiteral("Sorvane"));
    QApplication::setApplicationVersion(QStringLiteral(KAVRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kavra.Sorvane"));
    options = kavra::ProgramOptions::Parse(QCoreApplication::arguments());
    if (options.action == kavra::ProgramOptions::Action::Error) {
        Print(stderr, QStringLiteral("sorvane: error: ") + options.error + QStringLiteral(" (see sorvane --help)\n"));
        return 2;
    }
    const kavra::ApplicationFolder::Choice folder = ChooseFolder(QCoreApplication::applicationDirPath(), options.appFolder);
    if (const QString problem = kavra::ApplicationFolder::Prepare(folder); !problem.isEmpty()) {
        Print(stderr, QStringLiteral("sorvane: error: ") + problem + u'\n');
        return 2;
    }
    sorvane::frmConverter window(folder.folder, kavra::ShellAndWait);
    window.show();
    return app.exec();
}
