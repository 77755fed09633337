/*
 * Implements the fixture's file helpers on a temporary folder, and a POSIX platform whose volume
 * labels are fixed and whose chosen folder acts as a drive without media.
 */
#include "GameFilesFixture.h"

#include "catalogue/StandingDataStore.h"
#include "support/TestFiles.h"
#include "zip/ZipWriter.h"
#include "app/CatalogueStorage.h"

#include <QDir>
#include <QFileInfo>

namespace kavra::test {

DriveInfo GameFilesPlatform::driveOf(const QString& path) const
{
    // A prefix match, so every path under the folder counts as removable; an empty folder turns
    // this off.
    if (!notReadyFolder.isEmpty() && path.startsWith(notReadyFolder))
        return {DriveInfo::Kind::Removable, notReadyFolder, notReadyFolder};
    return PosixPlatform::driveOf(path);
}

bool GameFilesPlatform::isVolumeReadable(const QString& root) const
{
    // The folder itself is never readable; other roots are answered by the POSIX platform.
    return root != notReadyFolder && PosixPlatform::isVolumeReadable(root);
}

QString GameFilesPlatform::volumeLabel(const QString& root) const
{
    // For example, root "/mnt/a" gives "LABEL OF /mnt/a", whatever the real volume is.
    return QStringLiteral("LABEL OF ") + root;
}

void GameFilesFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // KAVRA_DATA_DIR is joined to the literal at compile time.
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    ASSERT_TRUE(context.localiser.LoadPreceduralTextFromResource());
    CatalogueStorage::SetDisplayTypesAndColours(context);
}

QString GameFilesFixture::write(const QString& relative, const QByteArray& bytes) const
{
    writeBytes(path(relative), bytes);
    return path(relative);
}

QString GameFilesFixture::makeZip(const QString& relative, const QMap<QString, QByteArray>& entries) const
{
    // Entries are first written under zip-staging, at the archive's relative path, and are added
    // to the writer from there.
    const QString staging = path(QStringLiteral("zip-staging/") + relative);
    // Creates the archive's parent folder before ZipWriter opens the path.
    QDir().mkpath(QFileInfo(path(relative)).path());
    ZipWriter writer(path(relative), staging);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        writeBytes(staging + u'/' + it.key(), it.value());
        EXPECT_TRUE(writer.addFile(staging + u'/' + it.key()));
    }
    EXPECT_TRUE(writer.write());
    // The staging copy is removed once the archive is written, so only the archive stays.
    QDir(staging).removeRecursively();
    return path(relative);
}

void GameFilesFixture::makeFolder(const QString& relative) const
{
    ASSERT_TRUE(QDir().mkpath(path(relative)));
}

int GameFilesFixture::addEmulator(const QString& name, bool singleImage)
{
    EmulatorRecord emulator;
    emulator.strName = name;
    emulator.booSingleImage = singleImage;
    emulator.strExtractDirectory = path(QStringLiteral("extract"));
    // Returns the bare number of the new emulator's id.
    return context.catalogue.AddEmulator(emulator).value;
}

int GameFilesFixture::addGame(int emulator, const QString& file, const QString& name)
{
    return context.catalogue.AddGame(name, file, {}, {}, EmulatorId(emulator), false, {}, {}, {}, {}, {}).value;
}

QString GameFilesFixture::registerResource(int emulator, const QString& relative, const QByteArray& bytes)
{
    const QString file = write(relative, bytes);
    context.catalogue.gcolResources.append(
        {file, u'|' + QString::number(emulator) + u'|', context.catalogue.emulator(EmulatorId(emulator)).booSingleImage});
    return file;
}

} // namespace kavra::test
