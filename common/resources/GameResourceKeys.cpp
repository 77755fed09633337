#include "resources/GameResourceKeys.h"

#include "files/FileCrc.h"
#include "files/PathStyle.h"
#include "zip/ZipReader.h"

#include <algorithm>

namespace kavra {

namespace {

QString ZipEntryCrcKey(const QString& archivePath, const QString& element)
{
    ZipReader reader(archivePath);
    return reader.list() == ZipReader::Ok ? reader.entryCrc(element) : QString();
}

} // namespace

GameResourceKeys GetGameResourceKeys(const QString& strFile, const QString& strZipElement,
                                     bool booSingleImage)
{
    GameResourceKeys keys;
    keys.nameKey = GameNameKey(strFile).toString();
    if (booSingleImage)
        keys.crcKey = GameCrcKey(strFile, strZipElement);
    return keys;
}

QStringView GameNameKey(const QString& strFile)
{
    // One trailing separator goes first; a lone POSIX root, which FileName
    // keeps, gives the same empty name. Plain scans from the end: the
    // QStringView searches cost more than these short names.
    const QChar separator = PathSeparator(NativePathStyle);
    QStringView path(strFile);
    if (path.endsWith(separator))
        path.chop(1);
    const QStringView name(std::find(path.rbegin(), path.rend(), separator).base(), path.end());
    // A "." in first place starts a hidden name, not an extension.
    const qsizetype dot = std::find(name.rbegin(), name.rend(), QLatin1Char('.')).base() - name.begin() - 1;
    return dot > 0 ? name.left(dot) : name;
}

QString GameCrcKey(const QString& strFile, const QString& strZipElement)
{
    return strFile.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive) ? ZipEntryCrcKey(strFile, strZipElement)
                                                                         : CrcOfFile(strFile);
}

bool HasCrcKey(const QString& strFile, const QString& strZipElement)
{
    return !strZipElement.isEmpty() || !strFile.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

} // namespace kavra
