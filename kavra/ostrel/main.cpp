// ostrel DATAFILE: starts the game of a stand-alone data file without Kavra,
// as Kavra's launch would, and records the session for Kavra's next start.

#include "app/AppContext.h"
#include "app/CatalogueSeed.h"
#include "app/KavraApplicationFolder.h"
#include "app/StartUp.h"
#include "files/TextFile.h"
#include "launch/DesktopPlatform.h"
#include "launch/StandaloneLauncher.h"
#include "platform/ProgramOptions.h"
#include "windows/shared/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

kavra::ProgramHelp Help()
{
    return {QStringLiteral("ostrel"), QStringLiteral("start one game of Kavra without Kavra"),
            QStringLiteral("ostrel [--app-folder DIR] DATAFILE"),
            QStringLiteral("Starts the game of a stand-alone data file (\"game files/*.KGF\", written by\n"
                           "Kavra's \"Generate stand-alone shortcut and data\") in its emulator, and\n"
                           "records the session for Kavra's next start."),
            QStringLiteral("the folder holding the data file's \"game files\" folder")};
}

} // namespace

int main(int argc, char** argv)
{
    kavra::ProgramOptions options = kavra::ProgramOptions::Parse(kavra::ProgramOptions::FromArgv(argc, argv), 1);
    if (const QString answer = Help().Answer(options.action, QStringLiteral(KAVRA_VERSION)); !answer.isEmpty()) {
        Print(stdout, answer);
        return 0;
    }

    QApplication app(argc, argv);
    kavra::ReportFileSizeLimitAsError();
    QApplication::setApplicationName(QStringLiteral("Kavra"));
    QApplication::setApplicationVersion(QStringLiteral(KAVRA_VERSION));
    options = kavra::ProgramOptions::Parse(QCoreApplication::arguments(), 1);
    if (options.action == kavra::ProgramOptions::Action::Error) {
        Print(stderr, QStringLiteral("ostrel: error: ") + options.error + QStringLiteral(" (see ostrel --help)\n"));
        return 2;
    }
    const QString dataFile = QFileInfo(options.arguments.first()).absoluteFilePath();
    const QString given = options.appFolder.isEmpty() ? kavra::StandaloneLauncher::AppFolderOf(dataFile) : options.appFolder;
    const kavra::ApplicationFolder::Choice folder{QDir::cleanPath(QFileInfo(given).absoluteFilePath()),
                                                  kavra::ApplicationFolder::Source::Given};
    if (const QString problem = kavra::ApplicationFolder::Prepare(folder); !problem.isEmpty()) {
        Print(stderr, QStringLiteral("ostrel: error: ") + problem + u'\n');
        return 2;
    }

    kavra::QtPrompter prompter;
    kavra::DesktopPlatform platform;
    kavra::AppContext context(folder.folder, prompter, platform);
    context.gstrCommandInterpreter = QStringLiteral("/bin/sh");
    kavra::KavraApplicationFolder::SetProgramFolder(context, QCoreApplication::applicationDirPath());
    // The texts for the launch's messages, in the first start's language when
    // the folder has no settings. Nothing is saved here, so damage in Kavra's
    // own files is Kavra's to report.
    context.settings = kavra::CatalogueSeed::FirstStartSettings();
    static_cast<void>(kavra::StartUp::LoadSettingsAndTexts(context));
    return kavra::StandaloneLauncher(context).Run(dataFile).ran() ? 0 : 1;
}
