#pragma once

#include "support/TestFiles.h"

#include <QStringList>

namespace kavra::test {

// What argv_recorder wrote: its working folder and its arguments.
struct ArgvRecord {
    QString folder;
    QStringList arguments;
};

inline ArgvRecord ReadArgvRecord(const QString& path)
{
    QStringList lines = QString::fromUtf8(readBytes(path)).split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines.last() != QString())
        return {};
    lines.removeLast();
    ArgvRecord record;
    record.folder = lines.takeFirst();
    record.arguments = lines;
    return record;
}

} // namespace kavra::test
