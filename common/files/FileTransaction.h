#pragma once

#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QString>
#include <QStringList>

namespace kavra {

// Replaces several files as one change. A journal names the files first;
// each new file is then written whole and synced beside its target; the
// journal is marked complete; only then are the new files renamed into
// place, and the journal goes. Whatever cuts a commit short (a kill, a full
// disk, a power cut), Recover at the next start either drops the new files
// (the journal was not complete: every old file stays) or finishes the
// renames (it was: every new file). Each file is whole, old or new, at every
// moment.
class FileTransaction {
public:
    explicit FileTransaction(QString journalPath);
    // An uncommitted transaction drops the files it staged.
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // The new content of `path`; nothing is written before Commit.
    void Add(const QString& path, FileContent content);
    bool IsEmpty() const { return m_paths.isEmpty(); }

    // Writes every file. On failure no file has changed and the result names
    // the file and the reason.
    FileWrite Commit();

    // Finishes or drops what an interrupted commit left; empty when all is
    // well, else what is wrong (a journal that cannot be read or a rename
    // that fails), and the journal stays for the next try.
    static QString Recover(const QString& journalPath);

    // The new file of `path` while a commit writes it.
    static QString StagedPath(const QString& path);

private:
    void DropStaged();

    QString m_journal;
    QStringList m_paths;
    QList<FileContent> m_contents;
    bool m_committed = false;
};

} // namespace kavra
