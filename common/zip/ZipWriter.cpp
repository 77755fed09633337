#include "zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace kavra {

ZipWriter::ZipWriter(QString archivePath, QString baseFolder)
    : m_archivePath(std::move(archivePath))
    , m_baseFolder(std::move(baseFolder))
{
}

bool ZipWriter::addFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    m_files.append(info.absoluteFilePath());
    return true;
}

QString ZipWriter::entryName(const QString& path) const
{
    const QString relative = QDir(m_baseFolder).relativeFilePath(path);
    if (relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return QFileInfo(path).fileName();
    return relative;
}

bool ZipWriter::write()
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(m_archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const QString& path : m_files) {
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        if (!source || zip_file_add(archive, entryName(path).toUtf8().constData(), source,
                                    ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace kavra
