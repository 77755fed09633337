#include "scan/clsRecursiveFunctions.h"

#include "files/PathNames.h"
#include "platform/PageWarmer.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "text/AnsiText.h"
#include "files/FolderEntries.h"

#include <QFile>
#include <QStringBuilder>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kavra {

namespace {

QString JoinPath(const QString& folder, const QString& name)
{
    const QChar separator = PathSeparator(NativePathStyle);
    return folder.endsWith(separator) ? QString(folder % name) : QString(folder % separator % name);
}

// The text after the last "." beyond the first character, as Extension() takes
// it before making it upper case.
QStringView ExtensionOf(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QStringView();
}

// Found paths are kept in lower case only where the file system ignores case;
// elsewhere a lower-cased path would name no file.
QString StoredPath(QString path)
{
    return NativePathStyle == PathStyle::Windows ? path.toLower() : path;
}

char16_t AsciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

char16_t FoldedChar(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Names in the order a case-insensitive file system lists them, names that
// differ only in case in a fixed order. Sorting is a large part of a scan, so
// plain ASCII takes a short way.
bool NameBefore(const QString& a, const QString& b)
{
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] == y[i])
            continue;
        const char16_t foldedX = FoldedChar(x[i]);
        const char16_t foldedY = FoldedChar(y[i]);
        if (foldedX != foldedY)
            return foldedX < foldedY;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Which files a scan for games takes by their names. The readers of a walk
// keep a copy of their own: they may outlive a scan that stopped.
struct GameFileRule {
    QStringList extensions; // upper case
    bool includeZips = false;
    bool singleImage = false;

    bool operator()(const QString& name) const
    {
        if (!singleImage)
            return includeZips && name.endsWith(QLatin1String(".ZIP"), Qt::CaseInsensitive);
        return (includeZips && name.endsWith(QLatin1String("ZIP"), Qt::CaseInsensitive)) || hasListedExtension(name);
    }

    // The same test as extensions.contains(Extension(name)) without making
    // the upper-case copy for every file. Upper case beyond ASCII may change
    // the length (ß becomes SS), so such extensions take the copy.
    bool hasListedExtension(const QString& name) const
    {
        const QStringView extension = ExtensionOf(name);
        if (extension.isEmpty())
            return false;
        if (!IsAscii(extension))
            return extensions.contains(Extension(name));
        return std::any_of(extensions.cbegin(), extensions.cend(), [extension](const QString& listed) {
            return listed.size() == extension.size()
                && std::equal(extension.begin(), extension.end(), listed.begin(),
                              [](QChar c, QChar upper) { return AsciiUpper(c.unicode()) == upper.unicode(); });
        });
    }
};

} // namespace

clsRecursiveFunctions::clsRecursiveFunctions(AppContext& context) : m_context(context) {}

QString clsRecursiveFunctions::UnstorableNameReason(QByteArrayView name)
{
    // Every name of a scan comes here: one pass over plain ASCII ones.
    bool ascii = true;
    for (const char c : name) {
        if (c == '\n' || c == '\r')
            return QStringLiteral("the name holds a line break");
        if (c == '|')
            return QStringLiteral("the name holds \"|\"");
        ascii = ascii && uchar(c) < 0x80;
    }
    if (ascii)
        return {};
    if (!IsValidUtf8(name))
        return QStringLiteral("the name is not valid UTF-8");
    if (name.contains("\xC2\xAC"))
        return QStringLiteral("the name holds \"\u00AC\"");
    return {};
}

bool clsRecursiveFunctions::GetEmulationsFromPath(QList<GameRecord>& found)
{
    Mode = 1;
    m_foundPaths.clear();
    m_foundFolders.clear();
    m_foundFolderOf.clear();
    m_skipped.clear();
    m_foldersDone = 0;
    m_foldersKnown = 1;
    // Every game's path starts with the folder's: one that cannot be stored finds nothing.
    const QString rootProblem = UnstorableNameReason(QFile::encodeName(RootSearchPath));
    const bool completed = rootProblem.isEmpty() ? walk(RecursiveSearch) : true;
    if (!rootProblem.isEmpty())
        m_skipped.append({RootSearchPath, rootProblem});
    // The records are made at the end, at once, as copies of one empty record
    // that share its arrays: growing a list of large records one by one, each
    // allocating its own arrays, costs more than reading the folders. Each
    // record takes its path as it is made, while its memory is at hand. The
    // upper half of that memory is faulted in on another core meanwhile.
    const GameRecord blank;
    QList<GameRecord> records;
    records.reserve(m_foundPaths.size() + 1);
    {
        const qsizetype half = records.capacity() / 2;
        const PageWarmer warmer(records.constData() + half, std::size_t(records.capacity() - half) * sizeof(GameRecord));
        for (QString& path : m_foundPaths)
            records.emplaceBack(blank).strFile = std::move(path);
        records.emplaceBack(blank); // the spare slot
    }
    found = std::move(records);
    m_foundPaths.clear();
    m_context.prompter.progress(0, 0, QString());
    return completed;
}

bool clsRecursiveFunctions::GetExtensionsFromPath()
{
    Mode = 0;
    ClearExtensions();
    m_extensionCounts.clear();
    m_foldersDone = 0;
    m_foldersKnown = 1;
    const bool completed = walk(true);
    DestinationListBox = m_extensions;
    ExtensionCounts = m_extensionCounts;
    m_context.prompter.progress(0, 0, QString());
    return completed;
}

void clsRecursiveFunctions::ClearExtensions()
{
    m_extensions.clear();
}

void clsRecursiveFunctions::AddExtension(const QString& extension)
{
    m_extensions.append(extension);
}

QString clsRecursiveFunctions::FoundInFolder(int foundIndex) const
{
    return m_foundFolders.value(m_foundFolderOf.value(foundIndex, -1));
}

QList<clsRecursiveFunctions::Entry> clsRecursiveFunctions::ReadFolder(const QString& folder)
{
    QList<Entry> entries;
    static_cast<void>(ReadFolderEntries(folder, [&entries](const FolderEntry& item) {
        // Hidden entries are left out, and so are devices, pipes and sockets,
        // which are system entries. Qt takes Unix file names for UTF-8:
        // fromUtf8 gives what QFile::decodeName does, without its decoder's
        // slower set-up per name.
        if (!item.isHidden && (item.isFolder || item.isFile))
            entries.append({QString::fromUtf8(item.name), item.isFolder, item.isLink, false,
                            UnstorableNameReason(item.name), {}});
        return true;
    }));
    return entries;
}

QList<clsRecursiveFunctions::Entry> clsRecursiveFunctions::ListFolder(const QString& folder)
{
    // Hidden and system entries are left out, as the classic listing does; the
    // names come in the order of a case-insensitive sort whatever the file system.
    QList<Entry> entries = ReadFolder(folder);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return NameBefore(a.name, b.name); });
    return entries;
}

// A folder of a walk: its entries once read, and the folders below it that
// the walk enters, in the order of its entries.
struct clsRecursiveFunctions::Folder {
    enum class State { Waiting, Reading, Read };
    QString path;
    State state = State::Waiting;
    QList<Entry> entries;
    std::vector<Folder*> below;
};

// Reads the folders of a walk on the other cores while the scan takes them in
// its own order, one after the other: reading folders costs about as much as
// all else a scan does. The scan reads the next folder it needs itself unless
// a reader has it already; the readers take folders from the far end of what
// is known, so that each works where the other is not.
class clsRecursiveFunctions::FolderWalk {
public:
    // Enterable sub-folders are entered when `descend`, with `skipUnstorable`
    // not those whose names cannot be stored, as no game below them could be.
    // Files that `gameFile` takes are marked, and given their paths when their
    // names can be stored, by whichever core reads their folder.
    using GameFileTest = std::function<bool(const QString& name)>;
    FolderWalk(const QString& root, bool descend, bool skipUnstorable, GameFileTest gameFile)
        : m_shared(std::make_shared<Shared>(descend, skipUnstorable, std::move(gameFile)))
    {
        m_root = &m_shared->folders.emplace_back();
        m_root->path = root;
        if (!descend)
            return; // one folder: nothing to share
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned readers = std::min(cores > 1 ? cores - 1 : 0u, 3u);
        for (unsigned i = 0; i < readers; ++i)
            m_readers.emplace_back([shared = m_shared] { shared->readAhead(); });
    }

    ~FolderWalk()
    {
        bool reading = false;
        {
            const std::lock_guard lock(m_shared->mutex);
            m_shared->over = true;
            reading = m_shared->reading > 0;
        }
        m_shared->changed.notify_all();
        // A scan that stopped does not wait for a folder it will not take: on
        // a network share that does not answer, that wait could be endless.
        // The readers keep what they use until they end.
        for (std::thread& reader : m_readers) {
            if (reading)
                reader.detach();
            else
                reader.join();
        }
    }

    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    Folder& root() { return *m_root; }

    // Returns once `folder` is read, reading it here when no reader has.
    void await(Folder& folder)
    {
        Shared& shared = *m_shared;
        std::unique_lock lock(shared.mutex);
        if (folder.state == Folder::State::Waiting) {
            folder.state = Folder::State::Reading;
            lock.unlock();
            shared.read(folder, false);
            return;
        }
        shared.changed.wait(lock, [&folder] { return folder.state == Folder::State::Read; });
        const bool full = shared.entriesAhead >= Shared::MostEntriesAhead;
        shared.entriesAhead -= folder.entries.size();
        if (full && shared.entriesAhead < Shared::MostEntriesAhead) {
            lock.unlock();
            shared.changed.notify_all();
        }
    }

private:
    // What the scan and the readers share; a reader keeps it after a stopped
    // scan has gone.
    struct Shared {
        // The readers stop this far ahead of the scan, so that a large tree
        // is not held whole in memory.
        static constexpr qsizetype MostEntriesAhead = qsizetype(1) << 16;

        Shared(bool descends, bool skipsUnstorable, GameFileTest gameFileTest)
            : descend(descends), skipUnstorable(skipsUnstorable), gameFile(std::move(gameFileTest))
        {
        }

        void readAhead()
        {
            std::unique_lock lock(mutex);
            while (true) {
                while (!waiting.empty() && waiting.back()->state != Folder::State::Waiting)
                    waiting.pop_back();
                if (over)
                    return;
                if (waiting.empty() || entriesAhead >= MostEntriesAhead) {
                    changed.wait(lock);
                    continue;
                }
                Folder& folder = *waiting.back();
                waiting.pop_back();
                folder.state = Folder::State::Reading;
                ++reading;
                lock.unlock();
                read(folder, true);
                lock.lock();
                --reading;
            }
        }

        void read(Folder& folder, bool ahead)
        {
            QList<Entry> entries = ListFolder(folder.path);
            if (gameFile) {
                for (Entry& entry : entries) {
                    entry.gameFile = !entry.isFolder && gameFile(entry.name);
                    if (entry.gameFile && entry.unstorable.isEmpty())
                        entry.path = StoredPath(JoinPath(folder.path, entry.name));
                }
            }
            std::vector<QString> paths;
            if (descend) {
                for (const Entry& entry : std::as_const(entries)) {
                    if (entry.enterable() && !(skipUnstorable && !entry.unstorable.isEmpty()))
                        paths.push_back(JoinPath(folder.path, entry.name));
                }
            }
            {
                const std::lock_guard lock(mutex);
                if (ahead)
                    entriesAhead += entries.size();
                folder.entries = std::move(entries);
                folder.below.reserve(paths.size());
                for (QString& path : paths) {
                    Folder& made = folders.emplace_back();
                    made.path = std::move(path);
                    folder.below.push_back(&made);
                }
                // The readers take the last first: the scan comes to it last.
                waiting.insert(waiting.end(), folder.below.begin(), folder.below.end());
                folder.state = Folder::State::Read;
            }
            changed.notify_all();
        }

        const bool descend;
        const bool skipUnstorable;
        const GameFileTest gameFile;
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Folder> folders; // keeps each where it was made
        std::vector<Folder*> waiting;
        qsizetype entriesAhead = 0; // read by the readers, not yet taken by the scan
        int reading = 0;            // readers inside a folder
        bool over = false;
    };

    std::shared_ptr<Shared> m_shared;
    Folder* m_root = nullptr;
    std::vector<std::thread> m_readers;
};

bool clsRecursiveFunctions::walk(bool descend)
{
    FolderWalk::GameFileTest gameFile;
    if (Mode == 1)
        gameFile = GameFileRule{m_extensions, IncludeZips, singleImage()};
    FolderWalk walk(RootSearchPath, descend, Mode == 1, std::move(gameFile));
    walk.await(walk.root());
    return visit(walk, walk.root(), descend);
}

bool clsRecursiveFunctions::singleImage() const
{
    return m_context.catalogue.emulatorValue(EmulatorId(Emulatorindex)).booSingleImage;
}

bool clsRecursiveFunctions::visit(FolderWalk& walk, Folder& folder, bool descend)
{
    const bool gamesAreFiles = singleImage();
    QList<Entry> entries = std::move(folder.entries);
    for (Entry& entry : entries) {
        if (Mode == 1)
            considerGame(folder.path, entry, gamesAreFiles);
        else
            considerExtension(entry);
        if (!tick())
            return false;
    }
    ++m_foldersDone;
    if (descend) {
        m_foldersKnown += std::count_if(entries.cbegin(), entries.cend(), [](const Entry& e) { return e.enterable(); });
    }
    m_context.prompter.progress(m_foldersDone, m_foldersKnown, folder.path);
    if (!descend)
        return true;
    // The folders below come in the order of their entries, by the same rule.
    auto below = folder.below.cbegin();
    for (const Entry& entry : entries) {
        if (!entry.enterable())
            continue;
        // Games below a folder whose name cannot be stored could not be either.
        if (Mode == 1 && !storable(folder.path, entry))
            continue;
        Folder& next = **below++;
        gstrSearchFolder = next.path;
        walk.await(next);
        if (!visit(walk, next, true))
            return false;
    }
    return true;
}

void clsRecursiveFunctions::considerGame(const QString& folder, Entry& entry, bool gamesAreFiles)
{
    if (!entry.isFolder) {
        if (entry.gameFile && storable(folder, entry))
            addGame(folder, std::move(entry.path));
        return;
    }
    // In a multi-image scan, a folder that is a game is also descended into,
    // where it is checked again; it is named once.
    if (gamesAreFiles)
        return;
    if (entry.unstorable.isEmpty())
        addGame(folder, StoredPath(entry.name));
    else if (!RecursiveSearch)
        static_cast<void>(storable(folder, entry));
}

bool clsRecursiveFunctions::storable(const QString& folder, const Entry& entry)
{
    if (entry.unstorable.isEmpty())
        return true;
    m_skipped.append({JoinPath(folder, entry.name), entry.unstorable});
    return false;
}

void clsRecursiveFunctions::considerExtension(const Entry& entry)
{
    const QString extension = Extension(entry.name);
    if (extension.isEmpty())
        return;
    const qsizetype known = m_extensions.indexOf(extension);
    if (known >= 0) {
        ++m_extensionCounts[known];
        return;
    }
    m_extensions.append(extension);
    m_extensionCounts.append(1);
}

void clsRecursiveFunctions::addGame(const QString& folder, QString storedPath)
{
    // A folder's games are found one after the other, so each folder is kept
    // once rather than once for every game in it.
    if (m_foundFolders.isEmpty() || m_foundFolders.constLast() != folder)
        m_foundFolders.append(folder);
    m_foundPaths.append(std::move(storedPath));
    m_foundFolderOf.append(m_foundFolders.size() - 1);
}

bool clsRecursiveFunctions::tick()
{
    return !m_context.prompter.processEvents();
}

} // namespace kavra
