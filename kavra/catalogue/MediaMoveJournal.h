#pragma once

#include <QFile>
#include <QString>

namespace kavra {

class Catalogue;

// Where media files went before the games file says so. A run that moves
// media files records each move here before it makes it; once the games
// file is saved with the new paths, the record goes. A run cut short in
// between (a kill, Ctrl+C, a full disk) leaves the record, and the next start
// points every media item whose file was moved to where the file is now.
class MediaMoveJournal {
public:
    explicit MediaMoveJournal(const QString& appFolder);

    // Records that `from` is about to be moved to `to`, on its way to the
    // disk before the move; false (and the move must not be made) when the
    // record cannot be written. `Error()` says why.
    [[nodiscard]] bool Record(const QString& from, const QString& to);
    QString Error() const { return m_file.errorString(); }

    // The games file says where every recorded file is now.
    static void Drop(const QString& appFolder);
    // Points the media items of files whose recorded move was made (the file
    // is where it went, not where it was) to where they are; the number of
    // items changed.
    static int Repair(Catalogue& catalogue, const QString& appFolder);

    static QString Path(const QString& appFolder);

private:
    QFile m_file;
};

} // namespace kavra
