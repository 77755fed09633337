#include "files/FileTransaction.h"

#include "files/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kavra {

namespace {

constexpr auto kPrepared = "prepared";
constexpr auto kComplete = "complete";
// A journal names a handful of files; anything larger is not one.
constexpr qint64 kLargestJournal = 1 << 20;

FileWrite WriteJournal(const QString& journal, const char* state, const QStringList& paths)
{
    const QJsonObject object{{QStringLiteral("state"), QLatin1String(state)},
                             {QStringLiteral("files"), QJsonArray::fromStringList(paths)}};
    return WriteFileAtomically(journal, QJsonDocument(object).toJson());
}

// A link is replaced where it points, as a single save would do.
QString ResolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}

// Why a target cannot be replaced by a rename; empty when it can.
QString TargetProblem(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder of that name is in the way");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file");
    return {};
}

QString RenameProblem(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

void SyncFoldersOf(const QStringList& paths)
{
    QSet<QString> folders;
    for (const QString& path : paths)
        folders.insert(QFileInfo(path).absolutePath());
    for (const QString& folder : folders)
        SyncFolder(folder);
}

} // namespace

FileTransaction::FileTransaction(QString journalPath)
    : m_journal(std::move(journalPath))
{
}

FileTransaction::~FileTransaction()
{
    if (!m_committed)
        DropStaged();
}

QString FileTransaction::StagedPath(const QString& path)
{
    return path + QStringLiteral(".kavra-new");
}

void FileTransaction::Add(const QString& path, FileContent content)
{
    const QString target = ResolvedTarget(path);
    const qsizetype known = m_paths.indexOf(target);
    if (known >= 0) {
        m_contents[known] = std::move(content);
        return;
    }
    m_paths.append(target);
    m_contents.append(std::move(content));
}

void FileTransaction::DropStaged()
{
    for (const QString& path : std::as_const(m_paths))
        QFile::remove(StagedPath(path));
}

FileWrite FileTransaction::Commit()
{
    if (m_paths.isEmpty())
        return {};
    // One file needs no journal: its own save is atomic.
    if (m_paths.size() == 1) {
        m_committed = true;
        return WriteFileAtomically(m_paths.first(), m_contents.first());
    }
    for (const QString& path : std::as_const(m_paths)) {
        if (const QString problem = TargetProblem(path); !problem.isEmpty())
            return FileWrite::Failed(path, problem);
    }
    if (FileWrite prepared = WriteJournal(m_journal, kPrepared, m_paths); !prepared)
        return prepared;
    const auto abandon = [this](FileWrite failure) {
        DropStaged();
        QFile::remove(m_journal);
        return failure;
    };
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        if (const FileWrite staged = WriteFileAtomically(StagedPath(m_paths[i]), m_contents[i]); !staged)
            return abandon(FileWrite::Failed(m_paths[i], staged.reason()));
    }
    if (FileWrite complete = WriteJournal(m_journal, kComplete, m_paths); !complete)
        return abandon(complete);
    // From here on the change is made: Recover finishes what a failure leaves.
    m_committed = true;
    for (const QString& path : std::as_const(m_paths)) {
        if (const QString problem = RenameProblem(StagedPath(path), path); !problem.isEmpty())
            return FileWrite::Failed(path, problem + QStringLiteral(" (finished at the next start)"));
    }
    SyncFoldersOf(m_paths);
    QFile::remove(m_journal);
    SyncFolder(QFileInfo(m_journal).absolutePath());
    return {};
}

QString FileTransaction::Recover(const QString& journalPath)
{
    QFile file;
    const RegularFileOpen opened = OpenRegularFile(file, journalPath);
    if (opened.status == RegularFileOpen::Status::Missing)
        return {};
    if (!opened)
        return journalPath + QStringLiteral(": ") + opened.reason;
    if (file.size() > kLargestJournal)
        return journalPath + QStringLiteral(": not a journal (too large)");
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(file.readAll(), &error).object();
    file.close();
    const QString state = object.value(QStringLiteral("state")).toString();
    if (error.error != QJsonParseError::NoError || (state != QLatin1String(kPrepared) && state != QLatin1String(kComplete)))
        return journalPath + QStringLiteral(": not a journal Kavra wrote");
    QStringList paths;
    for (const QJsonValue& value : object.value(QStringLiteral("files")).toArray())
        paths.append(value.toString());
    paths.removeAll(QString());
    if (state == QLatin1String(kPrepared)) {
        for (const QString& path : std::as_const(paths))
            QFile::remove(StagedPath(path));
    } else {
        for (const QString& path : std::as_const(paths)) {
            // A staged file that is gone was renamed before the interruption.
            if (!QFileInfo::exists(StagedPath(path)))
                continue;
            if (const QString problem = RenameProblem(StagedPath(path), path); !problem.isEmpty())
                return path + QStringLiteral(" could not be put in place: ") + problem;
        }
        SyncFoldersOf(paths);
    }
    if (!QFile::remove(journalPath))
        return journalPath + QStringLiteral(" could not be removed");
    SyncFolder(QFileInfo(journalPath).absolutePath());
    return {};
}

} // namespace kavra
