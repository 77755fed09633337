#include "ToolsFixture.h"

#include "catalogue/StandingDataStore.h"
#include "support/TestFiles.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QFileInfo>

namespace kavra::test {

DriveInfo ToolsPlatform::driveOf(const QString& path) const
{
    if (!notReadyFolder.isEmpty() && path.startsWith(notReadyFolder))
        return {DriveInfo::Kind::Removable, notReadyFolder, notReadyFolder};
    return PosixPlatform::driveOf(path);
}

bool ToolsPlatform::isVolumeReadable(const QString& root) const
{
    return root != notReadyFolder && PosixPlatform::isVolumeReadable(root);
}

QString ToolsPlatform::volumeLabel(const QString& root) const
{
    return QStringLiteral("LABEL OF ") + root;
}

void ToolsFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
    ASSERT_TRUE(context.localiser.LoadPreceduralTextFromResource());
    StandingDataStore::SetDisplayTypesAndColours(context);
}

QString ToolsFixture::write(const QString& relative, const QByteArray& bytes) const
{
    writeBytes(path(relative), bytes);
    return path(relative);
}

QString ToolsFixture::makeZip(const QString& relative, const QMap<QString, QByteArray>& entries) const
{
    const QString staging = path(QStringLiteral("zip-staging/") + relative);
    QDir().mkpath(QFileInfo(path(relative)).path());
    ZipWriter writer(path(relative), staging);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        writeBytes(staging + u'/' + it.key(), it.value());
        EXPECT_TRUE(writer.addFile(staging + u'/' + it.key()));
    }
    EXPECT_TRUE(writer.write());
    QDir(staging).removeRecursively();
    return path(relative);
}

void ToolsFixture::makeFolder(const QString& relative) const
{
    ASSERT_TRUE(QDir().mkpath(path(relative)));
}

int ToolsFixture::addEmulator(const QString& name, bool singleImage)
{
    EmulatorRecord emulator;
    emulator.strName = name;
    emulator.booSingleImage = singleImage;
    emulator.strExtractDirectory = path(QStringLiteral("extract"));
    return context.catalogue.AddEmulator(emulator);
}

int ToolsFixture::addGame(int emulator, const QString& file, const QString& name)
{
    return context.catalogue.AddGame(name, file, {}, {}, emulator, false, {}, {}, {}, {}, {});
}

QString ToolsFixture::registerResource(int emulator, const QString& relative, const QByteArray& bytes)
{
    const QString file = write(relative, bytes);
    context.catalogue.gcolResources.append(
        {file, u'|' + QString::number(emulator) + u'|', context.catalogue.gudtEmulators[emulator].booSingleImage});
    return file;
}

} // namespace kavra::test
