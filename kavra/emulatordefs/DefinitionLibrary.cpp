#include "emulatordefs/DefinitionLibrary.h"

#include "app/AppContext.h"
#include "emulatordefs/DefinitionReader.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace kavra {

namespace {

// Definitions are a few kilobytes; anything this large is no definition.
constexpr qint64 kMaximumFileSize = 1 << 20;

} // namespace

DefinitionLibrary DefinitionLibrary::Load(const QStringList& folders)
{
    // By id, so that a later folder's file replaces an earlier one's and the
    // list comes out in the order of the names.
    QMap<QString, EmulatorDefinition> byId;
    QMap<QString, ReadError> errorsById;
    const QString pattern = QStringLiteral("*.") + QLatin1String(DefinitionReader::Extension);
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QFileInfo& info : dir.entryInfoList({pattern}, QDir::Files | QDir::Readable, QDir::Name)) {
            const QString id = info.completeBaseName().toLower();
            QFile file;
            ReadResult result = OpenDataFile(file, info.filePath(), info.filePath());
            if (result && file.size() > kMaximumFileSize)
                result = ReadError{ReadError::Kind::Damaged, info.filePath(), 0,
                                   QStringLiteral("too large for an emulator definition")};
            EmulatorDefinition definition;
            if (result)
                result = DefinitionReader::Read(file.readAll(), info.filePath(), definition);
            if (!result) {
                // A damaged file of the user's leaves the shipped one in place.
                errorsById.insert(id, result.error());
                continue;
            }
            errorsById.remove(id);
            byId.insert(id, std::move(definition));
        }
    }
    DefinitionLibrary library;
    library.m_definitions = byId.values();
    library.m_errors = errorsById.values();
    return library;
}

QStringList DefinitionLibrary::Folders(const AppContext& context)
{
    return Folders(context.sharedDataFolder, context.gstrAppPath);
}

QStringList DefinitionLibrary::Folders(const QString& sharedDataFolder, const QString& appFolder)
{
    QStringList folders;
    if (!sharedDataFolder.isEmpty())
        folders.append(sharedDataFolder + u'/' + QLatin1String(FolderName));
    if (!appFolder.isEmpty() && appFolder != sharedDataFolder)
        folders.append(appFolder + u'/' + QLatin1String(FolderName));
    return folders;
}

const EmulatorDefinition* DefinitionLibrary::Find(const QString& idOrName) const
{
    for (const EmulatorDefinition& definition : m_definitions) {
        if (definition.id.compare(idOrName, Qt::CaseInsensitive) == 0
            || definition.name.compare(idOrName, Qt::CaseInsensitive) == 0)
            return &definition;
    }
    return nullptr;
}

} // namespace kavra
