// Kavra's entry point: one instance, the loader while the settings, texts
// and catalogue load, then the main window, or with --tv the couch mode.

#include "launch/DesktopPlatform.h"
#include "app/AppContext.h"
#include "windows/shared/FocusFrameStyle.h"
#include "windows/shared/QtPrompter.h"
#include "app/CatalogueLock.h"
#include "app/CatalogueReadAhead.h"
#include "app/CatalogueSaver.h"
#include "app/CatalogueSeed.h"
#include "app/CatalogueSnapshot.h"
#include "app/KavraApplicationFolder.h"
#include "app/SingleInstance.h"
#include "app/StartUp.h"
#include "files/TextFile.h"
#include "localisation/QtTranslations.h"
#include "prompts/Prompter.h"
#include "platform/ProgramOptions.h"
#include "windows/main/frmLoader.h"
#include "windows/main/frmMain.h"
#include "windows/main/GamesPane.h"
#include "windows/main/SessionEnd.h"
#include "windows/main/StartupProbe.h"
#include "shell/DeskAndCouch.h"

#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// With KAVRA_SCREENSHOT=<file>, the main window shows its first game, saves a
// picture of itself into the file and the program ends without saving.
// Nobody is there to answer a message box then: each one is printed to
// standard output and answered with No, Cancel or its default button.
void ScheduleScreenshot(kavra::frmMain& window, const QString& file)
{
    QTimer::singleShot(800, &window, [&window] {
        if (const QList<int> listed = window.Games().Listing(); !listed.isEmpty())
            window.Games().SelectGame(listed.first());
    });
    QTimer::singleShot(2500, &window, [&window, file] {
        const bool saved = window.grab().save(file);
        QApplication::exit(saved ? 0 : 1);
    });
}

void AnswerMessageBoxesUnattended()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Print(stdout, QStringLiteral("message: ") + box->text().simplified() + u'\n');
        // The cautious answer: No or Cancel where there is one. A box whose
        // escape button was never set names none, so look at the roles.
        QAbstractButton* cautious = box->escapeButton();
        for (QAbstractButton* button : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(button);
            if (!cautious && (role == QMessageBox::RejectRole || role == QMessageBox::NoRole))
                cautious = button;
        }
        if (cautious)
            cautious->click();
        else if (QPushButton* answer = box->defaultButton())
            answer->click();
        else
            box->close();
    });
    timer->start(200);
}

// The loader stays on top of every window while the catalogue loads; a
// question asked during the load (the first start's among them) must not be
// hidden behind it.
class LoaderGivesWayToDialogs : public QObject {
public:
    explicit LoaderGivesWayToDialogs(QWidget* loader)
        : m_loader(loader)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            m_loader->hide();
        return false;
    }

private:
    QWidget* m_loader;
};

kavra::ProgramHelp Help()
{
    return {QStringLiteral("kavra"), QStringLiteral("front end for emulators"),
            QStringLiteral("kavra [--tv] [--app-folder DIR]"),
            QStringLiteral("Kavra, a front end for emulators: a catalogue of your games, started in their emulators\n"
                           "with one action. kavra-cli works on the same catalogue without windows.\n\n"
                           "With --tv Kavra starts full screen in its couch mode, for a TV and a gamepad:\n"
                           "systems, their games, a game and its launch (so does a plain start with the\n"
                           "preference to start in it, and View > Kavra (TV) in the main window). Back on\n"
                           "the systems leaves it for the main window.\n\n"
                           "F1 in any window of Kavra opens the user guide at that window's page."),
            QStringLiteral("~/.local/share/Kavra")};
}

// Takes --tv out of the options (not past "--"): the couch mode is Kavra's
// own option, the others are every desktop program's.
bool TakeTvOption(QStringList& arguments)
{
    bool found = false;
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--");) {
        if (arguments[i] == QLatin1String("--tv")) {
            arguments.removeAt(i);
            found = true;
        } else {
            ++i;
        }
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    // Help, version and a bad folder are answered before a display is needed.
    QStringList arguments = kavra::ProgramOptions::FromArgv(argc, argv);
    const bool tv = TakeTvOption(arguments);
    kavra::ProgramOptions options = kavra::ProgramOptions::Parse(arguments);
    if (const QString answer = Help().Answer(options.action, QStringLiteral(KAVRA_VERSION)); !answer.isEmpty()) {
        Print(stdout, answer);
        return 0;
    }
    // An error here may be one of Qt's own options (-style, -platform, ...), read again below.
    if (options.action == kavra::ProgramOptions::Action::Run && !options.appFolder.isEmpty()) {
        const QString problem = kavra::ApplicationFolder::Prepare(kavra::KavraApplicationFolder::Choose({}, options.appFolder));
        if (!problem.isEmpty()) {
            Print(stderr, QStringLiteral("kavra: error: ") + problem + u'\n');
            return 2;
        }
    }

    QApplication app(argc, argv);
    kavra::ReportFileSizeLimitAsError();
    // Every button, box and list shows the focus, also before Tab was pressed.
    QApplication::setStyle(new kavra::FocusFrameStyle);
    QApplication::setApplicationName(QStringLiteral("Kavra"));
    QApplication::setApplicationVersion(QStringLiteral(KAVRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kavra.Kavra"));
    arguments = QCoreApplication::arguments();
    TakeTvOption(arguments);
    options = kavra::ProgramOptions::Parse(arguments);
    if (options.action == kavra::ProgramOptions::Action::Error) {
        Print(stderr, QStringLiteral("kavra: error: ") + options.error + QStringLiteral(" (see kavra --help)\n"));
        return 2;
    }

    kavra::SingleInstance instance;
    if (!instance.Acquire()) {
        QMessageBox::critical(nullptr, QStringLiteral("Kavra"), QString::fromLatin1(kavra::SingleInstance::RefusalText));
        return 1;
    }

    const QString programFolder = QCoreApplication::applicationDirPath();
    const kavra::ApplicationFolder::Choice folder = kavra::KavraApplicationFolder::Choose(programFolder, options.appFolder);
    if (const QString problem = kavra::ApplicationFolder::Prepare(folder); !problem.isEmpty()) {
        Print(stderr, QStringLiteral("kavra: error: ") + problem + u'\n');
        QMessageBox::critical(nullptr, QStringLiteral("Kavra"), QStringLiteral("Kavra cannot start: ") + problem + u'.');
        return 1;
    }

    // kavra-cli may be changing this catalogue: Kavra saving over it while
    // it runs would lose what the command saves.
    const QString appFolder = QDir::toNativeSeparators(folder.folder);
    kavra::CatalogueLock catalogueLock(appFolder);
    if (!catalogueLock.Acquire()) {
        const QString problem = !catalogueLock.Problem().isEmpty()
            ? QStringLiteral("Kavra cannot start: ") + catalogueLock.Problem() + u'.'
            : QStringLiteral("The catalogue in %1 is in use by another program (kavra-cli, or Kavra on another "
                             "computer). Start Kavra again when it has finished.").arg(appFolder);
        Print(stderr, QStringLiteral("kavra: error: ") + problem + u'\n');
        QMessageBox::critical(nullptr, QStringLiteral("Kavra"), problem);
        return 1;
    }
    if (const QString problem = kavra::StartUp::RecoverInterruptedSaves(appFolder); !problem.isEmpty()) {
        Print(stderr, QStringLiteral("kavra: error: ") + problem + u'\n');
        QMessageBox::critical(nullptr, QStringLiteral("Kavra"),
                              QStringLiteral("Kavra cannot start: a change to the catalogue that was cut short "
                                             "cannot be finished: %1.").arg(problem));
        return 1;
    }

    kavra::QtPrompter prompter;
    kavra::DesktopPlatform platform;
    kavra::AppContext context(appFolder, prompter, platform);
    context.gstrCommandInterpreter = QStringLiteral("/bin/sh");
    kavra::KavraApplicationFolder::SetProgramFolder(context, programFolder);

    const QString screenshot = qEnvironmentVariable("KAVRA_SCREENSHOT");
    if (!screenshot.isEmpty())
        AnswerMessageBoxesUnattended();

    // A folder without a catalogue starts with an empty one.
    const kavra::CatalogueSeed::Result seed = kavra::CatalogueSeed::SeedEmptyCatalogue(context);
    const QList<kavra::ReadError> damaged = kavra::StartUp::LoadSettingsAndTexts(context);
    // The emulators and games are read while the windows are made.
    std::optional<kavra::CatalogueReadAhead> readAhead;
    if (!seed.failed())
        readAhead.emplace(context);

    auto* loader = new kavra::frmLoader;
    loader->show();
    LoaderGivesWayToDialogs loaderGivesWay(loader);
    app.installEventFilter(&loaderGivesWay);
    loader->repaint();
    QApplication::processEvents();
    prompter.setProgressSink([loader](qint64 value, qint64 maximum, const QString& message) {
        loader->ShowProgress(value, maximum, message);
    });
    // Qt's own buttons and dialogs follow the chosen language; without Qt's
    // translations for it they stay English, which is no reason to stop.
    static_cast<void>(kavra::QtTranslations::Install(app, context.settings.gstrLanguage));
    kavra::StartUp::ReportDamagedFiles(context, damaged);
    if (seed.failed()) {
        loader->close();
        kavra::CatalogueSeed::Report(context, seed);
        return 1;
    }
    // Every change is saved as it is made, on a thread of its own; a
    // screenshot run saves nothing.
    std::optional<kavra::CatalogueSaver> saver;
    if (screenshot.isEmpty())
        saver.emplace(context);
    kavra::frmMain window(context);
    prompter.setParentWindow(&window);
    // From here on a signal or the session's end saves everything first.
    if (saver)
        new kavra::SessionEnd(window, context);
    if (screenshot.isEmpty() && kavra::DeskAndCouch::StartsInCouch(context, tv))
        window.ListGamesWhenShown();
    const bool loaded = window.Load(readAhead ? &*readAhead : nullptr);
    prompter.setProgressSink({});
    app.removeEventFilter(&loaderGivesWay);
    loader->close();
    delete loader;
    if (!loaded)
        return 1;
    // Media files that a run cut short moved without saving where they went.
    if (const kavra::FileWrite repaired = kavra::StartUp::RepairInterruptedMoves(context); !repaired)
        context.localiser.DisplayMessage(kavra::Message::FileNotWritten,
                                         kavra::CatalogueSnapshot::Name(kavra::CatalogueFile::Games),
                                         kavra::msgbox::Exclamation, repaired.text());
    kavra::StartupProbe::Watch(&window);
    // The couch mode shows the same catalogue and launches through the same
    // session; leaving it shows the main window, which was loaded behind it.
    // Its library is loaded when it is first shown. A screenshot is of the
    // main window.
    kavra::DeskAndCouch shown(context, window, kavra::DeskAndCouch::FromLibrary(context));
    QObject::connect(&shown, &kavra::DeskAndCouch::gamepadProblem, [](const QString& problem) {
        Print(stderr, QStringLiteral("kavra: ") + problem + u'\n');
    });
    QObject::connect(&window, &kavra::frmMain::couchModeRequested, &shown, &kavra::DeskAndCouch::showCouch);
    // On the TV, Kavra's messages are the couch mode's, answered with a gamepad.
    QObject::connect(&shown, &kavra::DeskAndCouch::couchShownChanged, [&prompter, &shown](bool couch) {
        if (!couch) {
            prompter.setMessageShower({});
            return;
        }
        prompter.setMessageShower([&shown](const QString& title, const QString& text, const QStringList& buttons,
                                          int defaultButton) {
            return shown.couch()->tell(title, text, buttons, defaultButton);
        });
    });
    if (screenshot.isEmpty())
        shown.start(tv);
    else
        window.show();

    if (!screenshot.isEmpty())
        ScheduleScreenshot(window, screenshot);
    const int code = app.exec();
    // What is told while the rest ends (a save that failed) goes to a message box.
    prompter.setMessageShower({});
    return code;
}
