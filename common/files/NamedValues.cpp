#include "files/NamedValues.h"

#include "files/TextFile.h"

#include <QFile>
#include <QStringList>

namespace kavra::NamedValues {

namespace {
bool OnOneLine(const QString& text)
{
    return !text.contains(u'\n') && !text.contains(u'\r');
}
} // namespace

QMap<QString, QString> Read(const QString& path)
{
    QMap<QString, QString> values;
    if (path.isEmpty() || !QFile::exists(path))
        return values;
    for (const QString& line : ReadLines(path)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

FileWrite Set(const QString& path, const QString& name, const QString& value)
{
    const QString key = name.trimmed();
    if (key.isEmpty() || key.contains(u'=') || !OnOneLine(key) || !OnOneLine(value))
        return FileWrite::Failed(path, QStringLiteral("\"%1\" cannot be kept on one line").arg(key));
    QMap<QString, QString> values = Read(path);
    values.insert(key, value.trimmed());
    QStringList lines;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lines.append(it.key() + u'=' + it.value());
    return WriteLines(path, lines);
}

} // namespace kavra::NamedValues
