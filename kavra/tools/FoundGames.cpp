#include "tools/FoundGames.h"

#include "files/PathNames.h"
#include "platform/Platform.h"
#include "app/AppContext.h"
#include "text/TextTokens.h"
#include "tools/MediaAttachment.h"
#include "tools/MediaFileFinder.h"
#include "tools/ResourceMatching.h"
#include "tools/clsRecursiveFunctions.h"
#include "zip/ZipReader.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace kavra {

namespace {

constexpr int kUnreadableZipText = 201;

bool IsZipPath(const QString& path)
{
    return path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

// The path with the extension of its file name removed, which two files of
// one game that differ only in their extension share.
QString PathWithoutExtension(const QString& path)
{
    const QString name = FileName(path, true);
    const QString stem = WithoutExtension(name);
    return stem.isEmpty() ? path : path.left(path.size() - name.size()) + stem;
}

// What identifies a multi-image game: the base name of its ZIP file on disk,
// or, for a folder game, which is kept as the folder's name alone, that name.
QString MultiImageKey(const QString& strFile)
{
    const QString path = strFile.trimmed();
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return path.toCaseFolded();
    if (info.isDir())
        return info.fileName().toCaseFolded();
    return BaseName(path, true).toCaseFolded();
}

// A folder game holds something when it lists a name that is not a text file.
bool HoldsGameFiles(const QString& folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!name.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive)
            && !name.endsWith(QLatin1String(".DOC"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString ZipEntryExtension(const QString& entry)
{
    return Extension(FileName(entry, true, PathStyle::Posix)).toLower();
}

bool CanBeImage(const QString& entry)
{
    static const QStringList textKinds{QStringLiteral("TXT"), QStringLiteral("WWW"), QStringLiteral("DOC"),
                                       QStringLiteral("NFO")};
    // Folder entries are no files to pass to an emulator.
    if (entry.isEmpty() || entry.endsWith(QLatin1Char('/')))
        return false;
    return !textKinds.contains(Extension(FileName(entry, true, PathStyle::Posix)));
}

} // namespace

FoundGames::FoundGames(AppContext& context, int emulatorIndex)
    : m_context(context), m_emulatorIndex(emulatorIndex)
{
}

const EmulatorRecord& FoundGames::emulator() const
{
    return m_context.catalogue.gudtEmulators.at(m_emulatorIndex);
}

QString FoundGames::volumeLabel(const QString& folder) const
{
    const Platform& platform = m_context.platform;
    return platform.volumeLabel(platform.driveOf(folder).root);
}

void FoundGames::nameOrDrop(GameRecord& game, bool catalogued, const QString& label)
{
    if (catalogued) {
        game.strFile.clear();
        return;
    }
    game.strName = ProperCase(FileName(game.strFile, false));
    game.strVolumeName = label;
}

void FoundGames::TidySingleImageGames(const QString& chosenFolder)
{
    const QString label = volumeLabel(chosenFolder);
    QList<GameRecord>& found = m_context.catalogue.gudtFoundGames;
    const qsizetype spare = found.size() - 1;

    // Of files that differ only in their extension the first found stays.
    QSet<QString> stems;
    for (qsizetype i = 0; i < spare; ++i) {
        if (found[i].strFile.isEmpty())
            continue;
        const QString stem = PathWithoutExtension(found[i].strFile).toCaseFolded();
        if (stems.contains(stem))
            found[i].strFile.clear();
        else
            stems.insert(stem);
    }

    QSet<QString> catalogued;
    for (int index : GamesOfEmulator(m_context.catalogue, m_emulatorIndex))
        catalogued.insert(m_context.catalogue.gudtGames[index].strFile.trimmed().toCaseFolded());
    for (qsizetype i = 0; i < spare; ++i) {
        if (!found[i].strFile.isEmpty())
            nameOrDrop(found[i], catalogued.contains(found[i].strFile.trimmed().toCaseFolded()), label);
    }
}

void FoundGames::TidyMultiImageGames(const QString& chosenFolder, const clsRecursiveFunctions& scanner)
{
    const QString label = volumeLabel(chosenFolder);
    QList<GameRecord>& found = m_context.catalogue.gudtFoundGames;
    const qsizetype spare = found.size() - 1;

    for (qsizetype i = 0; i < spare; ++i) {
        GameRecord& game = found[i];
        if (game.strFile.isEmpty() || IsZipPath(game.strFile))
            continue;
        const QDir folder(scanner.FoundInFolder(int(i)));
        if (!HoldsGameFiles(folder.filePath(game.strFile)))
            game.strFile.clear();
    }

    QSet<QString> catalogued;
    for (int index : GamesOfEmulator(m_context.catalogue, m_emulatorIndex)) {
        const QString key = MultiImageKey(m_context.catalogue.gudtGames[index].strFile);
        if (!key.isEmpty())
            catalogued.insert(key);
    }
    for (qsizetype i = 0; i < spare; ++i) {
        if (!found[i].strFile.isEmpty())
            nameOrDrop(found[i], catalogued.contains(MultiImageKey(found[i].strFile)), label);
    }
}

void FoundGames::PrepareZipGames(bool resolveZipFiles)
{
    m_zipListings.clear();
    QList<GameRecord>& found = m_context.catalogue.gudtFoundGames;
    for (qsizetype i = 0; i < found.size(); ++i) {
        GameRecord& game = found[i];
        if (game.strFile.isEmpty())
            continue;
        if (!IsZipPath(game.strFile)) {
            game.strExtractionPath.clear();
            continue;
        }
        game.strExtractionPath = emulator().strExtractDirectory;
        if (emulator().booSingleImage && resolveZipFiles)
            ResolveZipElement(int(i));
    }
}

void FoundGames::ResolveZipElement(int foundIndex)
{
    GameRecord& game = m_context.catalogue.gudtFoundGames[foundIndex];
    ZipReader reader(game.strFile);
    if (reader.list() != ZipReader::Ok) {
        game.strZipElement = m_context.localiser.RuntimeTextItem(kUnreadableZipText);
        return;
    }
    const QStringList entries = reader.entryNames();
    QStringList candidates;
    for (const QString& entry : entries) {
        if (CanBeImage(entry))
            candidates.append(entry);
    }
    if (candidates.size() == 1)
        game.strZipElement = candidates.first();
    else
        m_zipListings.append({foundIndex, game.strFile, entries});
}

QStringList FoundGames::zipListingExtensions() const
{
    QStringList extensions;
    for (const ZipListing& listing : m_zipListings) {
        for (const QString& entry : listing.entryNames) {
            const QString extension = ZipEntryExtension(entry);
            if (!extension.isEmpty() && !extensions.contains(extension))
                extensions.append(extension);
        }
    }
    return extensions;
}

void FoundGames::ChooseZipElementsByExtension(const std::function<QString(const QStringList&)>& selectExtensions)
{
    if (m_zipListings.isEmpty())
        return;
    const QString selected = selectExtensions(zipListingExtensions());
    for (const ZipListing& listing : m_zipListings) {
        QStringList matching;
        for (const QString& entry : listing.entryNames) {
            const QString extension = ZipEntryExtension(entry);
            if (!extension.isEmpty() && selected.contains(u'|' + extension + u'|'))
                matching.append(entry);
        }
        if (matching.size() == 1)
            m_context.catalogue.gudtFoundGames[listing.foundIndex].strZipElement = matching.first();
    }
}

void FoundGames::AttachFoundMedia(const QList<MediaSearchPath>& locations)
{
    MediaFileFinder finder;
    QList<GameRecord>& found = m_context.catalogue.gudtFoundGames;
    QString extensions;
    for (const MediaSearchPath& location : locations) {
        extensions = MediaExtensionList(m_context.localiser, location.mtpMediaType, extensions);
        for (GameRecord& game : found) {
            if (game.strFile.isEmpty())
                continue;
            const QString file =
                finder.FindMediaFile(game.strFile, game.strZipElement, location.strSearchPath, extensions);
            if (!file.isEmpty())
                AttachMediaFile(game, location, file);
        }
    }
}

void FoundGames::ApplyParameterTemplate(const QList<ParameterChoice>& choices)
{
    const QList<ParameterRecord>& parameters = emulator().Parameters;
    const bool noParameters = parameters.size() == 1 && parameters.first() == ParameterRecord{};
    const qsizetype count = noParameters ? 1 : parameters.size();
    for (GameRecord& game : m_context.catalogue.gudtFoundGames) {
        game.ParameterOn = QList<bool>(count, false);
        game.ParameterValues = QList<QString>(count);
        if (noParameters)
            continue;
        for (const ParameterChoice& choice : choices) {
            if (choice.parameterIndex < 0 || choice.parameterIndex >= count || !choice.on)
                continue;
            game.ParameterOn[choice.parameterIndex] = true;
            game.ParameterValues[choice.parameterIndex] = choice.value;
        }
    }
}

} // namespace kavra
