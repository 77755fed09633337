// Kavra's entry point: one instance, the loader while the settings, texts
// and catalogue load, then the main window.

#include "launch/DesktopPlatform.h"
#include "app/AppContext.h"
#include "windows/shared/QtPrompter.h"
#include "app/CatalogueLock.h"
#include "app/SingleInstance.h"
#include "app/StartUp.h"
#include "files/TextFile.h"
#include "windows/main/frmLoader.h"
#include "windows/main/frmMain.h"
#include <tallix/Tallix.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

namespace {

QString ApplicationFolder()
{
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    return folder;
}

// With KAVRA_SCREENSHOT=<file>, the main window shows its first game, saves a
// picture of itself into the file and the program ends without saving.
void ScheduleScreenshot(kavra::frmMain& window, const QString& file)
{
    QTimer::singleShot(800, &window, [&window] {
        if (window.lstGames->ListCount() > 0)
            window.lstGames->setListIndex(0);
    });
    QTimer::singleShot(2500, &window, [&window, file] {
        const bool saved = window.grab().save(file);
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kavra::ReportFileSizeLimitAsError();
    QApplication::setApplicationName(QStringLiteral("Kavra"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));

    kavra::SingleInstance instance;
    if (!instance.Acquire()) {
        QMessageBox::critical(nullptr, QStringLiteral("Kavra"), QString::fromLatin1(kavra::SingleInstance::RefusalText));
        return 1;
    }

    // kavra-cli may be changing this catalogue: what it saves would be lost
    // when Kavra saves at its close.
    const QString appFolder = ApplicationFolder();
    kavra::CatalogueLock catalogueLock(appFolder);
    if (!catalogueLock.Acquire()) {
        QMessageBox::critical(nullptr, QStringLiteral("Kavra"),
                              QStringLiteral("The catalogue in %1 is in use by another program (kavra-cli, or "
                                             "Kavra on another computer). Start Kavra again when it has finished.")
                                  .arg(appFolder));
        return 1;
    }

    kavra::QtPrompter prompter;
    kavra::DesktopPlatform platform;
    kavra::AppContext context(appFolder, prompter, platform);
    context.gstrCommandInterpreter = QStringLiteral("/bin/sh");

    auto* loader = new kavra::frmLoader;
    loader->show();
    loader->repaint();
    QApplication::processEvents();
    prompter.setProgressSink([loader](qint64 value, qint64 maximum, const QString& message) {
        loader->ShowProgress(value, maximum, message);
    });

    kavra::StartUp::ReportDamagedFiles(context, kavra::StartUp::LoadSettingsAndTexts(context));
    kavra::frmMain window(context);
    prompter.setParentWindow(&window);
    const bool loaded = window.Load();
    prompter.setProgressSink({});
    loader->close();
    delete loader;
    if (!loaded)
        return 1;
    window.show();

    const QString screenshot = qEnvironmentVariable("KAVRA_SCREENSHOT");
    if (!screenshot.isEmpty())
        ScheduleScreenshot(window, screenshot);
    return app.exec();
}
