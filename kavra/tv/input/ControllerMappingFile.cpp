#include "input/ControllerMappingFile.h"

#include "files/TextFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace kavra {

QString ControllerMappingFile::GuidOf(const QString& line)
{
    static const QRegularExpression guid(QStringLiteral("^\\s*([0-9A-Fa-f]{32}),"));
    const QRegularExpressionMatch match = guid.match(line);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QString ControllerMappingFile::PlatformOf(const QString& line)
{
    static const QRegularExpression platform(QStringLiteral(",\\s*platform:([^,]*)"));
    const QRegularExpressionMatch match = platform.match(line);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

FileWrite ControllerMappingFile::Store(const QString& path, const QString& mappingLine)
{
    const QString guid = GuidOf(mappingLine);
    const QString platform = PlatformOf(mappingLine);
    QStringList lines;
    if (QFile::exists(path)) {
        bool ok = false;
        lines = ReadLines(path, &ok);
        // A file that is there but cannot be read is not replaced by one line.
        if (!ok)
            return FileWrite::Failed(path, QStringLiteral("the file could not be read"));
    }
    lines.removeIf([&](const QString& line) {
        if (GuidOf(line) != guid)
            return false;
        const QString linePlatform = PlatformOf(line);
        return linePlatform.isEmpty() || linePlatform.compare(platform, Qt::CaseInsensitive) == 0;
    });
    lines.append(mappingLine);
    // SDL reads LF and CR LF alike; LF keeps the file as the community writes it.
    return WriteFileAtomically(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace kavra
