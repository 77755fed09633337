#include "CliFixture.h"

#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/TSRStore.h"
#include "support/TestFiles.h"
#include "app/CatalogueStorage.h"

#include <QDir>
#include <QProcess>

namespace kavra::test {

namespace {

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        writeBytes(to + u'/' + name, readBytes(from + u'/' + name));
}

} // namespace

int GameColumn(const char* name)
{
    static const QStringList columns = QStringLiteral(
        "index name manufacturer year emulator file zip_element genre origin display colour players rating "
        "play_count play_seconds playable favourite").split(u' ');
    return int(columns.indexOf(QString::fromLatin1(name)));
}

void CliFixture::SetUp()
{
    ASSERT_TRUE(app.isValid() && work.isValid());
    CopyFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"), AppFile("Languages/English"));
    writeBytes(AppFile("Emulator Icons/Emulators.ico"), "icon");
    context.settings.gstrLanguage = QStringLiteral("English");
    ASSERT_TRUE(context.settings.WriteSettings(context.SettingsFile()));
    context.ResetEmulators();
    // Kavra writes no groups file without groups, but cannot start without one.
    context.catalogue.gstrGroups << QStringLiteral("Classics");
}

int CliFixture::AddEmulator(const QString& name, const QString& exe, bool singleImage, bool directLaunch)
{
    EmulatorRecord emulator;
    emulator.strName = name;
    emulator.strSystem = name + QStringLiteral(" system");
    emulator.strVersion = QStringLiteral("1.0");
    emulator.strEXE = exe;
    emulator.booSingleImage = singleImage;
    emulator.booDirectLaunch = directLaunch;
    return context.catalogue.AddEmulator(emulator).value;
}

int CliFixture::AddGame(const QString& name, const QString& file, int emulatorIndex)
{
    return context.catalogue
        .AddGame(name, file, QString(), QString(), EmulatorId(emulatorIndex), false, QString(), QString(), QString(),
                 QString(), QString())
        .value;
}

void CliFixture::SaveCatalogue()
{
    ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    ASSERT_TRUE(CatalogueStorage::WriteTSRs(context));
    ASSERT_TRUE(CatalogueStorage::WriteGroups(context));
}

CliRun CliFixture::Run(const QStringList& arguments, const QProcessEnvironment& extra,
                       const std::function<void()>& childSetup) const
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAVRA_CLI_PROGRAM), QStringList{QStringLiteral("--app-folder"), app.path()} + arguments);
    CliRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "kavra-cli did not finish: " << arguments.join(u' ').toStdString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList CliFixture::Tsv(const QString& listing, const QStringList& more) const
{
    const CliRun run = Run(QStringList{listing, QStringLiteral("--format"), QStringLiteral("tsv")} + more);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out.split(u'\n', Qt::SkipEmptyParts);
}

QStringList CliFixture::GameRow(const QString& name) const
{
    for (const QString& line : Tsv(QStringLiteral("games"))) {
        const QStringList fields = line.split(u'\t');
        if (fields.value(GameColumn("name")) == name)
            return fields;
    }
    ADD_FAILURE() << "no game named " << name.toStdString();
    return {};
}

} // namespace kavra::test
