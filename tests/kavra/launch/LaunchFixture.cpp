/*
 * Builds the shared launch fixture: a temporary folder holding an "app" application folder, with
 * the English message and procedural texts loaded and the emulators reset. It also provides
 * helpers that place executables, add games and write ZIP archives with libzip. The constructor
 * sets process environment variables that tests change per case, for example KAVRA_SLEEP_MS to 300
 * or KAVRA_EXIT_CODE to 2. Because those variables are process-wide, any change a test makes
 * carries over to later tests until reset.
 */
#include "LaunchFixture.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <zip.h>

namespace kavra::test {

LaunchFixture::LaunchFixture()
    : context(dir.filePath(QStringLiteral("app")), prompter, platform)
{
    QDir().mkpath(context.gstrAppPath);
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    EXPECT_TRUE(context.localiser.LoadMessagesFromResource());
    EXPECT_TRUE(context.localiser.LoadPreceduralTextFromResource());
    context.ResetEmulators();
    recordFile = dir.filePath(QStringLiteral("argv.txt"));
    // Set in the environment so that launched child processes inherit it. Tests read the argument
    // record back from recordFile.
    qputenv("KAVRA_RECORD_FILE", recordFile.toLocal8Bit());
    qputenv("KAVRA_SLEEP_MS", "0");
    qputenv("KAVRA_EXIT_CODE", "0");
}

QString LaunchFixture::installRecorder(const QString& relative) const
{
    const QString target = dir.filePath(relative);
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(QStringLiteral(KAVRA_ARGV_RECORDER), target));
    // Owner-only read, write and execute is enough for the tests to run it. Tests remove the
    // execute bit again to make a launch fail.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return target;
}

QString LaunchFixture::installScript(const QString& relative, const QByteArray& body) const
{
    const QString target = dir.filePath(relative);
    writeBytes(target, "#!/bin/sh\n" + body);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return target;
}

int LaunchFixture::addGame(const QString& name, const QString& file, int emulator, const QString& parameterOn)
{
    return context.catalogue.AddGame(name, file, QString(), QString(), EmulatorId(emulator), false, {}, {}, {}, {},
                                     parameterOn).value;
}

void LaunchFixture::writeZip(const QString& archive, const QList<std::pair<QString, QByteArray>>& entries)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // An ASSERT in this void function only returns from writeZip. The calling test goes on, with
    // the failure recorded.
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : entries) {
        // A freep of 0 leaves the buffer owned by the caller. The QByteArray data in entries must
        // therefore stay alive until zip_close, which is when the archive is actually written.
        zip_source_t* source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        ASSERT_GE(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

} // namespace kavra::test
