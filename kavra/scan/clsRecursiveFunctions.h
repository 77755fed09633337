#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;
struct GameRecord;

// The directory scanner: collects the file extensions under a folder, or the
// games of one emulator. Folders are visited in pre-order,
// a folder's own entries before each sub-folder in full, names in the order of
// a case-insensitive sort. Both scans report progress and stop when the user
// asks to through the prompter.
class clsRecursiveFunctions {
public:
    explicit clsRecursiveFunctions(AppContext& context);

    quint8 Mode = 0; // 0 = collect file extensions, 1 = collect games; each scan sets its own
    QString RootSearchPath;
    int Emulatorindex = 0;
    bool IncludeZips = false;
    bool RecursiveSearch = false;
    // Receives the collected extensions in mode 0.
    QStringList DestinationListBox;
    // How many names under the folder have each extension of DestinationListBox.
    QList<int> ExtensionCounts;
    // The folder last entered by a scan.
    QString gstrSearchFolder;

    // A file or folder a scan found but left out: the catalogue could not
    // store its name and use it again.
    struct SkippedName {
        QString path;   // as far as it can be shown: bytes that are not UTF-8 read as U+FFFD
        QString reason; // "the name holds a line break"
    };
    // The names the last scan for games left out, in the order found.
    const QList<SkippedName>& SkippedNames() const { return m_skipped; }
    // Why the catalogue cannot hold a file name given as the file system's
    // bytes; empty when it can. A line break would split a record, "|" and
    // "¬" separate the fields the name goes into, and bytes that are not
    // UTF-8 cannot be written back as the same name.
    static QString UnstorableNameReason(QByteArrayView name);

    // Replaces `found` with the games found, each with its path alone, and a
    // spare entry after them; false when stopped.
    [[nodiscard]] bool GetEmulationsFromPath(QList<GameRecord>& found);
    // Collects the upper-case extensions under RootSearchPath, always descending,
    // into DestinationListBox in the order found; false when stopped.
    [[nodiscard]] bool GetExtensionsFromPath();

    void ClearExtensions();
    void AddExtension(const QString& extension);
    const QStringList& Extensions() const { return m_extensions; }

    // The folder in which found game `foundIndex` was found; empty when unknown.
    QString FoundInFolder(int foundIndex) const;

private:
    struct Entry {
        QString name;
        bool isFolder = false;
        bool isLink = false;
        bool gameFile = false; // a file a scan for games takes by its name
        QString unstorable; // why the name cannot be stored; empty when it can
        QString path;       // a storable game file's path as kept, made where the folder is read
        // A folder a walk may enter: never a linked one, as a link to a
        // parent would never end.
        bool enterable() const { return isFolder && !isLink; }
    };

    class FolderWalk;
    struct Folder;

    static QList<Entry> ReadFolder(const QString& folder);
    static QList<Entry> ListFolder(const QString& folder);
    bool walk(bool descend);
    bool visit(FolderWalk& walk, Folder& folder, bool descend);
    void considerGame(const QString& folder, Entry& entry, bool gamesAreFiles);
    void considerExtension(const Entry& entry);
    bool singleImage() const; // of the scan's emulator
    void addGame(const QString& folder, QString storedPath);
    // False, with the name remembered as skipped, when it cannot be stored.
    bool storable(const QString& folder, const Entry& entry);
    bool tick();

    AppContext& m_context;
    QStringList m_extensions; // upper case, without "."
    QList<int> m_extensionCounts; // per collected extension, while collecting
    QStringList m_foundPaths;     // the games of the scan running
    QStringList m_foundFolders;        // the folders games were found in
    QList<qsizetype> m_foundFolderOf; // per found game, its folder in m_foundFolders
    QList<SkippedName> m_skipped;
    qint64 m_foldersDone = 0;
    qint64 m_foldersKnown = 0;
};

} // namespace kavra
