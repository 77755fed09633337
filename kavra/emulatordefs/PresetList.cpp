#include "emulatordefs/PresetList.h"

#include "catalogue/GameNameFilter.h"

#include <algorithm>

namespace kavra {

QList<PresetList::Row> PresetList::Rows(const QList<EmulatorDefinition>& definitions,
                                        const QList<EmulatorDetection>& detections)
{
    QList<Row> rows;
    for (qsizetype i = 0; i < definitions.size() && i < detections.size(); ++i) {
        const EmulatorDefinition& definition = definitions[i];
        const EmulatorDetection& detection = detections[i];
        const auto add = [&](const DefinitionSystem& system, const DefinitionCore* core) {
            Row row;
            row.system = system.name;
            row.systemId = system.id;
            row.definitionId = definition.id;
            row.title = definition.name;
            row.installed = detection.found();
            row.program = detection.program;
            row.version = detection.version;
            row.package = definition.package;
            if (core) {
                const QString path = detection.CorePath(core->id);
                row.coreId = core->id;
                row.title += u' ' + core->name;
                row.installed = row.installed && !path.isEmpty();
                row.program = path;
                row.package = core->package;
            }
            rows.append(row);
        };
        for (const DefinitionSystem& system : definition.systems) {
            if (definition.cores.isEmpty()) {
                add(system, nullptr);
                continue;
            }
            for (const DefinitionCore& core : definition.cores) {
                if (core.systems.contains(system.id))
                    add(system, &core);
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (const int order = a.system.compare(b.system, Qt::CaseInsensitive); order != 0)
            return order < 0;
        if (a.installed != b.installed)
            return a.installed;
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QList<PresetList::Row> PresetList::Matching(const QList<Row>& rows, const QString& search)
{
    const QStringList words = GameNameFilter::Fold(search).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return rows;
    QList<Row> matching;
    for (const Row& row : rows) {
        const QString text = GameNameFilter::Fold(row.system + u' ' + row.title);
        if (std::all_of(words.begin(), words.end(), [&](const QString& word) { return text.contains(word); }))
            matching.append(row);
    }
    return matching;
}

} // namespace kavra
