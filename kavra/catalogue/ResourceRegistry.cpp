#include "catalogue/ResourceRegistry.h"

#include "catalogue/Catalogue.h"

#include "catalogue/IndexList.h"
#include "catalogue/LineSource.h"
#include "files/TextFile.h"

namespace kavra {

namespace {

int EmulatorNamed(const QList<EmulatorRecord>& emulators, const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (qsizetype i = 0; i < emulators.size(); ++i) {
        if (emulators[i].strName == name)
            return int(i);
    }
    return -1;
}

ResourceEntry EntryOf(const QString& line, const QList<EmulatorRecord>& emulators)
{
    ResourceEntry entry;
    entry.booEmulatorIsSingleImage = line.startsWith(u'1');
    entry.strFileName = line.section(u'*', 1, 1);
    QStringList pieces = line.section(u'*', 2).split(u'|');
    pieces.removeLast(); // the text after the last "|" names nobody
    QList<int> indices;
    for (const QString& piece : pieces) {
        const int index = EmulatorNamed(emulators, piece);
        if (index >= 0)
            indices.append(index);
    }
    entry.strEmulatorsSupported = IndexListText(indices);
    return entry;
}

} // namespace

ReadResult ResourceRegistry::ReadResourceRegistry(QIODevice& device, const QString& fileName,
                                                  const QList<EmulatorRecord>& emulators,
                                                  QList<ResourceEntry>& entries)
{
    entries.clear();
    LineSource source(device, fileName);
    return source.Read([&] {
        while (!source.AtEnd())
            entries.append(EntryOf(source.NextTrimmed(), emulators));
    });
}

FileContent ResourceRegistry::Content(const Catalogue& catalogue)
{
    QStringList lines;
    for (const ResourceEntry& entry : catalogue.gcolResources) {
        QString line = (entry.booEmulatorIsSingleImage ? QStringLiteral("1*") : QStringLiteral("0*"))
            + entry.strFileName + u'*';
        for (int index : IndexListIndices(entry.strEmulatorsSupported)) {
            if (const EmulatorRecord* emulator = catalogue.findEmulator(EmulatorId(index)))
                line += emulator->strName + u'|';
        }
        lines << line;
    }
    return LinesContent(lines);
}

QString ResourceRegistry::ResourceFileForEmulator(const Catalogue& catalogue, EmulatorId emulator)
{
    for (const ResourceEntry& entry : catalogue.gcolResources) {
        if (IndexListContains(entry.strEmulatorsSupported, emulator.value))
            return entry.strFileName;
    }
    return QString();
}

} // namespace kavra
