#pragma once

#include "files/FileWrite.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kavra {

// What online sources answered, kept in the data folder per source and game
// ("Online cache/<source>/"), so that a later scrape, another choice of
// fields or another priority order is answered without asking again: the
// answers as the source gave them (account details taken out), the media
// files fetched for the game, and when each was fetched. A game's files are
// named by a hash of the source's lookup key: its ".entry" holds the answers
// and, after them, a line for each media file kept beside it. Each file is
// written whole before anything names it, and one that is not whole reads
// as a miss (an entry) or is left out (a media line).
class ScrapeCache {
public:
    struct Media {
        QString file; // in the game's folder; empty: the source has no such file (it said 404)
        qint64 size = 0;
        QDateTime fetched;
    };
    struct Entry {
        QString key;
        QDateTime fetched;
        bool found = true; // false: the source does not know the game
        QList<QByteArray> answers;
        QHash<QString, Media> media; // by address

    private:
        friend class ScrapeCache;
        // The hash of the key that names the entry's files, kept once worked
        // out (each of a game's files asks for it), with the key it is of.
        mutable QString m_hashedKey;
        mutable QString m_hash;
    };

    // The cache's folder in the application folder.
    static constexpr auto FolderName = "Online cache";

    explicit ScrapeCache(QString folder);

    const QString& folder() const { return m_folder; }

    // The source's entry for the key, when it is whole.
    std::optional<Entry> Find(const QString& sourceId, const QString& key) const;
    // The same for `wanted`'s key; the hash that names its files is kept in
    // `wanted` too, for when it is stored after a miss.
    std::optional<Entry> Find(const QString& sourceId, const Entry& wanted) const;
    // Writes the entry: its answers and the media it lists.
    [[nodiscard]] FileWrite Store(const QString& sourceId, Entry& entry);
    // Keeps a media file fetched from `url` for the stored entry (empty
    // bytes: the source has none), and adds its line to the entry: a line
    // added rather than the entry written anew, which on file systems that
    // flush replaced files costs a wait for the disk.
    [[nodiscard]] FileWrite AddMedia(const QString& sourceId, Entry& entry, const QString& url, const QByteArray& bytes,
                                     const QString& extension);
    // The same as writes to be made later, on another thread (each holds
    // what it needs): the media record goes into the entry once its write
    // is done. Writes of one entry are to be made in the order asked.
    std::function<FileWrite()> StoreLater(const QString& sourceId, const Entry& entry) const;
    std::pair<Media, std::function<FileWrite()>> AddMediaLater(const QString& sourceId, const Entry& entry, const QString& url,
                                                               const QByteArray& bytes, const QString& extension) const;
    // The path of a kept media file.
    QString MediaPath(const QString& sourceId, const Entry& entry, const Media& media) const;

    // Answers asked once per run (lists of names), kept for `days`.
    std::optional<QByteArray> Session(const QString& sourceId, int index, int days) const;
    [[nodiscard]] FileWrite StoreSession(const QString& sourceId, int index, const QByteArray& body);

    // Bytes the source's part of the cache takes on disk, and its games.
    struct Size {
        qint64 bytes = 0;
        qint64 games = 0;
    };
    Size SizeOf(const QString& sourceId) const;
    // Removes the source's part; false when something could not be removed.
    bool Clear(const QString& sourceId);

private:
    // Where a game's files are: "<folder>/<hash>.entry" and its media files
    // "<folder>/<hash>-<hash of the address>.<extension>".
    struct Place {
        QString folder;
        QString hash;
        QString entry() const;
    };
    Place PlaceOf(const QString& sourceId, const QString& hash) const;
    static const QString& HashOf(const Entry& entry);

    QString m_folder;
};

} // namespace kavra
