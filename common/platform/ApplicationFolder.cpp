#include "platform/ApplicationFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kavra {

namespace {

QString Clean(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

bool ApplicationFolder::IsPortable(const QString& programFolder, const QStringList& dataFiles)
{
    if (programFolder.isEmpty())
        return false;
    // QDir's name filters ignore case unless told otherwise, as Windows names do.
    return !QDir(programFolder).entryList(QStringList{QString::fromLatin1(PortableMarker)} + dataFiles, QDir::Files)
                .isEmpty();
}

ApplicationFolder::Choice ApplicationFolder::Choose(const QString& programFolder, const QStringList& dataFiles,
                                                    const QString& given, const QString& userDataFolder)
{
    if (!given.isEmpty())
        return {Clean(given), Source::Given};
    if (IsPortable(programFolder, dataFiles))
        return {Clean(programFolder), Source::Portable};
    return {Clean(userDataFolder), Source::UserData};
}

QString ApplicationFolder::UserDataFolder(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + name;
}

QString ApplicationFolder::Prepare(const Choice& choice)
{
    const QString& folder = choice.folder;
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return folder + QStringLiteral(" is not a folder");
    if (!info.exists()) {
        const QString parent = QFileInfo(folder).path();
        if (choice.source == Source::Given && !QFileInfo(parent).isDir())
            return folder + QStringLiteral(" cannot be created: its parent folder ") + parent
                   + QStringLiteral(" does not exist");
        if (!QDir().mkpath(folder))
            return folder + QStringLiteral(" cannot be created: permission denied or the disk is full");
        return {};
    }
    if (!info.isReadable() || !info.isExecutable())
        return folder + QStringLiteral(" cannot be opened: permission denied");
    return {};
}

QString ApplicationFolder::SharedDataFolder(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return {};
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/" KAVRA_BIN_TO_DATA "/kavra"));
    if (QFileInfo(installed).isDir())
        return installed;
#if defined(KAVRA_BUILD_DIR) && defined(KAVRA_SOURCE_DATA_DIR)
    // A program run where it was built reads the data it was built with.
    const QString build = QDir::cleanPath(QStringLiteral(KAVRA_BUILD_DIR)) + QLatin1Char('/');
    if (QDir::cleanPath(programFolder).startsWith(build))
        return QStringLiteral(KAVRA_SOURCE_DATA_DIR);
#endif
    return {};
}

} // namespace kavra
