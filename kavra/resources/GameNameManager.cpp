/*
 * Edits the catalogue's resource registry in place through the AppContext: rows for the registry
 * list, adding, replacing and deleting entries by 1-based position, and moving an emulator from
 * one file to another. It also writes an emulator's games as native resource entries, either to a
 * new file or appended to an existing one. It also lists the names that several of an emulator's
 * games share. Nothing here saves the registry.
 */
#include "resources/GameNameManager.h"

#include "app/AppContext.h"
#include "catalogue/IndexList.h"
#include "catalogue/ResourceRegistry.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "resources/ResourceFile.h"
#include "resources/ResourceMatching.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace kavra {

GameNameManager::GameNameManager(AppContext& context)
    : m_context(context)
{
}

QList<GameNameManager::Row> GameNameManager::Rows() const
{
    const Catalogue& catalogue = m_context.catalogue;
    QList<Row> rows;
    for (const ResourceEntry& entry : catalogue.gcolResources) {
        // An empty index list would read as the selected emulators' raw list.
        const QString served = entry.strEmulatorsSupported.isEmpty()
            ? QString()
            : catalogue.EmulatorListText(entry.strEmulatorsSupported);
        rows.append({entry.strFileName, served});
    }
    return rows;
}

QStringList GameNameManager::ResourceFiles() const
{
    QStringList files;
    for (const ResourceEntry& entry : m_context.catalogue.gcolResources) {
        if (entry.strFileName.endsWith(QLatin1String(".krf"), Qt::CaseInsensitive))
            files.append(entry.strFileName);
    }
    return files;
}

bool GameNameManager::MatchingAvailable() const
{
    return !m_context.catalogue.gcolResources.isEmpty();
}

QList<EmulatorChoice> GameNameManager::Emulators() const
{
    return ToolEmulators(m_context.catalogue);
}

QString GameNameManager::ResourceFileFor(int emulatorIndex) const
{
    return ResourceRegistry::ResourceFileForEmulator(m_context.catalogue, EmulatorId(emulatorIndex));
}

bool GameNameManager::HasPosition(int position) const
{
    return position >= 1 && position <= m_context.catalogue.gcolResources.size();
}

ResourceEntry GameNameManager::EntryAt(int position) const
{
    return HasPosition(position) ? m_context.catalogue.gcolResources.at(position - 1) : ResourceEntry{};
}

ResourceEntry GameNameManager::NewEntry() const
{
    ResourceEntry entry;
    const Catalogue& catalogue = m_context.catalogue;
    // True when the catalogue offers single-image emulators, and also when it offers no
    // multi-image ones either, so with no emulators of either kind a new entry still starts as
    // single-image.
    entry.booEmulatorIsSingleImage = !ToolEmulators(catalogue, ImageKind::SingleImage).isEmpty()
                                     || ToolEmulators(catalogue, ImageKind::MultiImage).isEmpty();
    return entry;
}

GameNameManager::Change GameNameManager::AddEntry(const ResourceEntry& entry)
{
    if (entry.strFileName.isEmpty())
        return Change::Unchanged;
    m_context.catalogue.gcolResources.append(entry);
    return Change::Done;
}

GameNameManager::Change GameNameManager::ReplaceEntry(int position, const ResourceEntry& entry)
{
    // The position is checked before the file name, so a cancelled edit of a missing entry reports
    // NoSuchEntry, not Unchanged.
    if (!HasPosition(position))
        return Change::NoSuchEntry;
    if (entry.strFileName.isEmpty())
        return Change::Unchanged;
    m_context.catalogue.gcolResources[position - 1] = entry;
    return Change::Done;
}

GameNameManager::Change GameNameManager::DeleteEntry(int position)
{
    if (!HasPosition(position))
        return Change::NoSuchEntry;
    // The question defaults to its second button, No; only an explicit Yes removes the entry, and
    // the entries after it move down one position.
    const int answer = m_context.localiser.DisplayMessage(Message::DeleteSelectedEntry, QString(),
                                                          msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2);
    if (answer != msgbox::AnswerYes)
        return Change::Declined;
    m_context.catalogue.gcolResources.removeAt(position - 1);
    return Change::Done;
}

QString GameNameManager::ServeEmulator(int emulatorIndex, const QString& file)
{
    QList<ResourceEntry>& entries = m_context.catalogue.gcolResources;
    const QString wanted = QDir::cleanPath(file);
    QString before;
    bool served = false;
    // One pass over every entry: the entry whose cleaned path equals the wanted one gains the
    // emulator, and every other entry loses it. Paths compare after QDir::cleanPath, so
    // "a/./b.krf" and "a/b.krf" are the same file, but the comparison is case-sensitive.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ResourceEntry& entry = entries[i];
        QList<int> indices = IndexListIndices(entry.strEmulatorsSupported);
        if (QDir::cleanPath(entry.strFileName) == wanted) {
            // Only the first entry with the wanted path gets the emulator added; a later entry
            // with the same path keeps its list as it was.
            if (!indices.contains(emulatorIndex) && !served)
                indices.append(emulatorIndex);
            served = true;
        } else if (indices.removeAll(emulatorIndex) > 0) {
            // Only the first entry the emulator is taken from is reported as the earlier file.
            if (before.isEmpty())
                before = entry.strFileName;
            if (indices.isEmpty()) {
                // Stepping i back makes the loop visit the entry that moved into this index. With
                // A serving {2} and B serving {1,2}, serving emulator 2 with B removes A, revisits
                // index 0, and finds B there already serving it.
                entries.removeAt(i--);
                continue;
            }
        }
        // Each visited entry's text is rebuilt from its parsed indices, so even an entry that is
        // otherwise untouched is rewritten.
        entry.strEmulatorsSupported = IndexListText(indices);
    }
    if (!served) {
        const bool singleImage = m_context.catalogue.emulatorValue(EmulatorId(emulatorIndex)).booSingleImage;
        // No entry named the file, so a new one is made with the cleaned path, serving only this
        // emulator, its kind taken from that emulator.
        entries.append({wanted, IndexListText({emulatorIndex}), singleImage});
    }
    return before;
}

namespace {

using Creation = GameNameManager::Creation;

// A failed Creation carries zero written and zero skipped.
Creation Failed(Creation::Status status, Message message, const QString& replacement, const QString& detail = {})
{
    Creation creation;
    creation.status = status;
    creation.message = message;
    creation.replacement = replacement;
    creation.detail = detail;
    return creation;
}

// The key of an entry line: the text before its first separator.
QString KeyOf(QString line)
{
    // Folding makes "Pac-Man" and "PAC-MAN" the same key when appending without duplicates.
    return NextResourceField(line, QString(kResourceFieldSeparator)).toCaseFolded();
}

} // namespace

GameNameManager::Creation GameNameManager::CreateResource(int emulatorIndex, const QString& path,
                                                          Output output) const
{
    const QString emulatorName = m_context.catalogue.emulatorValue(EmulatorId(emulatorIndex)).strName;
    const QStringList entries = EmulatorResourceEntries(m_context.catalogue, emulatorIndex);
    // Checked before the path, so an emulator without games reports NoGames even when no path was
    // given.
    if (entries.isEmpty())
        return Failed(Creation::Status::NoGames, Message::NoGamesToWrite, emulatorName);
    if (path.isEmpty() || !m_context.DriveReady(path))
        return Failed(Creation::Status::WriteFailed, Message::FileNotWritten, path);

    Creation creation;
    // A new file gets the native header and then every entry, replacing any file of that name;
    // nothing is read first.
    if (output == Output::NewFile) {
        if (const FileWrite written = WriteTextFile(path, JoinLines(QStringList{kNativeResourceHeader} + entries));
            !written)
            return Failed(Creation::Status::WriteFailed, Message::FileNotWritten, path, written.text());
        creation.written = int(entries.size());
        return creation;
    }

    bool read = false;
    // A path that is no file leaves read false, so appending to a missing file fails as
    // WriteFailed rather than creating that file.
    QStringList lines = QFileInfo(path).isFile() ? ReadLines(path, &read) : QStringList();
    if (!read)
        return Failed(Creation::Status::WriteFailed, Message::FileNotWritten, path);
    // The first line must classify as the native header; an empty or foreign file is refused
    // untouched.
    if (lines.isEmpty() || ClassifyResourceFile(lines.first()) != Native)
        return Failed(Creation::Status::NotAResourceFile, Message::NotAResourceFile, path);
    // The file ends with an empty line; the new entries go before it.
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QSet<QString> keys;
    if (output == Output::AppendWithoutDuplicates) {
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].isEmpty())
                keys.insert(KeyOf(lines[i]));
        }
    }
    for (const QString& entry : entries) {
        if (output == Output::AppendWithoutDuplicates) {
            const QString key = KeyOf(entry);
            if (keys.contains(key)) {
                ++creation.skipped;
                continue;
            }
            // New keys join the set too, so duplicates among the emulator's own games are also
            // left out: two games with one key write one entry and count one as skipped.
            keys.insert(key);
        }
        lines.append(entry);
        ++creation.written;
    }
    // The whole file is written back in one call; on failure the returned Creation has no counts.
    if (const FileWrite written = WriteTextFile(path, JoinLines(lines)); !written)
        return Failed(Creation::Status::WriteFailed, Message::FileNotWritten, path, written.text());
    return creation;
}

QStringList GameNameManager::DuplicatedNames(int emulatorIndex) const
{
    const Catalogue& catalogue = m_context.catalogue;
    // Each name as its first game spells it, and how many games carry it.
    QHash<QString, std::pair<QString, int>> seen;
    QStringList names;
    for (GameId id : GamesOfEmulator(catalogue, emulatorIndex)) {
        const QString& name = catalogue.game(id).strName;
        // Unnamed games are never counted as duplicates of one another.
        if (name.isEmpty())
            continue;
        // A name is appended when its second game is seen, spelled as its first game, and never
        // again. With "Zork", "Asteroids", "ZORK" and "zork", "Zork" is listed once.
        auto& [first, count] = seen[name.toCaseFolded()];
        if (count++ == 0)
            first = name;
        else if (count == 2)
            names.append(first);
    }
    return names;
}

bool GameNameManager::CanCreate(bool emulatorChosen, bool appendToExisting, const QString& outputFile,
                                const QString& chosenResource)
{
    if (!emulatorChosen)
        return false;
    // Only the string that the chosen mode needs is checked; the other one is ignored.
    return appendToExisting ? !chosenResource.isEmpty() : !outputFile.isEmpty();
}

} // namespace kavra
