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
#include "TerminalPrompter.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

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

// Whether windows can be shown: an X or Wayland display to connect to, and
// no platform chosen that draws nowhere.
bool HasDisplay()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

} // namespace

int main(int argc, char** argv)
{
    kavra::ProgramOptions options = kavra::ProgramOptions::Parse(kavra::ProgramOptions::FromArgv(argc, argv), 1);
    if (const QString answer = Help().Answer(options.action, QStringLiteral(KAVRA_VERSION)); !answer.isEmpty()) {
        Print(stdout, answer);
        return 0;
    }

    // Without a display a message box waits for ever: the launcher then says
    // what it has to say on standard error, and the exit status tells the rest.
    std::unique_ptr<QCoreApplication> app;
    if (HasDisplay())
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    kavra::ReportFileSizeLimitAsError();
    QCoreApplication::setApplicationName(QStringLiteral("Kavra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVRA_VERSION));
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

    QFile errors;
    errors.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    std::unique_ptr<kavra::Prompter> prompter;
    if (qobject_cast<QApplication*>(app.get()))
        prompter = std::make_unique<kavra::QtPrompter>();
    else
        prompter = std::make_unique<kavra::cli::TerminalPrompter>(errors, false, QStringLiteral("ostrel"));
    kavra::DesktopPlatform platform;
    kavra::AppContext context(folder.folder, *prompter, platform);
    context.gstrCommandInterpreter = QStringLiteral("/bin/sh");
    kavra::KavraApplicationFolder::SetProgramFolder(context, QCoreApplication::applicationDirPath());
    // The texts for the launch's messages, in the first start's language when
    // the folder has no settings. Nothing is saved here, so damage in Kavra's
    // own files is Kavra's to report.
    context.settings = kavra::CatalogueSeed::FirstStartSettings();
    static_cast<void>(kavra::StartUp::LoadSettingsAndTexts(context));
    return kavra::StandaloneLauncher(context).Run(dataFile).ran() ? 0 : 1;
}
