#include "online/ScrapeCache.h"

#include "online/ReplacingWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kavra {

namespace {

constexpr auto kEntryFile = "entry";
constexpr auto kMediaFile = "media";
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
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

} // namespace

ScrapeCache::ScrapeCache(QString folder) : m_folder(std::move(folder)) {}

QString ScrapeCache::GameFolder(const QString& sourceId, const QString& key) const
{
    const QString hash = Hash(key);
    return m_folder + u'/' + sourceId + u'/' + hash.left(2) + u'/' + hash;
}

std::optional<ScrapeCache::Entry> ScrapeCache::Find(const QString& sourceId, const QString& key) const
{
    const QString folder = GameFolder(sourceId, key);
    bool ok = false;
    const QByteArray text = ReadFile(folder + u'/' + QLatin1String(kEntryFile), ok);
    if (!ok || !text.startsWith(QByteArray(kHeader) + '\n'))
        return std::nullopt;
    Entry entry;
    entry.key = key;
    // Lines of "word value", each answer as "answer <size>" and that many bytes after its line.
    qsizetype at = qsizetype(qstrlen(kHeader)) + 1;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            return std::nullopt; // cut short
        const QByteArray line = text.mid(at, end - at);
        at = end + 1;
        const qsizetype blank = line.indexOf(' ');
        const QByteArray word = line.left(blank);
        const QByteArray rest = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (word == "fetched") {
            entry.fetched = QDateTime::fromString(QString::fromLatin1(rest), Qt::ISODate);
        } else if (word == "outcome") {
            entry.found = rest == "found";
        } else if (word == "answer") {
            bool number = false;
            const qsizetype size = rest.toLongLong(&number);
            if (!number || size < 0 || at + size + 1 > text.size() || text.at(at + size) != '\n')
                return std::nullopt; // not written whole
            entry.answers.append(text.mid(at, size));
            at += size + 1;
        } else if (word == "end") {
            break;
        }
    }
    if (!text.endsWith("end\n"))
        return std::nullopt;
    // "<file|-> <size> <fetched> <url>" per line; a list that cannot be read
    // only means the media are fetched again.
    const QByteArray list = ReadFile(folder + u'/' + QLatin1String(kMediaFile), ok);
    for (const QByteArray& line : list.split('\n')) {
        const QList<QByteArray> parts = Words(line, 3);
        if (parts.size() != 4)
            continue;
        Media media;
        media.file = parts[0] == "-" ? QString() : QString::fromUtf8(parts[0]);
        media.size = parts[1].toLongLong();
        media.fetched = QDateTime::fromString(QString::fromLatin1(parts[2]), Qt::ISODate);
        if (!media.file.isEmpty() && QFileInfo(folder + u'/' + media.file).size() != media.size)
            continue; // lost since: fetched again when wanted
        entry.media.insert(QString::fromUtf8(parts[3]), media);
    }
    return entry;
}

FileWrite ScrapeCache::Store(const QString& sourceId, Entry& entry)
{
    // One file with the answers in it, as they came: a file less per game to make.
    QByteArray text = QByteArray(kHeader) + '\n';
    text += "key " + OneLine(entry.key).toUtf8() + '\n';
    text += "fetched " + entry.fetched.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    text += QByteArray("outcome ") + (entry.found ? "found" : "notfound") + '\n';
    for (const QByteArray& answer : entry.answers)
        text += "answer " + QByteArray::number(answer.size()) + '\n' + answer + '\n';
    text += "end\n";
    return WriteInPlace(GameFolder(sourceId, entry.key) + u'/' + QLatin1String(kEntryFile), text);
}

FileWrite ScrapeCache::AddMedia(const QString& sourceId, Entry& entry, const QString& url, const QByteArray& bytes,
                                const QString& extension)
{
    Media media;
    media.fetched = QDateTime::currentDateTimeUtc();
    if (!bytes.isEmpty()) {
        media.file = QStringLiteral("media-") + Hash(url).left(16) + u'.' + extension;
        media.size = bytes.size();
        if (const FileWrite written = WriteInPlace(GameFolder(sourceId, entry.key) + u'/' + media.file, bytes); !written)
            return written;
    }
    entry.media.insert(url, media);
    entry.mediaChanged = true;
    return {};
}

FileWrite ScrapeCache::StoreMedia(const QString& sourceId, Entry& entry)
{
    if (!entry.mediaChanged)
        return {};
    QByteArray text;
    for (auto it = entry.media.cbegin(); it != entry.media.cend(); ++it) {
        text += (it->file.isEmpty() ? QByteArray("-") : it->file.toUtf8()) + ' ' + QByteArray::number(it->size) + ' '
            + it->fetched.toUTC().toString(Qt::ISODate).toLatin1() + ' ' + it.key().toUtf8() + '\n';
    }
    entry.mediaChanged = false;
    return WriteInPlace(GameFolder(sourceId, entry.key) + u'/' + QLatin1String(kMediaFile), text);
}

QString ScrapeCache::MediaPath(const QString& sourceId, const Entry& entry, const Media& media) const
{
    return GameFolder(sourceId, entry.key) + u'/' + media.file;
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
        if (file.fileName() == QLatin1String(kEntryFile))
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
