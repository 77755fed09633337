#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace kavra {

namespace {

QString DefaultLockPath()
{
    // The user's own run-time folder: each user of the machine may run Kavra.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty())
        return folder + QStringLiteral("/kavra.lock");
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return QDir::tempPath() + QStringLiteral("/kavra-") + QString::number(qHash(QDir::homePath() + user), 16)
           + QStringLiteral(".lock");
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath)
    : m_lock(lockPath.isEmpty() ? DefaultLockPath() : lockPath)
{
    // A lock left by a crashed run is taken over rather than blocking for ever.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::Acquire()
{
    return m_lock.tryLock(0);
}

} // namespace kavra
