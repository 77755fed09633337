#include "online/ScrapeCache.h"

#include "online/ReplacingWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kavra {

namespace {

constexpr auto kEntrySuffix = ".entry";
constexpr auto kHeader = "kavra-online-cache 1";

QString Hash(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString OneLine(QString text)
{
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

// The first `count` blank-separated words and the rest of the line as one more part.
QList<QByteArray> Words(const QByteArray& line, int count)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype blank = line.indexOf(' ', from);
        if (blank < 0)
            return {};
        parts.append(line.mid(from, blank - from));
        from = blank + 1;
    }
    parts.append(line.mid(from));
    return parts;
}

QByteArray ReadFile(const QString& path, bool& ok)
{
#ifdef Q_OS_UNIX
    // Plain system calls: most lookups of a first scrape find no file, and
    // QFile does much work for a file that is not there.
    int handle = -1;
    do
        handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    ok = handle >= 0;
    if (!ok)
        return {};
    QByteArray bytes;
    struct stat info {};
    // A byte more than the file holds: its end is read without growing.
    bytes.reserve(::fstat(handle, &info) == 0 && info.st_size > 0 ? qsizetype(info.st_size) + 1 : 4096);
    for (;;) {
        if (bytes.size() == bytes.capacity())
            bytes.reserve(bytes.size() * 2);
        const qsizetype at = bytes.size();
        bytes.resize(bytes.capacity());
        const ssize_t read = ::read(handle, bytes.data() + at, size_t(bytes.size() - at));
        bytes.resize(at + std::max<qsizetype>(read, 0));
        if (read == 0)
            break;
        if (read < 0 && errno != EINTR) {
            ok = false;
            break;
        }
    }
    ::close(handle);
    return ok ? bytes : QByteArray();
#else
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
#endif
}

} // namespace

ScrapeCache::ScrapeCache(QString folder) : m_folder(std::move(folder)) {}

// The paths of a game's files are made for each of them: made in one piece
// (QStringBuilder's %) rather than a string per part.
QString ScrapeCache::Place::entry() const
{
    return folder % u'/' % hash % QLatin1String(kEntrySuffix);
}

ScrapeCache::Place ScrapeCache::PlaceOf(const QString& sourceId, const QString& hash) const
{
    // A folder per first two digits of the hash, not per game: a folder
    // more to make for each game would cost as much as a file.
    return {m_folder % u'/' % sourceId % u'/' % QStringView(hash).first(2), hash};
}

const QString& ScrapeCache::HashOf(const Entry& entry)
{
    if (entry.m_hash.isEmpty() || entry.m_hashedKey != entry.key) {
        entry.m_hash = Hash(entry.key);
        entry.m_hashedKey = entry.key;
    }
    return entry.m_hash;
}

std::optional<ScrapeCache::Entry> ScrapeCache::Find(const QString& sourceId, const QString& key) const
{
    Entry wanted;
    wanted.key = key;
    return Find(sourceId, wanted);
}

std::optional<ScrapeCache::Entry> ScrapeCache::Find(const QString& sourceId, const Entry& wanted) const
{
    Entry entry;
    entry.key = wanted.key;
    entry.m_hash = HashOf(wanted);
    entry.m_hashedKey = wanted.key;
    const Place place = PlaceOf(sourceId, entry.m_hash);
    bool ok = false;
    const QByteArray text = ReadFile(place.entry(), ok);
    if (!ok || !text.startsWith(QByteArray(kHeader) + '\n'))
        return std::nullopt;
    // Lines of "word value", each answer as "answer <size>" and that many
    // bytes after its line, up to "end"; after it a line per media file.
    qsizetype at = qsizetype(qstrlen(kHeader)) + 1;
    bool whole = false;
    while (at < text.size()) {
        const qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            break; // cut short: a media line is dropped, an entry without its end is a miss
        const QByteArrayView line = QByteArrayView(text).sliced(at, end - at);
        at = end + 1;
        const qsizetype blank = line.indexOf(' ');
        const QByteArrayView word = blank < 0 ? line : line.first(blank);
        const QByteArrayView rest = blank < 0 ? QByteArrayView() : line.sliced(blank + 1);
        if (!whole && word == "fetched") {
            entry.fetched = QDateTime::fromString(QString::fromLatin1(rest), Qt::ISODate);
        } else if (!whole && word == "outcome") {
            entry.found = rest == "found";
        } else if (!whole && word == "answer") {
            bool number = false;
            const qsizetype size = rest.toLongLong(&number);
            if (!number || size < 0 || at + size + 1 > text.size() || text.at(at + size) != '\n')
                return std::nullopt; // not written whole
            entry.answers.append(text.mid(at, size));
            at += size + 1;
        } else if (word == "end") {
            whole = true;
        } else if (whole && word == "media") {
            // "media <file|-> <size> <fetched> <url>"
            const QList<QByteArray> parts = Words(rest.toByteArray(), 3);
            if (parts.size() != 4)
                continue;
            Media media;
            media.file = parts[0] == "-" ? QString() : QString::fromUtf8(parts[0]);
            media.size = parts[1].toLongLong();
            media.fetched = QDateTime::fromString(QString::fromLatin1(parts[2]), Qt::ISODate);
            if (!media.file.isEmpty() && QFileInfo(place.folder + u'/' + media.file).size() != media.size)
                continue; // lost since: fetched again when wanted
            entry.media.insert(QString::fromUtf8(parts[3]), media);
        }
    }
    if (!whole)
        return std::nullopt;
    return entry;
}

namespace {

// A time as the cache writes it, in UTC to the second. The text of the last
// second is kept: a run writes many times in each second, and Qt's
// formatting of one costs as much as the rest of an entry.
QByteArray TimeText(const QDateTime& when)
{
    thread_local std::pair<qint64, QByteArray> last;
    if (!when.isValid())
        return {};
    const qint64 second = when.toSecsSinceEpoch();
    if (last.second.isEmpty() || last.first != second)
        last = {second, when.toUTC().toString(Qt::ISODate).toLatin1()};
    return last.second;
}

QByteArray MediaLine(const QString& url, const ScrapeCache::Media& media)
{
    const QByteArray file = media.file.isEmpty() ? QByteArray("-") : media.file.toUtf8();
    return "media " % file % ' ' % QByteArray::number(media.size) % ' ' % TimeText(media.fetched) % ' ' % OneLine(url).toUtf8() % '\n';
}

// One file with the answers in it, as they came: a file less per game to make.
QByteArray EntryText(const ScrapeCache::Entry& entry)
{
    QByteArray text = kHeader % QByteArrayView("\nkey ") % OneLine(entry.key).toUtf8() % "\nfetched " % TimeText(entry.fetched)
        % "\noutcome " % QByteArrayView(entry.found ? "found" : "notfound") % '\n';
    for (const QByteArray& answer : entry.answers)
        text += "answer " % QByteArray::number(answer.size()) % '\n' % answer % '\n';
    text += "end\n";
    for (auto it = entry.media.cbegin(); it != entry.media.cend(); ++it)
        text += MediaLine(it.key(), *it);
    return text;
}

} // namespace

std::function<FileWrite()> ScrapeCache::StoreLater(const QString& sourceId, const Entry& entry) const
{
    // The text is made where it is written: the thread that asks has the network to serve.
    return [path = PlaceOf(sourceId, HashOf(entry)).entry(), entry] { return WriteInPlace(path, EntryText(entry)); };
}

FileWrite ScrapeCache::Store(const QString& sourceId, Entry& entry)
{
    return StoreLater(sourceId, entry)();
}

std::pair<ScrapeCache::Media, std::function<FileWrite()>> ScrapeCache::AddMediaLater(const QString& sourceId, const Entry& entry,
                                                                                     const QString& url, const QByteArray& bytes,
                                                                                     const QString& extension) const
{
    const Place place = PlaceOf(sourceId, HashOf(entry));
    Media media;
    media.fetched = QDateTime::currentDateTimeUtc();
    if (!bytes.isEmpty()) {
        media.file = place.hash % u'-' % QStringView(Hash(url)).first(16) % u'.' % extension;
        media.size = bytes.size();
    }
    return {media, [path = media.file.isEmpty() ? QString() : QString(place.folder % u'/' % media.file), bytes, entryPath = place.entry(),
                    line = MediaLine(url, media)] {
                if (!path.isEmpty()) {
                    if (const FileWrite written = WriteInPlace(path, bytes); !written)
                        return written;
                }
                // Named only once the file is whole; a line cut short is no line.
                return AppendTo(entryPath, line);
            }};
}

FileWrite ScrapeCache::AddMedia(const QString& sourceId, Entry& entry, const QString& url, const QByteArray& bytes,
                                const QString& extension)
{
    auto [media, write] = AddMediaLater(sourceId, entry, url, bytes, extension);
    const FileWrite written = write();
    if (written)
        entry.media.insert(url, media);
    return written;
}

QString ScrapeCache::MediaPath(const QString& sourceId, const Entry& entry, const Media& media) const
{
    return PlaceOf(sourceId, HashOf(entry)).folder % u'/' % media.file;
}

std::optional<QByteArray> ScrapeCache::Session(const QString& sourceId, int index, int days) const
{
    const QString path = m_folder + u'/' + sourceId + QStringLiteral("/session/answer-%1").arg(index);
    const QFileInfo info(path);
    if (!info.isFile() || info.lastModified().daysTo(QDateTime::currentDateTime()) >= days)
        return std::nullopt;
    bool ok = false;
    QByteArray body = ReadFile(path, ok);
    return ok ? std::optional<QByteArray>(std::move(body)) : std::nullopt;
}

FileWrite ScrapeCache::StoreSession(const QString& sourceId, int index, const QByteArray& body)
{
    return WriteReplacing(m_folder + u'/' + sourceId + QStringLiteral("/session/answer-%1").arg(index), body);
}

ScrapeCache::Size ScrapeCache::SizeOf(const QString& sourceId) const
{
    Size size;
    QDirIterator files(m_folder + u'/' + sourceId, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        size.bytes += file.size();
        if (file.fileName().endsWith(QLatin1String(kEntrySuffix)))
            ++size.games;
    }
    return size;
}

bool ScrapeCache::Clear(const QString& sourceId)
{
    QDir folder(m_folder + u'/' + sourceId);
    return !folder.exists() || folder.removeRecursively();
}

} // namespace kavra
