#include "resources/GameResourceKeys.h"

#include "files/FileCrc.h"
#include "files/PathNames.h"
#include "zip/ZipReader.h"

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
    keys.nameKey = FileName(strFile, false);
    if (!booSingleImage)
        return keys;
    keys.crcKey = strFile.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)
        ? ZipEntryCrcKey(strFile, strZipElement)
        : CrcOfFile(strFile);
    return keys;
}

} // namespace kavra
