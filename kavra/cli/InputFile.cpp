#include "InputFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kavra::cli {

QString InputFileProblem(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("the file ") + path + QStringLiteral(" does not exist");
    if (S_ISREG(info.st_mode))
        return {};
    QString kind = QStringLiteral("a device");
    if (S_ISDIR(info.st_mode))
        kind = QStringLiteral("a folder");
    else if (S_ISFIFO(info.st_mode))
        kind = QStringLiteral("a FIFO");
    else if (S_ISSOCK(info.st_mode))
        kind = QStringLiteral("a socket");
    return path + QStringLiteral(" is ") + kind + QStringLiteral(", not a file");
}

} // namespace kavra::cli
