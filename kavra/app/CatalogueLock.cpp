#include "app/CatalogueLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kavra {

namespace {

// What the lock file is when it is not one Kavra could have made; empty when
// it is a regular file or there is none. Looked at without opening it: a FIFO
// would block the open, a device such as /dev/zero would never end.
QString WrongKind(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    QString kind;
    if (S_ISLNK(info.st_mode)) {
        const QString target = QFileInfo(path).symLinkTarget();
        kind = QFileInfo::exists(path) ? QStringLiteral("a link to %1").arg(target)
                                       : QStringLiteral("a link to %1, which does not exist").arg(target);
    } else if (S_ISDIR(info.st_mode)) {
        kind = QStringLiteral("a folder");
    } else if (S_ISFIFO(info.st_mode)) {
        kind = QStringLiteral("a FIFO");
    } else if (S_ISSOCK(info.st_mode)) {
        kind = QStringLiteral("a socket");
    } else {
        kind = QStringLiteral("a device");
    }
    return path + QStringLiteral(" is ") + kind
           + QStringLiteral(", not a lock file Kavra made; remove it when no Kavra or kavra-cli is using the catalogue");
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isFile() && !info.isSymLink())
        return {};
    return path + QStringLiteral(" is not a lock file Kavra made; remove it when no Kavra or kavra-cli is using the catalogue");
#endif
}

} // namespace

CatalogueLock::CatalogueLock(const QString& appFolder)
    : m_path(QDir(appFolder).filePath(QString::fromLatin1(FileName))), m_lock(m_path)
{
    // A lock left by a program that crashed is taken over.
    m_lock.setStaleLockTime(0);
}

bool CatalogueLock::Acquire()
{
    m_problem.clear();
    if (m_problem = WrongKind(m_path); !m_problem.isEmpty())
        return false;
    const QFileInfo file(m_path);
    // Not a lock at all: it would be read whole to find that out.
    if (file.size() > kLargestLockBytes)
        QFile::remove(m_path);
    if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError)
        return true;
    // A lock that names nobody (empty or garbled) holds nobody back either;
    // one younger than a second may still be being written by its holder,
    // so it is given that second (it may also be what a program killed while
    // taking the lock left). A time in the future (a clock set wrong) makes
    // no lock young.
    qint64 pid = 0;
    QString host;
    QString application;
    for (;;) {
        if (m_lock.getLockInfo(&pid, &host, &application))
            return false;
        const qint64 age = QFileInfo(m_path).lastModified().msecsTo(QDateTime::currentDateTime());
        if (age < 0 || age >= kGarbledLockMilliseconds)
            break;
        QThread::msleep(50);
    }
    m_lock.removeStaleLockFile();
    return m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError;
}

} // namespace kavra
