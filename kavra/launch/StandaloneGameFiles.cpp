#include "launch/StandaloneGameFiles.h"

#include "files/PathNames.h"
#include "files/TextFile.h"
#include "launch/CommandComposer.h"
#include "launch/GameArchive.h"
#include "launch/LaunchSession.h"
#include "launch/StandaloneLauncher.h"
#include "platform/Platform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "text/AnsiText.h"

#include <QDir>
#include <QFileInfo>

namespace kavra {

namespace {

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

StandaloneGameFiles::StandaloneGameFiles(AppContext& context, LaunchDialect dialect)
    : m_context(context), m_dialect(dialect)
{
}

QString StandaloneGameFiles::DataFilePath(int gameIndex) const
{
    const GameRecord& game = m_context.catalogue.game(GameId(gameIndex));
    return m_context.AppFile(QString::fromLatin1(GameFilesFolder)) + QLatin1Char('/')
           + FileName(game.strFile, false, m_dialect.pathStyle()) + QString::fromLatin1(Extension);
}

QString StandaloneGameFiles::LauncherPath() const
{
    // Installed beside Kavra; programs on Windows carry ".exe".
    const QString folder = m_context.programFolder.isEmpty() ? m_context.gstrAppPath : m_context.programFolder;
    return folder + QLatin1Char('/') + QLatin1String(StandaloneLauncher::ProgramName)
           + (m_dialect.isWindows() ? QStringLiteral(".exe") : QString());
}

QString StandaloneGameFiles::DataFileText(int gameIndex, const QString& generated) const
{
    const Settings& settings = m_context.settings;
    const GameRecord& game = m_context.catalogue.game(GameId(gameIndex));
    const EmulatorRecord& emulator = m_context.catalogue.emulator(game.emulator());
    const QString folder = m_dialect.folderOf(CommandComposer::ChosenExecutable(emulator, &game));
    const qsizetype split = generated.indexOf(QLatin1String("\r\n"));

    QStringList lines{
        FileName(game.strFile, true, m_dialect.pathStyle()) + QStringLiteral("¬") + emulator.strName,
        generated.left(split),
        split < 0 ? QString() : generated.mid(split + 2),
        GameArchive::NeedsExtraction(emulator, game) ? game.strFile : QString(),
        folder.left(1),
        folder.mid(m_dialect.rootLength()),
        Flag(emulator.booDirectLaunch),
        Flag(settings.gbooDisableScreenSaver),
        Flag(settings.gbooDisableWindowsKeys),
        Flag(settings.gbooDeleteExtractedFiles),
    };
    if (emulator.booUseTSRs) {
        for (const TSRRecord& tsr : m_context.catalogue.gudtTSRs) {
            if (!tsr.strProgram.isEmpty())
                lines << tsr.strProgram + QLatin1Char(' ') + tsr.strTSRParameters;
        }
    }
    lines << QString::fromLatin1(TsrEnd);
    QString text = JoinLines(lines);
    const QString& configuration = emulator.strConfigurationFile;
    if (!configuration.isEmpty() && QFileInfo(configuration).isFile())
        text += configuration + QStringLiteral("\r\n") + ReadWholeFile(configuration) + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n");
}

StandaloneGameFiles::Made StandaloneGameFiles::MakeFiles(int gameIndex, bool makeShortcut)
{
    Made made;
    const QString generated = LaunchSession(m_context, m_dialect).fnLaunchEmulation({}, gameIndex, false, true);
    // A cancelled confirmation abandons the whole step.
    if (generated.isEmpty()) {
        made.outcome = Made::Outcome::Cancelled;
        return made;
    }
    made.dataFile = DataFilePath(gameIndex);
    const QString folder = QFileInfo(made.dataFile).path();
    // A drive that is not ready gets no data file, yet the shortcut is made.
    if (m_context.DriveReady(folder)) {
        const FileWrite written = QDir().mkpath(folder)
            ? WriteFileAtomically(made.dataFile, EncodeAnsi(DataFileText(gameIndex, generated)))
            : FileWrite::Failed(folder, QStringLiteral("the folder could not be created"));
        if (!written) {
            made.outcome = Made::Outcome::NotWritten;
            made.failure = written.text();
            return made;
        }
    } else {
        made.outcome = Made::Outcome::DriveNotReady;
        made.failure = folder + QStringLiteral(": the drive is not ready");
    }
    if (!makeShortcut)
        return made;

    const GameRecord& game = m_context.catalogue.game(GameId(gameIndex));
    const EmulatorRecord& emulator = m_context.catalogue.emulator(game.emulator());
    MenuShortcut shortcut;
    shortcut.folder = QString::fromLatin1(MenuFolder);
    shortcut.name = emulator.strName + QStringLiteral(" [") + game.strName + QLatin1Char(']');
    shortcut.target = LauncherPath();
    shortcut.workingFolder = m_context.gstrAppPath;
    shortcut.arguments = QFileInfo(made.dataFile).absoluteFilePath();
    shortcut.iconFile = emulator.strIconFile;
    made.shortcut = shortcut.folder + u'/' + shortcut.name;
    // "A shortcut was created" must not be said of one that was not.
    if (m_context.platform.createMenuShortcut(shortcut).isEmpty()) {
        made.outcome = Made::Outcome::ShortcutNotMade;
        made.failure = made.shortcut + QStringLiteral(" could not be made");
    }
    return made;
}

void StandaloneGameFiles::MakeGameStandaloneFiles(int gameIndex)
{
    if (gameIndex < 0) {
        m_context.localiser.DisplayMessage(Message::NoGameSelected, QString(), msgbox::Information);
        return;
    }
    const Made made = MakeFiles(gameIndex, true);
    switch (made.outcome) {
    case Made::Outcome::Cancelled:
        return;
    case Made::Outcome::NotWritten:
        m_context.localiser.DisplayMessage(Message::FileNotWritten, made.dataFile, msgbox::Exclamation, made.failure);
        return;
    case Made::Outcome::ShortcutNotMade:
        m_context.localiser.DisplayMessage(Message::FileNotWritten, made.shortcut, msgbox::Exclamation);
        return;
    case Made::Outcome::Made:
    case Made::Outcome::DriveNotReady:
        break;
    }
    m_context.localiser.DisplayMessage(Message::ShortcutMade, m_context.catalogue.game(GameId(gameIndex)).strName,
                                       msgbox::Information);
}

} // namespace kavra
