#pragma once

#include "app/CatalogueFile.h"
#include "app/Settings.h"
#include "catalogue/Catalogue.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <array>

namespace kavra {

class AppContext;

// What the catalogue files are written from, copied at one moment, so that
// another thread can write them while the catalogue goes on changing. The
// lists are copied record by record: the copy shares no list with the
// catalogue, so nothing it reads is changed in place, not even through a
// reference to a record taken before the copy was made.
// Saves of the program's copies take turns, and a file is never written from
// a copy older than the one it was last written from: a slow save of an old
// copy cannot land after a newer one.
class CatalogueSnapshot {
public:
    // Files found damaged when they were loaded are left out: what was read
    // of them is not all they hold, and saving over them would lose the rest.
    CatalogueSnapshot(const AppContext& context, CatalogueFileSet files);

    CatalogueFileSet Files() const { return m_files; }
    void Drop(CatalogueFileSet files) { m_files &= ~files; }

    // Writes the files as one change: every one or, on failure, none, the
    // failure naming the file and the reason. Files written since from a
    // newer copy are left as they are.
    FileWrite Save() const;
    // Writes each file by itself, so that one that cannot be written keeps
    // no other from being saved; only the games and the lists they point
    // into are one change. Returns the files not saved, and why.
    CatalogueFileSet SaveEach(QList<FileWrite>& failures) const;

    // The order in which the exit saves them: a games file needs the
    // emulators it names, and the lists its genres and countries index.
    static const std::array<CatalogueFile, 8> SaveOrder;
    // "Games.KAV" and so on.
    static QString Name(CatalogueFile file);
    static QString Path(const AppContext& context, CatalogueFile file);
    // The journal of changes to several files of the application folder.
    static QString JournalPath(const QString& appFolder);

private:
    // Nothing when the file is to be kept as it is.
    FileContent Content(CatalogueFile file) const;
    FileWrite Save(CatalogueFileSet files) const;

    Catalogue m_catalogue;
    Settings m_settings;
    QString m_journal;
    QMap<CatalogueFile, QString> m_paths;
    CatalogueFileSet m_files;
    quint64 m_generation = 0; // when the copy was made, in the order of all copies
};

} // namespace kavra
