#include "launch/GameArchive.h"

#include "files/PathNames.h"
#include "launch/CommandComposer.h"
#include "platform/Platform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"
#include "zip/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kavra {

namespace {

// The file an entry was extracted to; none for folder entries and for names
// that would point outside the extraction folder.
std::optional<QString> ExtractedPath(const QString& directory, const QString& name)
{
    if (name.isEmpty() || name.endsWith(u'/') || name.endsWith(u'\\') || QDir::isAbsolutePath(name))
        return std::nullopt;
    const QString relative = QDir::cleanPath(QString(name).replace(u'\\', u'/'));
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")))
        return std::nullopt;
    return QDir(directory).filePath(relative);
}

} // namespace

GameArchive::GameArchive(AppContext& context, LaunchDialect dialect)
    : m_context(context), m_dialect(dialect)
{
}

bool GameArchive::NeedsExtraction(const EmulatorRecord& emulator, const GameRecord& game)
{
    return game.strFile.toUpper().endsWith(QLatin1String(".ZIP")) && !emulator.booProcessZips;
}

bool GameArchive::ValidateArchive(const QString& archivePath)
{
    return ZipReader(archivePath).test() == ZipReader::Ok;
}

bool GameArchive::PassesTest(const QString& archivePath, bool validate)
{
    if ((!m_context.settings.gbooValidateZips && !validate) || ValidateArchive(archivePath))
        return true;
    m_context.localiser.DisplayMessage(Message::ZipDamaged, archivePath, msgbox::Exclamation);
    return false;
}

QString GameArchive::ExtractionDirectory(const EmulatorRecord& emulator, const GameRecord& game) const
{
    const QString& own = game.strExtractionPath;
    if (!own.isEmpty() && own.compare(emulator.strExtractDirectory, Qt::CaseInsensitive) != 0)
        return own;
    QString directory = emulator.strExtractDirectory;
    if (!directory.endsWith(m_dialect.separator()))
        directory += m_dialect.separator();
    if (emulator.booSingleImage)
        return directory;
    // Never "." or "..": the clean-up would then delete beside the extract folder.
    return directory + FolderNameFor(game.strFile, m_dialect.pathStyle());
}

GameArchive::Result GameArchive::ExtractGameArchive(int gameIndex, QString& extractionDirectory,
                                                    QString& extractedFile, bool validate, bool extract)
{
    const GameRecord& game = m_context.catalogue.game(GameId(gameIndex));
    const EmulatorRecord& emulator = m_context.catalogue.emulator(game.emulator());
    if (!PassesTest(game.strFile, validate))
        return {Result::Outcome::FailsTest, {}, {}};
    if (emulator.strExtractDirectory.isEmpty()) {
        m_context.localiser.DisplayMessage(Message::NoExtractPath, emulator.strName, msgbox::Exclamation);
        return {Result::Outcome::NoExtractPath, {}, {}};
    }
    extractionDirectory = ExtractionDirectory(emulator, game);
    if (!extract)
        return {};
    return ExtractInto(game.strFile, extractionDirectory, emulator.booSingleImage, extractedFile);
}

GameArchive::Result GameArchive::ExtractInto(const QString& archivePath, const QString& directory, bool singleImage,
                                             QString& extractedFile)
{
    if (const QString problem = CatalogueFolderProblem(directory); !problem.isEmpty())
        return {Result::Outcome::NotExtracted, problem, {}};
    ZipReader archive(archivePath);
    if (archive.extractAll(directory) != ZipReader::Ok)
        return {Result::Outcome::NotExtracted, archive.errorString(), {}};
    Result result;
    result.files = archive.writtenFiles();
    if (singleImage)
        extractedFile = ReplaceApostrophesInEntries(archive.entryNames(), directory, extractedFile, &result.files);
    return result;
}

QString GameArchive::CatalogueFolderProblem(const QString& directory) const
{
    const auto resolved = [](const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return QDir::cleanPath(canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical);
    };
    const QString target = resolved(directory);
    for (const QString& folder : {m_context.gstrAppPath, m_context.LanguageFolder()}) {
        if (resolved(folder).compare(target, Qt::CaseInsensitive) == 0)
            return directory + QStringLiteral(" holds the catalogue's own files; games are never extracted there");
    }
    return {};
}

QString GameArchive::PlannedExtractedFile(int gameIndex, const QString& extractionDirectory) const
{
    const GameRecord& game = m_context.catalogue.game(GameId(gameIndex));
    if (!m_context.catalogue.emulator(game.emulator()).booSingleImage)
        return {};
    ZipReader archive(game.strFile);
    if (archive.list() != ZipReader::Ok)
        return {};
    return ReplaceApostrophesInEntries(archive.entryNames(), extractionDirectory, QString(), nullptr);
}

QString GameArchive::ReplaceApostrophesInEntries(const QStringList& names, const QString& directory,
                                                 QString extractedFile, QStringList* files) const
{
    for (const QString& name : names) {
        if (!name.contains(u'\''))
            continue;
        const std::optional<QString> oldPath = ExtractedPath(directory, name);
        const std::optional<QString> newPath = ExtractedPath(directory, CommandComposer::ReplaceApostrophes(name));
        if (!oldPath || !newPath)
            continue;
        if (files) {
            // Only a file this extraction wrote is renamed, and only over one it wrote.
            const qsizetype written = files->indexOf(QDir::cleanPath(*oldPath));
            if (written < 0)
                continue;
            if (QFileInfo::exists(*newPath) || QFileInfo(*newPath).isSymLink()) {
                const qsizetype replaced = files->indexOf(QDir::cleanPath(*newPath));
                if (replaced < 0)
                    continue;
                QFile::remove(*newPath);
                files->removeAt(replaced);
            }
            QDir().mkpath(QFileInfo(*newPath).path());
            if (!QFile::rename(*oldPath, *newPath))
                continue;
            (*files)[written] = QDir::cleanPath(*newPath);
        }
        if (extractedFile.isEmpty() || extractedFile == m_context.platform.shortPath(*oldPath))
            extractedFile = m_context.platform.shortPath(*newPath);
    }
    return extractedFile;
}

void GameArchive::DeleteExtractedFiles(const QString& extractionDirectory, const QStringList& files)
{
    const QString base = QDir(extractionDirectory).absolutePath();
    // Every file goes even when one cannot: a stopped clean-up leaves the rest behind.
    for (const QString& path : files) {
        const QFileInfo file(path);
        if (file.isSymLink() || !file.isFile() || !ZipReader::LinkOnTheWay(base, path).isEmpty())
            continue; // a link now, or below one: not what the extraction wrote
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
    }
}

} // namespace kavra
