#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct zip;

namespace kavra {

// Reads one ZIP archive: tests it, lists it, extracts it or gives an entry's
// CRC. Each run reads the archive's directory afresh and returns Ok (0) on
// success; errorString() then says why a run failed. The entry names and CRCs
// are those of the last successful run.
class ZipReader {
public:
    enum Result {
        Ok = 0,
        CannotOpen = 1,   // missing, unreadable, not a ZIP or with a damaged directory
        Damaged = 2,      // an entry cannot be read or fails its CRC check
        UnsafeEntry = 3,  // an entry would land outside the target folder
        WriteFailed = 4,  // the target folder or a file in it cannot be written
        NoRoom = 5,       // the entries need more room than the target's disk has free
        InTheWay = 6,     // a file not made by the extraction stands where an entry goes
    };

    explicit ZipReader(QString archivePath);

    // Reads every entry in full and checks its CRC.
    [[nodiscard]] Result test();
    // Reads the directory only.
    [[nodiscard]] Result list();
    // Writes every entry under `targetFolder`. Entries with absolute names,
    // ".." parts or link entries, and entries that need more room than the
    // disk has free, fail the whole run before anything is written. No file
    // that is there already is written over: one with the entry's size and
    // CRC is the entry already (left as it is, and not among the written
    // files); any other fails the run, as does a link standing below the
    // folder, which is never followed. A run that fails removes the files it
    // wrote, the one it was writing included.
    [[nodiscard]] Result extractAll(const QString& targetFolder);
    // The files the last extractAll wrote, in archive order: what a clean-up
    // may delete, and nothing else.
    const QStringList& writtenFiles() const { return m_written; }

    // Why the last run failed: the archive, the entry or file concerned and the
    // reason; empty after a successful run.
    QString errorString() const { return m_errorString; }

    // The first folder between `base` and `path` that is a link, or `path`
    // itself when it is not below `base`; empty when the way is clear.
    // `base` itself may be a link: the user chose it.
    static QString LinkOnTheWay(const QString& base, const QString& path);

    // Entry names in archive order, folder parts included; may hold empty names.
    QStringList entryNames() const;
    // The entry's CRC-32 in the form of CrcText; empty when there is no such entry.
    QString entryCrc(const QString& name) const;

private:
    struct Entry {
        QString name;
        quint32 crc = 0;
        quint64 size = 0; // uncompressed
        bool isLink = false;
    };

    Result readDirectory(::zip* archive);
    Result fail(Result result, const QString& reason);
    Result extractEntries(::zip* archive, const QString& targetFolder, const QStringList& targets);

    QString m_archivePath;
    QList<Entry> m_entries;
    QStringList m_written;
    QString m_errorString;
};

} // namespace kavra
