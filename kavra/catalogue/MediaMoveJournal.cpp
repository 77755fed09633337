#include "catalogue/MediaMoveJournal.h"

#include "catalogue/Catalogue.h"
#include "files/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace kavra {

namespace {

// Far more moves than any run makes; a larger file is not read.
constexpr qint64 kLargestJournal = qint64(256) << 20;

} // namespace

MediaMoveJournal::MediaMoveJournal(const QString& appFolder)
    : m_file(Path(appFolder))
{
}

QString MediaMoveJournal::Path(const QString& appFolder)
{
    return appFolder + QStringLiteral("/Kavra.moves");
}

bool MediaMoveJournal::Record(const QString& from, const QString& to)
{
    if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // One line each: a line cut short by a kill is no record, and the move it was for was not made.
    const QByteArray line = QJsonDocument(QJsonArray{from, to}).toJson(QJsonDocument::Compact) + '\n';
    return m_file.write(line) == line.size();
}

void MediaMoveJournal::Drop(const QString& appFolder)
{
    QFile::remove(Path(appFolder));
}

int MediaMoveJournal::Repair(Catalogue& catalogue, const QString& appFolder)
{
    QFile file;
    if (!OpenRegularFile(file, Path(appFolder)) || file.size() > kLargestJournal)
        return 0;
    QHash<QString, QString> movedTo;
    while (!file.atEnd()) {
        const QJsonArray move = QJsonDocument::fromJson(file.readLine()).array();
        const QString from = QDir::cleanPath(move.at(0).toString());
        const QString to = QDir::cleanPath(move.at(1).toString());
        if (move.size() != 2 || from.isEmpty() || to.isEmpty())
            continue;
        if (QFileInfo::exists(from) || !QFileInfo::exists(to))
            continue; // not made, or moved on since
        movedTo.insert(from, to);
    }
    int changed = 0;
    for (GameId id : catalogue.games()) {
        GameRecord& game = catalogue.game(id);
        for (qsizetype i = 0; i < game.MediaLocations.size(); ++i) {
            const QString path = QDir::cleanPath(game.MediaLocations.at(i).strSearchPath);
            const auto found = movedTo.constFind(path);
            if (path.isEmpty() || found == movedTo.constEnd())
                continue;
            game.MediaLocations[i].strSearchPath = *found;
            ++changed;
        }
    }
    return changed;
}

} // namespace kavra
