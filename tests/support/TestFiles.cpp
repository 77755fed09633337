#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kavra::test {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString testDataPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(KAVRA_TESTDATA_DIR "/") + name);
}

QString fixturePath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(KAVRA_FIXTURES_DIR "/") + name);
}

} // namespace kavra::test
