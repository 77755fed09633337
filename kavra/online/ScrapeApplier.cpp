#include "online/ScrapeApplier.h"

#include "catalogue/FieldBounds.h"

#include "app/AppContext.h"
#include "online/ReplacingWrite.h"
#include "online/TitleMatch.h"
#include "resources/GameResourceKeys.h"
#include "text/AnsiText.h"
#include "resources/EntryApplier.h"
#include "import/ImportValues.h"
#include "media/MediaAttachment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kavra {

namespace {

// A folder name made of an emulator's name: no separators, no leading dots.
QString FolderName(const QString& name)
{
    QString folder;
    for (const QChar c : name)
        folder.append(c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'_') : c);
    while (folder.startsWith(u'.'))
        folder.remove(0, 1);
    folder = folder.trimmed();
    return folder.isEmpty() ? QStringLiteral("emulator") : folder;
}

QString RatingText(float rating)
{
    return QString::number(double(rating));
}

} // namespace

ScrapeApplier::ScrapeApplier(AppContext& context, int emulatorIndex, bool overwrite, bool dryRun)
    : m_context(context), m_emulator(emulatorIndex), m_overwrite(overwrite), m_dryRun(dryRun)
{
}

bool ScrapeApplier::IsDefaultName(const GameRecord& game) const
{
    if (game.strName.isEmpty())
        return true;
    // What a scan names a game: its file's name, or the file inside its ZIP.
    for (const QString& file : {game.strFile, game.strZipElement}) {
        const QString key = GameNameKey(file).toString();
        if (key.isEmpty())
            continue;
        if (game.strName.compare(key, Qt::CaseInsensitive) == 0 || game.strName.compare(CleanGameName(key), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ScrapeApplier::Takes(const GameRecord& game, ScrapeField field) const
{
    if (m_overwrite)
        return true;
    switch (field) {
    case ScrapeField::Name:
        return IsDefaultName(game);
    case ScrapeField::Year:
        return game.strYear.isEmpty();
    case ScrapeField::Maker:
        return game.strManufacturer.isEmpty();
    case ScrapeField::Genre:
        return game.strGenre.isEmpty() && game.bytGenre == 0;
    case ScrapeField::Players:
        return game.lngPlayers <= 1;
    case ScrapeField::Rating:
        return game.sngRating == 0;
    case ScrapeField::Description:
        break;
    }
    const MediaKindLocation info = DescriptionLocation();
    for (const MediaSearchPath& item : game.MediaLocations) {
        if (item.strLongName.compare(info.longName, Qt::CaseInsensitive) == 0 && QFileInfo::exists(item.strSearchPath))
            return false;
    }
    return true;
}

bool ScrapeApplier::Lacks(const GameRecord& game, MediaKind kind)
{
    const MediaKindLocation info = LocationOfKind(kind);
    for (const MediaSearchPath& item : game.MediaLocations) {
        if (item.strLongName.compare(info.longName, Qt::CaseInsensitive) == 0 && !item.strSearchPath.isEmpty()
            && QFileInfo(item.strSearchPath).isFile())
            return false;
    }
    return true;
}

const MediaSearchPath* ScrapeApplier::Location(const MediaKindLocation& kind)
{
    EmulatorRecord& emulator = m_context.catalogue.emulator(EmulatorId(m_emulator));
    for (const MediaSearchPath& location : emulator.MediaLocations) {
        if (location.strLongName.compare(kind.longName, Qt::CaseInsensitive) == 0 && location.mtpMediaType == kind.mediaType
            && !location.strSearchPath.isEmpty())
            return &location;
    }
    if (const auto planned = m_plannedLocations.constFind(kind.longName); planned != m_plannedLocations.cend())
        return &*planned;
    MediaSearchPath location{kind.longName, kind.shortName,
                             m_context.gstrAppPath + QStringLiteral("/Media/") + FolderName(emulator.strName) + u'/'
                                 + kind.folderName,
                             kind.mediaType, false};
    if (m_dryRun) {
        m_plannedLocations.insert(kind.longName, location);
        return &m_plannedLocations[kind.longName];
    }
    if (!QDir().mkpath(location.strSearchPath))
        return nullptr;
    if (emulator.MediaLocations.size() == 1 && emulator.MediaLocations.first().strSearchPath.isEmpty())
        emulator.MediaLocations.first() = location;
    else
        emulator.MediaLocations.append(location);
    m_emulatorsChanged = true;
    return &emulator.MediaLocations.last();
}

QString ScrapeApplier::MediaTarget(const GameRecord& game, MediaKind kind, const QString& extension)
{
    const MediaSearchPath* location = Location(LocationOfKind(kind));
    const QString key = GameNameKey(game.strFile).toString();
    if (!location || key.isEmpty())
        return {};
    return location->strSearchPath + u'/' + key + u'.' + extension;
}

std::optional<ScrapeChange> ScrapeApplier::ApplyField(int gameIndex, ScrapeField field, const QString& value,
                                                      const QString& source, std::optional<PlannedFile>* later)
{
    GameRecord& real = m_context.catalogue.game(GameId(gameIndex));
    if (value.trimmed().isEmpty() || !Takes(real, field))
        return std::nullopt;
    if (field == ScrapeField::Description)
        return ApplyDescription(gameIndex, value, source, later);
    GameRecord scratch;
    GameRecord& game = m_dryRun ? (scratch = real) : real;
    ScrapeChange change{gameIndex, real.strName, ScrapeFieldName(field), {}, {}, source};
    switch (field) {
    case ScrapeField::Name: {
        const QString name = FieldBounds::Bounded(BarFreeText(value), FieldBounds::kName);
        change.before = game.strName;
        game.strName = name;
        change.after = name;
        break;
    }
    case ScrapeField::Year:
        change.before = game.strYear;
        game.strYear = FieldBounds::Bounded(YearOf(value), FieldBounds::kYear);
        change.after = game.strYear;
        break;
    case ScrapeField::Maker:
        change.before = game.strManufacturer;
        game.strManufacturer = FieldBounds::Bounded(BarFreeText(value), FieldBounds::kName);
        change.after = game.strManufacturer;
        break;
    case ScrapeField::Genre: {
        change.before = game.strGenre;
        QStringList scratchGenres;
        QStringList& genres = m_dryRun ? (scratchGenres = m_context.catalogue.gstrGenres) : m_context.catalogue.gstrGenres;
        ApplyStandingData(genres, true, FieldBounds::Bounded(BarFreeText(value), FieldBounds::kName), game.strGenre, game.bytGenre);
        change.after = game.strGenre;
        break;
    }
    case ScrapeField::Players: {
        const std::optional<qint32> players = PlayersOf(value);
        if (!players || *players <= 0)
            return std::nullopt;
        change.before = QString::number(game.lngPlayers);
        game.lngPlayers = *players;
        change.after = QString::number(game.lngPlayers);
        break;
    }
    case ScrapeField::Rating: {
        bool ok = false;
        const std::optional<float> rating = RatingOf(value.toDouble(&ok));
        if (!ok || !rating)
            return std::nullopt;
        change.before = RatingText(game.sngRating);
        game.sngRating = *rating;
        change.after = RatingText(game.sngRating);
        break;
    }
    case ScrapeField::Description:
        break;
    }
    if (change.before == change.after)
        return std::nullopt;
    if (!m_dryRun)
        m_gamesChanged = true;
    return change;
}

std::optional<ScrapeChange> ScrapeApplier::ApplyDescription(int gameIndex, const QString& text, const QString& source,
                                                            std::optional<PlannedFile>* later)
{
    const GameRecord& game = m_context.catalogue.game(GameId(gameIndex));
    const MediaKindLocation info = DescriptionLocation();
    const MediaSearchPath* location = Location(info);
    const QString key = GameNameKey(game.strFile).toString();
    if (!location || key.isEmpty())
        return std::nullopt;
    const QString target = location->strSearchPath + u'/' + key + QStringLiteral(".txt");
    QString problem;
    const QByteArray bytes = EncodeAnsi(NormaliseLineEnds(text.left(kLongestDescription)).replace(u'\n', QLatin1String("\r\n")) + QStringLiteral("\r\n"));
    return PutFile(PlannedFile{gameIndex, info, ScrapeFieldName(ScrapeField::Description), target, source, {},
                               [target, bytes] { return WriteReplacing(target, bytes); }},
                   problem, later);
}

std::optional<ScrapeChange> ScrapeApplier::ApplyMedia(int gameIndex, MediaKind kind, const QString& file,
                                                      const QString& extension, const QString& source, QString& problem,
                                                      std::optional<PlannedFile>* later)
{
    const QString target = MediaTarget(m_context.catalogue.game(GameId(gameIndex)), kind, extension);
    if (target.isEmpty()) {
        problem = QStringLiteral("no folder for %1 media").arg(MediaKindName(kind));
        return std::nullopt;
    }
    return PutFile(PlannedFile{gameIndex, LocationOfKind(kind), MediaKindName(kind), target, source, {},
                               [file, target] { return PlaceCopy(file, target); }},
                   problem, later);
}

std::optional<ScrapeChange> ScrapeApplier::PutFile(PlannedFile plan, QString& problem, std::optional<PlannedFile>* later)
{
    plan.existed = std::make_shared<bool>(false);
    if (later && !m_dryRun) {
        // Whether a file is there is looked at on the thread that writes,
        // just before: a file the user put there stays. Attach() reads the
        // answer once the write is told.
        plan.write = [write = std::move(plan.write), target = plan.target, existed = plan.existed, overwrite = m_overwrite] {
            *existed = QFileInfo::exists(target);
            return *existed && !overwrite ? FileWrite() : write();
        };
        *later = std::move(plan);
        return std::nullopt;
    }
    *plan.existed = QFileInfo::exists(plan.target);
    // A file the user put there stays; it is attached as it is.
    if ((*plan.existed && !m_overwrite) || m_dryRun)
        plan.write = {};
    const FileWrite written = plan.write ? plan.write() : FileWrite();
    return Attach(plan, written, problem);
}

std::optional<ScrapeChange> ScrapeApplier::Attach(const PlannedFile& plan, const FileWrite& written, QString& problem)
{
    GameRecord& game = m_context.catalogue.game(GameId(plan.gameIndex));
    ScrapeChange change{plan.gameIndex, game.strName, plan.what, {}, plan.target, plan.source};
    const bool kept = *plan.existed && !m_overwrite; // the file that was there stays
    if (plan.write && !kept) {
        if (!written) {
            problem = written.text();
            return std::nullopt;
        }
        // Every game's files go to the same few folders: each is looked at once.
        const QStringView folder = QStringView(plan.target).first(std::max<qsizetype>(0, plan.target.lastIndexOf(u'/')));
        if (!m_seenFolders.contains(folder)) {
            m_seenFolders.append(folder.toString());
            m_writtenFolders.insert(QFileInfo(plan.target).absolutePath());
        }
    } else if (kept) {
        change.before = plan.target;
    }
    if (GameHasMediaFile(game, plan.target) && kept)
        return std::nullopt;
    if (!m_dryRun && !GameHasMediaFile(game, plan.target)) {
        // An item of the kind whose file is gone takes the new one; else a new item.
        const MediaKindLocation& kind = plan.kind;
        auto stale = std::find_if(game.MediaLocations.begin(), game.MediaLocations.end(), [&](const MediaSearchPath& item) {
            return item.strLongName.compare(kind.longName, Qt::CaseInsensitive) == 0 && !QFileInfo::exists(item.strSearchPath);
        });
        if (stale != game.MediaLocations.end())
            stale->strSearchPath = plan.target;
        else
            AttachMediaFile(game, MediaSearchPath{kind.longName, kind.shortName, {}, kind.mediaType, false}, plan.target);
        m_gamesChanged = true;
    }
    return change;
}

} // namespace kavra
