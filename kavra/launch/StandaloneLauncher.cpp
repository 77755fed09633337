#include "launch/StandaloneLauncher.h"

#include "app/AppContext.h"
#include "catalogue/DataFormat.h"
#include "catalogue/GamesStore.h"
#include "files/PathNames.h"
#include "files/RegularFile.h"
#include "files/TextFile.h"
#include "launch/ConfigurationEntries.h"
#include "launch/LaunchPlan.h"
#include "launch/LaunchSession.h"
#include "launch/StandaloneGameData.h"
#include "process/CommandLine.h"
#include "prompts/Prompter.h"
#include "text/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace kavra {

StandaloneLauncher::StandaloneLauncher(AppContext& context, LaunchDialect dialect)
    : m_context(context), m_dialect(dialect)
{
}

QString StandaloneLauncher::AppFolderOf(const QString& dataFile)
{
    return QFileInfo(QFileInfo(dataFile).absolutePath()).absolutePath();
}

LaunchPlan StandaloneLauncher::PlanOf(const StandaloneGameData& data) const
{
    LaunchPlan plan;
    plan.command = data.commandLine;
    plan.executableFolder = data.executableFolder;
    plan.batch = !data.directLaunch;
    plan.extractionDirectory = data.extractionDirectory;
    // The command names the program in its own folder.
    const QStringList words = SplitCommandLine(data.commandLine);
    const QString program = words.isEmpty() ? QString() : FileName(words.first(), true, m_dialect.pathStyle());
    const QString folder = data.executableFolder;
    plan.executable = folder.endsWith(m_dialect.separator()) ? folder + program : folder + m_dialect.separator() + program;
    if (!data.configurationFile.isEmpty() && data.configurationText)
        plan.configuration = ConfigurationEntries::PreparedChange(data.configurationFile, *data.configurationText);
    return plan;
}

LaunchOutcome StandaloneLauncher::Run(const QString& dataFile)
{
    StandaloneGameData data;
    if (const ReadResult read = StandaloneGameData::ReadFile(dataFile, m_dialect, data); !read) {
        m_context.localiser.DisplayMessage(Message::StandaloneDataUnreadable, dataFile, msgbox::Exclamation,
                                           read.error().text());
        return {};
    }
    Catalogue& catalogue = m_context.catalogue;
    catalogue.ResetEmulators(Catalogue::FavouritesEmulator(QString(), QString(), QString(), 0));
    EmulatorRecord emulator;
    emulator.strName = data.emulatorName;
    emulator.booDirectLaunch = data.directLaunch;
    emulator.booUseTSRs = !data.tsrs.isEmpty();
    emulator.booProcessZips = data.archive.isEmpty();
    const EmulatorId emulatorId = catalogue.AddEmulator(emulator);
    const QString file = data.archive.isEmpty() ? data.gameFileName : data.archive;
    const GameId game = catalogue.AddGame(data.gameFileName, file, data.extractionDirectory, QString(), emulatorId,
                                          false, {}, {}, {}, {}, {});
    catalogue.gudtTSRs = data.tsrs.isEmpty() ? QList<TSRRecord>{TSRRecord{}} : data.tsrs;
    Settings& settings = m_context.settings;
    settings.gbooDisableScreenSaver = data.disableScreenSaver;
    settings.gbooDisableWindowsKeys = data.disableWindowsKeys;

    const LaunchOutcome outcome =
        LaunchSession(m_context, m_dialect).RunComposed(game.value, PlanOf(data), data.deleteExtractedFiles);
    if (!outcome.ran())
        return outcome;
    if (const FileWrite recorded =
            RecordSession(data.gameFileName, data.emulatorName, catalogue.game(game).dtePlayTime);
        !recorded)
        m_context.localiser.DisplayMessage(Message::StatisticsNotSaved,
                                           m_context.AppFile(QString::fromLatin1(GamesStore::RunStatsFileName)),
                                           msgbox::Exclamation, recorded.text());
    return outcome;
}

FileWrite StandaloneLauncher::RecordSession(const QString& gameFileName, const QString& emulatorName, double days)
{
    const QString path = m_context.AppFile(QString::fromLatin1(GamesStore::RunStatsFileName));
    // Two games started from shortcuts may end at the same moment.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000))
        return FileWrite::Failed(path, QStringLiteral("another program held its lock"));
    QByteArray bytes;
    QFile file;
    if (const RegularFileOpen opened = OpenRegularFile(file, path); opened) {
        bytes = file.readAll();
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
    } else if (opened.status != RegularFileOpen::Status::Missing) {
        return FileWrite::Failed(path, opened.reason);
    }
    bytes += EncodeAnsi(gameFileName + QChar(0xAC) + emulatorName + QChar(0xAC) + DateTimeText(days)
                        + QStringLiteral("\r\n"));
    return WriteFileAtomically(path, bytes);
}

} // namespace kavra
