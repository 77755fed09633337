#include "online/PlatformTable.h"

#include "files/TextFile.h"

namespace kavra {

PlatformTable PlatformTable::Parse(const QString& text, QString* problem)
{
    PlatformTable table;
    const QStringList lines = text.split(u'\n');
    System* current = nullptr;
    const auto note = [problem](qsizetype line, const QString& reason) {
        if (problem && problem->isEmpty())
            *problem = QStringLiteral("line %1: %2").arg(line + 1).arg(reason);
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("[system ")) && line.endsWith(u']')) {
            const QString id = line.mid(8, line.size() - 9).trimmed();
            table.m_systems.append(System{id, {}, {}});
            current = &table.m_systems.last();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals <= 0) {
            note(i, QStringLiteral("not \"key = value\" inside a [system ...] section"));
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("names")) {
            for (const QString& name : value.split(u';', Qt::SkipEmptyParts))
                current->names.append(name.trimmed());
        } else {
            current->platforms.insert(key, value);
        }
    }
    for (qsizetype s = 0; s < table.m_systems.size(); ++s) {
        const System& system = table.m_systems[s];
        // The first system to claim a name keeps it.
        table.m_byFoldedName.insert(Folded(system.id), s);
        for (const QString& name : system.names) {
            if (!table.m_byFoldedName.contains(Folded(name)))
                table.m_byFoldedName.insert(Folded(name), s);
        }
    }
    return table;
}

PlatformTable PlatformTable::Read(const QString& path, QString* problem)
{
    bool ok = false;
    const QStringList lines = ReadLines(path, &ok);
    if (!ok) {
        if (problem)
            *problem = path + QStringLiteral(" cannot be read");
        return {};
    }
    return Parse(lines.join(u'\n'), problem);
}

QString PlatformTable::Folded(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            folded.append(c.toLower());
    }
    return folded;
}

QString PlatformTable::SystemOf(const QString& systemText) const
{
    const auto found = m_byFoldedName.constFind(Folded(systemText));
    return found == m_byFoldedName.cend() || Folded(systemText).isEmpty() ? QString() : m_systems[*found].id;
}

QString PlatformTable::PlatformOf(const QString& systemId, const QString& sourceId) const
{
    for (const System& system : m_systems) {
        if (system.id == systemId)
            return system.platforms.value(sourceId);
    }
    return {};
}

} // namespace kavra
