#include "app/RunStatistics.h"

#include "app/AppContext.h"
#include "catalogue/DataFormat.h"
#include "catalogue/GamesStore.h"
#include "files/PathNames.h"
#include "files/RegularFile.h"
#include "files/TextFile.h"
#include "prompts/Prompter.h"
#include "text/AnsiText.h"

#include <QFile>
#include <QLockFile>

#include <algorithm>
#include <limits>
#include <optional>

namespace kavra {

namespace {

struct Session {
    QString file;
    QString emulator;
    double duration;
};

QString FilePath(const AppContext& context)
{
    return context.AppFile(QString::fromLatin1(GamesStore::RunStatsFileName));
}

// The file's bytes; empty when there is none, nullopt when it cannot be read.
std::optional<QByteArray> ReadBytes(const QString& path)
{
    QFile file;
    const RegularFileOpen opened = OpenRegularFile(file, path);
    if (opened)
        return file.readAll();
    if (opened.status == RegularFileOpen::Status::Missing)
        return QByteArray();
    return std::nullopt;
}

// The sessions of the records, or nullopt when one is malformed.
std::optional<QList<Session>> SessionsOf(const QByteArray& bytes)
{
    QList<Session> sessions;
    for (const QString& record : DecodeAnsi(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(QChar(0xAC));
        const auto duration = fields.size() == 3 ? ParseDateTime(fields[2]) : std::nullopt;
        // A session lasts from no time to the longest play time a game can store.
        if (!duration || *duration < 0 || *duration > MaxPlayTimeDays)
            return std::nullopt;
        sessions.append({fields[0], fields[1], *duration});
    }
    return sessions;
}

void AddSessions(AppContext& context, const QList<Session>& sessions)
{
    auto& catalogue = context.catalogue;
    for (const Session& session : sessions) {
        for (GameId id : catalogue.games()) {
            GameRecord& game = catalogue.game(id);
            const QString& emulator = catalogue.emulatorOf(game).strName;
            if (emulator.compare(session.emulator, Qt::CaseInsensitive) != 0)
                continue;
            if (FileName(game.strFile, true, PathStyle::Windows).compare(session.file, Qt::CaseInsensitive) != 0
                && FileName(game.strFile, true).compare(session.file, Qt::CaseInsensitive) != 0)
                continue;
            game.lngPlayCount = std::min<qint64>(qint64(game.lngPlayCount) + 1, std::numeric_limits<qint32>::max());
            game.dtePlayTime = StorablePlayTime(game.dtePlayTime + session.duration);
        }
    }
}

} // namespace

void RunStatistics::TakeIn(AppContext& context)
{
    const std::optional<QByteArray> bytes = ReadBytes(FilePath(context));
    if (!bytes) {
        context.localiser.DisplayMessage(Message::ShortcutStatisticsUnreadable, QString(), msgbox::Exclamation);
        return;
    }
    // What was taken in before is in the games already.
    QByteArray& taken = context.takenRunStatistics;
    const QByteArray fresh = bytes->startsWith(taken) ? bytes->mid(taken.size()) : *bytes;
    if (fresh.isEmpty())
        return;
    const std::optional<QList<Session>> sessions = SessionsOf(fresh);
    if (!sessions) {
        context.localiser.DisplayMessage(Message::ShortcutStatisticsUnreadable, QString(), msgbox::Exclamation);
        return;
    }
    AddSessions(context, *sessions);
    taken = *bytes;
}

void RunStatistics::GamesSaved(AppContext& context)
{
    QByteArray& taken = context.takenRunStatistics;
    if (taken.isEmpty())
        return;
    const QString path = FilePath(context);
    // The launcher appends under this lock.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) {
        context.localiser.DisplayMessage(Message::ShortcutStatisticsUnreadable, QString(), msgbox::Exclamation);
        return;
    }
    const std::optional<QByteArray> bytes = ReadBytes(path);
    bool done = bytes.has_value();
    // A file that does not start with what was taken was rewritten since:
    // what it holds is not in the games.
    if (bytes && bytes->startsWith(taken)) {
        const QByteArray rest = bytes->mid(taken.size());
        if (rest.isEmpty()) {
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
            done = QFile::remove(path);
        } else {
            done = WriteFileAtomically(path, rest).ok();
        }
    }
    if (!done) {
        context.localiser.DisplayMessage(Message::ShortcutStatisticsUnreadable, QString(), msgbox::Exclamation);
        return;
    }
    taken.clear();
}

} // namespace kavra
