#include "online/ScrapeRun.h"

#include "app/AppContext.h"
#include "catalogue/ResourceRegistry.h"
#include "localisation/Message.h"
#include "online/ArcadeDatabase.h"
#include "online/CredentialStore.h"
#include "online/DigestsAhead.h"
#include "online/FileWriter.h"
#include "online/HttpTransport.h"
#include "online/Igdb.h"
#include "online/LibretroThumbnails.h"
#include "online/MediaCheck.h"
#include "online/OnlineSettings.h"
#include "online/PlatformTable.h"
#include "online/ScrapeApplier.h"
#include "online/ScreenScraper.h"
#include "online/SourceQueue.h"
#include "online/TheGamesDb.h"
#include "online/TitleMatch.h"
#include "prompts/Prompter.h"
#include "resources/GameResourceKeys.h"
#include "resources/ResourceSearch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace kavra {

namespace {

// A best candidate at least this alike, and this far ahead of the next one,
// is taken without asking.
constexpr double kCertain = 0.85;
constexpr double kAhead = 0.1;
// Session answers (lists of names) are asked again after this many days.
constexpr int kSessionDays = 30;
// New games started per turn of the event loop, so that a run answered from
// the cache still lets the window repaint and the user stop it.
constexpr int kGamesPerTurn = 32;

bool IsCertain(const QList<SourceCandidate>& candidates)
{
    if (candidates.isEmpty())
        return false;
    const SourceCandidate& best = candidates.first();
    if (best.exact)
        return true;
    return best.confidence >= kCertain && (candidates.size() == 1 || candidates[1].confidence <= best.confidence - kAhead);
}

} // namespace

struct ScrapeRun::SourceState {
    std::unique_ptr<OnlineSource> source;
    std::unique_ptr<SourceQueue> queue;
    enum class Session { Unstarted, Starting, Ready, Out };
    Session session = Session::Unstarted;
    std::vector<std::function<void(bool)>> waiting;
    QString title;
};

struct ScrapeRun::Lookup {
    SourceState* state = nullptr;
    ScrapeCache::Entry entry;
    SourceLookup result;
    bool done = false;
};

struct ScrapeRun::MediaTask {
    MediaKind kind;
    QList<std::pair<qsizetype, QString>> chain; // lookup index and address, in priority order
    qsizetype at = 0;
};

struct ScrapeRun::Job {
    quint64 id = 0;
    int gameIndex = -1;
    GameIdentity identity;
    QString gameName;
    std::vector<Lookup> lookups;
    qsizetype lookupsLeft = 0;
    // A candidate the user chose in a review: applied as it is.
    std::optional<SourceCandidate> chosen;
    QHash<QString, qsizetype> contributing; // source id -> lookup index
    QHash<QString, SourceCandidate> picked;  // source id -> its candidate
    std::vector<MediaTask> media;
    qsizetype mediaLeft = 0;
    qsizetype writesLeft = 0; // files of the game still being written
    bool ending = false;      // done but for those
    bool changed = false;
};

ScrapeRun::ScrapeRun(AppContext& context, const OnlineSettings& settings, const PlatformTable& platforms,
                     ScrapeCache& cache, CredentialStore& credentials, QObject* parent)
    : QObject(parent), m_context(context), m_settings(settings), m_platforms(platforms), m_cache(cache),
      m_credentials(credentials)
{
}

ScrapeRun::~ScrapeRun()
{
    m_stopping = true;
    for (auto& state : m_sources) {
        if (state->queue)
            state->queue->stop();
    }
    // While the queues still stand: what the client ends goes back through them.
    if (m_client)
        m_client->abortAll();
    qDeleteAll(m_jobs);
}

bool ScrapeRun::Fail(const QString& reason)
{
    m_summary.end = ScrapeSummary::End::Failed;
    m_summary.endReason = reason;
    return false;
}

QStringList ScrapeRun::writtenFolders() const
{
    return m_applier ? m_applier->writtenFolders() : QStringList();
}

ScrapeRun::SourceState* ScrapeRun::StateOf(const QString& sourceId)
{
    for (auto& state : m_sources) {
        if (state->source->id() == sourceId)
            return state.get();
    }
    return nullptr;
}

void ScrapeRun::MakeSources()
{
    const QStringList wanted = m_request.sources.isEmpty() ? OnlineSettings::SourceIds() : m_request.sources;
    for (const QString& id : wanted) {
        std::unique_ptr<OnlineSource> source;
        const QString base = m_settings.BaseUrl(id);
        if (id == QLatin1String("libretro"))
            source = std::make_unique<LibretroThumbnails>(base, m_platforms);
        else if (id == QLatin1String("arcadedb"))
            source = std::make_unique<ArcadeDatabase>(base, m_platforms);
        else if (id == QLatin1String("screenscraper"))
            source = std::make_unique<ScreenScraper>(base, m_platforms);
        else if (id == QLatin1String("thegamesdb"))
            source = std::make_unique<TheGamesDb>(base, m_platforms);
        else if (id == QLatin1String("igdb"))
            source = std::make_unique<Igdb>(base, m_settings.Address(id, QStringLiteral("token-url")),
                                            m_settings.Address(id, QStringLiteral("image-url")), m_platforms);
        if (!source)
            continue;
        auto state = std::make_unique<SourceState>();
        state->title = OnlineSettings::SourceTitle(id);
        SourceCredentials credentials;
        for (const QString& key : source->credentialKeys()) {
            if (const std::optional<QString> value = m_credentials.Read(id, key); value && !value->isEmpty())
                credentials.insert(key, *value);
        }
        source->setCredentials(credentials);
        state->source = std::move(source);
        if (!state->source->hasCredentials()) {
            m_summary.leftOut.append(state->title + QStringLiteral(": no account details"));
            continue;
        }
        if (m_client)
            state->queue = std::make_unique<SourceQueue>(*m_client, m_settings.Concurrency(id), m_settings.RequestsPerSecond(id),
                                                         m_settings.LongestRetryWait());
        m_sources.push_back(std::move(state));
    }
}

bool ScrapeRun::Start(const ScrapeRequest& request)
{
    m_request = request;
    m_summary = ScrapeSummary{};
    m_stopping = false;
    m_quotaAfterJob.reset();
    // What an earlier run still writes names its sources.
    if (m_writer)
        m_writer->finish();
    m_sources.clear();
    const Catalogue& catalogue = m_context.catalogue;
    const EmulatorId emulatorId(request.emulatorIndex);
    if (request.emulatorIndex <= 0 || request.emulatorIndex >= catalogue.emulatorIdEnd()
        || catalogue.emulator(emulatorId).booDeleted)
        return Fail(QStringLiteral("no such emulator"));
    const EmulatorRecord& emulator = catalogue.emulator(emulatorId);
    m_system = m_platforms.SystemOf(emulator.strSystem);
    if (m_system.isEmpty())
        return Fail(QStringLiteral("the emulator's system \"%1\" is not one Kavra knows online; name it as the "
                                   "platforms list does (for example \"Nintendo NES\", \"Sega Mega Drive\", \"Arcade\")")
                        .arg(emulator.strSystem));
    if (!request.offline) {
        HttpTransport::Limits limits;
        limits.answerBytes = m_settings.AnswerLimit();
        limits.mediaBytes = m_settings.MediaLimit();
        limits.stallMilliseconds = m_settings.StallSeconds() * 1000;
        limits.answerMilliseconds = m_settings.AnswerSeconds() * 1000;
        QString problem;
        m_client = HttpTransport::Make(m_context.programFolder, QCoreApplication::applicationVersion(), limits, problem);
        if (!m_client) {
            m_context.localiser.DisplayMessage(Message::OnlineTransportNotLoaded, QString(), msgbox::Critical, problem);
            return Fail(problem);
        }
    } else {
        m_client.reset();
    }
    MakeSources();
    if (m_sources.empty())
        return Fail(QStringLiteral("no source can be asked") + (m_summary.leftOut.isEmpty() ? QString() : QStringLiteral(" (") + m_summary.leftOut.join(QStringLiteral("; ")) + u')'));
    for (const QString& note : m_summary.leftOut) {
        if (m_callbacks.note)
            m_callbacks.note(note);
    }
    m_applier = std::make_unique<ScrapeApplier>(m_context, request.emulatorIndex, request.overwrite, request.dryRun);
    // Read once: every game asks them.
    m_fieldPriority.clear();
    for (ScrapeField field : request.fields)
        m_fieldPriority.insert(field, m_settings.Priority(field));
    m_mediaPriority.clear();
    for (MediaKind kind : request.media)
        m_mediaPriority.insert(kind, m_settings.Priority(kind));
    if (!m_writer)
        m_writer = std::make_unique<FileWriter>();

    m_games.clear();
    for (GameId id : catalogue.games()) {
        if (catalogue.game(id).emulator() != emulatorId)
            continue;
        if (!request.games.isEmpty() && !request.games.contains(id.value))
            continue;
        if (request.onlyMissing && !NeedsWork(id.value))
            continue;
        m_games.append(id.value);
    }
    m_summary.games = m_games.size();

    // The name a DAT registered for the emulator gives each file.
    const QString resourceFile = ResourceRegistry::ResourceFileForEmulator(m_context.catalogue, emulatorId);
    m_dat.reset();
    if (!resourceFile.isEmpty() && QFileInfo(resourceFile).isFile() && m_context.DriveReady(resourceFile)) {
        QFile file(resourceFile);
        if (file.open(QIODevice::ReadOnly)) {
            auto search = std::make_unique<ResourceSearch>(file.readAll());
            if (search->dat())
                m_dat = std::move(search);
        }
    }
    const bool screenScraper = StateOf(QStringLiteral("screenscraper")) != nullptr;
    const bool checksums = screenScraper || (m_dat && emulator.booSingleImage);
    m_digests.reset();
    if (checksums) {
        QList<DigestsAhead::File> files;
        for (int index : m_games) {
            const GameRecord& game = catalogue.game(GameId(index));
            files.append({game.strFile, game.strZipElement});
        }
        m_digests = std::make_unique<DigestsAhead>(files, screenScraper);
    }
    m_next = 0;
    m_running = true;
    SchedulePump();
    return true;
}

bool ScrapeRun::NeedsWork(int gameIndex)
{
    const GameRecord& game = std::as_const(m_context.catalogue).game(GameId(gameIndex));
    ScrapeApplier probe(m_context, m_request.emulatorIndex, false, true);
    for (ScrapeField field : m_request.fields) {
        // A game may well have one player and no rating: those alone do not make it incomplete.
        if (field != ScrapeField::Players && field != ScrapeField::Rating && probe.Takes(game, field))
            return true;
    }
    for (MediaKind kind : m_request.media) {
        if (probe.Lacks(game, kind))
            return true;
    }
    return false;
}

GameIdentity ScrapeRun::IdentityOf(int gameIndex, qsizetype position)
{
    const GameRecord& game = std::as_const(m_context.catalogue).game(GameId(gameIndex));
    GameIdentity identity;
    identity.system = m_system;
    const bool byElement = !game.strZipElement.isEmpty() && !game.booUseZipNameAsIdentifier;
    identity.fileName = (byElement ? GameNameKey(game.strZipElement) : GameNameKey(game.strFile)).toString();
    identity.cleanName = CleanGameName(identity.fileName);
    identity.romName = QFileInfo(byElement ? game.strZipElement : game.strFile).fileName();
    if (m_digests && position >= 0) {
        const FileDigests digests = m_digests->take(position);
        identity.crc = digests.crc;
        identity.md5 = digests.md5;
        identity.sha1 = digests.sha1;
        identity.size = digests.size;
        if (!digests.romName.isEmpty())
            identity.romName = digests.romName;
    }
    if (m_dat) {
        const DatSearch* dat = m_dat->dat();
        const qsizetype entry = dat->Find(identity.crc, GameNameKey(game.strFile));
        if (entry >= 0)
            identity.datName = dat->Details(entry).name;
    }
    return identity;
}

void ScrapeRun::SchedulePump()
{
    if (m_pumpPosted)
        return;
    m_pumpPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_pumpPosted = false;
        Pump();
    });
}

void ScrapeRun::Pump()
{
    if (!m_running || m_stopping)
        return;
    int window = 0;
    for (const auto& state : m_sources)
        window += state->queue ? state->queue->concurrency() : 1;
    // Enough games under way that each source always has requests waiting
    // while this thread reads answers and games wait for their files (the
    // writer's thread falls behind for a while on a busy machine).
    window = std::max(64, 16 * window);
    int started = 0;
    while (m_next < m_games.size() && m_jobs.size() < window && started < kGamesPerTurn && !m_stopping) {
        const qsizetype position = m_next++;
        StartJob(m_games[position], position, {}, std::nullopt);
        ++started;
    }
    if (m_next < m_games.size() && m_jobs.size() < window)
        SchedulePump();
    else if (m_next >= m_games.size() && m_jobs.isEmpty())
        Finish();
}

void ScrapeRun::StartJob(int gameIndex, qsizetype position, const QString& searchName, std::optional<SourceCandidate> chosen)
{
    auto* job = new Job;
    job->id = m_nextJobId++;
    job->gameIndex = gameIndex;
    job->gameName = std::as_const(m_context.catalogue).game(GameId(gameIndex)).strName;
    job->identity = IdentityOf(gameIndex, position);
    job->identity.searchName = searchName;
    m_jobs.insert(job->id, job);
    if (chosen) {
        // The user's choice: nothing to look up, only media to fetch.
        SourceState* state = StateOf(chosen->sourceId);
        if (state) {
            Lookup lookup;
            lookup.state = state;
            lookup.entry.key = state->source->CacheKey(job->identity);
            if (std::optional<ScrapeCache::Entry> cached = m_cache.Find(state->source->id(), lookup.entry))
                lookup.entry = *cached;
            lookup.done = true;
            job->lookups.push_back(std::move(lookup));
            job->contributing.insert(chosen->sourceId, 0);
            job->picked.insert(chosen->sourceId, *chosen);
        }
        Apply(*job);
        return;
    }
    for (auto& state : m_sources) {
        if (state->session == SourceState::Session::Out || !state->source->Serves(job->identity))
            continue;
        Lookup lookup;
        lookup.state = state.get();
        lookup.entry.key = state->source->CacheKey(job->identity);
        job->lookups.push_back(std::move(lookup));
    }
    job->lookupsLeft = qsizetype(job->lookups.size());
    if (job->lookups.empty()) {
        Decide(*job);
        return;
    }
    // A lookup answered from the cache can finish the job and free it: its
    // count is taken first, and the job looked up by id before each start.
    const quint64 id = job->id;
    const qsizetype lookups = qsizetype(job->lookups.size());
    for (qsizetype i = 0; i < lookups; ++i) {
        if (!m_jobs.contains(id))
            return;
        StartLookup(id, i);
    }
}

void ScrapeRun::StartLookup(quint64 jobId, qsizetype lookupIndex)
{
    Job& job = *m_jobs.value(jobId);
    Lookup& lookup = job.lookups[size_t(lookupIndex)];
    OnlineSource& source = *lookup.state->source;
    if (std::optional<ScrapeCache::Entry> cached = m_cache.Find(source.id(), lookup.entry)) {
        const SourceLookup parsed = cached->found ? source.Parse(job.identity, cached->answers) : SourceLookup{};
        // An answer kept by an older Kavra that this one cannot read is asked again.
        if (parsed.outcome != SourceLookup::Outcome::Bad) {
            ++m_summary.fromCache;
            lookup.entry = std::move(*cached);
            lookup.result = parsed;
            lookup.done = true;
            LookupDone(job);
            return;
        }
    }
    // A source that needs no request (the thumbnail server) is complete at once.
    std::optional<HttpRequest> first = source.LookupRequest(job.identity, {});
    if (!first) {
        CompleteLookup(jobId, lookupIndex, true);
        return;
    }
    if (m_request.offline || !lookup.state->queue) {
        ++m_summary.notCached;
        lookup.done = true;
        LookupDone(job);
        return;
    }
    // Once the session is there, the request just made is the one to send.
    if (lookup.state->session == SourceState::Session::Ready) {
        SendNext(jobId, lookupIndex, std::move(first));
        return;
    }
    EnsureSession(*lookup.state, [this, jobId, lookupIndex](bool ready) {
        if (m_stopping || !m_jobs.contains(jobId))
            return;
        if (!ready) {
            Job& current = *m_jobs.value(jobId);
            current.lookups[size_t(lookupIndex)].done = true;
            LookupDone(current);
            return;
        }
        SendNext(jobId, lookupIndex);
    });
}

void ScrapeRun::SendNext(quint64 jobId, qsizetype lookupIndex, std::optional<HttpRequest> made)
{
    Job& job = *m_jobs.value(jobId);
    Lookup& lookup = job.lookups[size_t(lookupIndex)];
    const std::optional<HttpRequest> request = made ? std::move(made) : lookup.state->source->LookupRequest(job.identity, lookup.entry.answers);
    if (!request) {
        CompleteLookup(jobId, lookupIndex, true);
        return;
    }
    lookup.state->queue->enqueue(*request, [this, jobId, lookupIndex](const HttpAnswer& answer) {
        TakeAnswer(jobId, lookupIndex, answer);
    });
}

void ScrapeRun::TakeAnswer(quint64 jobId, qsizetype lookupIndex, const HttpAnswer& answer)
{
    if (m_stopping || !m_jobs.contains(jobId))
        return;
    Job& job = *m_jobs.value(jobId);
    Lookup& lookup = job.lookups[size_t(lookupIndex)];
    SourceState& state = *lookup.state;
    if (!answer.ok()) {
        // A source left out of the run ends its lookups quietly.
        if (answer.failure != HttpAnswer::Failure::Stopped)
            Problem(state, job, answer.reason);
        lookup.done = true;
        LookupDone(job);
        return;
    }
    const AnswerVerdict verdict = state.source->Judge(answer);
    switch (verdict.kind) {
    case AnswerVerdict::Kind::Good: {
        const OnlineSource::AccountNews news = state.source->Account(answer.body);
        if (news.concurrency > 0 && news.concurrency != state.queue->concurrency())
            state.queue->setConcurrency(news.concurrency);
        if (news.quotaUsedUp)
            m_quotaAfterJob = state.title + QStringLiteral(": the account's quota for today is used up");
        lookup.entry.answers.append(state.source->Keepable(answer.body));
        SendNext(jobId, lookupIndex);
        return;
    }
    case AnswerVerdict::Kind::NotFound:
        lookup.entry.found = false;
        CompleteLookup(jobId, lookupIndex, true);
        return;
    case AnswerVerdict::Kind::Quota:
        EndRun(ScrapeSummary::End::QuotaReached, state.title + QStringLiteral(": ") + verdict.reason);
        return;
    case AnswerVerdict::Kind::Credentials:
    case AnswerVerdict::Kind::SourceDown:
        LeaveOut(state, verdict.reason);
        lookup.done = true;
        LookupDone(job);
        return;
    case AnswerVerdict::Kind::Bad:
        Problem(state, job, verdict.reason);
        lookup.done = true;
        LookupDone(job);
        return;
    }
}

void ScrapeRun::CompleteLookup(quint64 jobId, qsizetype lookupIndex, bool keep)
{
    Job& job = *m_jobs.value(jobId);
    Lookup& lookup = job.lookups[size_t(lookupIndex)];
    OnlineSource& source = *lookup.state->source;
    lookup.entry.fetched = QDateTime::currentDateTimeUtc();
    lookup.result = lookup.entry.found ? source.Parse(job.identity, lookup.entry.answers) : SourceLookup{};
    if (lookup.result.outcome == SourceLookup::Outcome::Bad) {
        // A damaged answer is named and not kept: the next run asks again.
        Problem(*lookup.state, job, lookup.result.problem);
    } else if (keep) {
        m_writer->post(m_cache.StoreLater(source.id(), lookup.entry), CacheProblem(*lookup.state, job));
    }
    lookup.done = true;
    LookupDone(job);
}

void ScrapeRun::LookupDone(Job& job)
{
    if (--job.lookupsLeft > 0)
        return;
    Decide(job);
}

void ScrapeRun::Decide(Job& job)
{
    // Sources that found the game for certain give their titles to judge the others by.
    QStringList anchors;
    QList<SourceCandidate> unsure;
    for (qsizetype i = 0; i < qsizetype(job.lookups.size()); ++i) {
        Lookup& lookup = job.lookups[size_t(i)];
        if (lookup.result.outcome != SourceLookup::Outcome::Found || lookup.result.candidates.isEmpty())
            continue;
        if (IsCertain(lookup.result.candidates)) {
            job.contributing.insert(lookup.state->source->id(), i);
            job.picked.insert(lookup.state->source->id(), lookup.result.candidates.first());
            if (lookup.state->source->id() != QLatin1String("libretro"))
                anchors.append(lookup.result.candidates.first().title);
        }
    }
    for (qsizetype i = 0; i < qsizetype(job.lookups.size()); ++i) {
        Lookup& lookup = job.lookups[size_t(i)];
        const QString id = lookup.state->source->id();
        if (lookup.result.outcome != SourceLookup::Outcome::Found || lookup.result.candidates.isEmpty() || job.picked.contains(id))
            continue;
        const SourceCandidate& best = lookup.result.candidates.first();
        const bool agrees = std::any_of(anchors.cbegin(), anchors.cend(),
                                        [&](const QString& anchor) { return TitleSimilarity(best.title, anchor) >= 0.95; });
        if (agrees) {
            job.contributing.insert(id, i);
            job.picked.insert(id, best);
        } else {
            unsure.append(lookup.result.candidates);
        }
    }
    if (job.picked.isEmpty() && !unsure.isEmpty()) {
        std::stable_sort(unsure.begin(), unsure.end(),
                         [](const SourceCandidate& a, const SourceCandidate& b) { return a.confidence > b.confidence; });
        UncertainMatch match{job.gameIndex, job.gameName, job.identity, unsure};
        match.identity.searchName.clear();
        m_uncertain.append(match);
        ++m_summary.uncertain;
        if (m_callbacks.uncertain)
            m_callbacks.uncertain(match);
        EndJob(job);
        return;
    }
    if (job.picked.isEmpty()) {
        ++m_summary.notFound;
        EndJob(job);
        return;
    }
    Apply(job);
}

void ScrapeRun::Apply(Job& job)
{
    const auto tell = [&](const std::optional<ScrapeChange>& change) {
        if (!change)
            return;
        job.changed = true;
        if (m_callbacks.change)
            m_callbacks.change(*change);
    };
    for (ScrapeField field : m_request.fields) {
        for (const QString& sourceId : m_fieldPriority.value(field)) {
            const auto picked = job.picked.constFind(sourceId);
            if (picked == job.picked.cend())
                continue;
            const QString value = picked->details.value(field).trimmed();
            if (value.isEmpty())
                continue;
            std::optional<ScrapeApplier::PlannedFile> later;
            tell(m_applier->ApplyField(job.gameIndex, field, value, OnlineSettings::SourceTitle(sourceId), &later));
            if (later)
                WriteFor(job, std::move(*later));
            break;
        }
    }
    // The name may have changed: problems and progress use the new one.
    const GameRecord& game = std::as_const(m_context.catalogue).game(GameId(job.gameIndex));
    job.gameName = game.strName;
    for (MediaKind kind : m_request.media) {
        if (!m_applier->Lacks(game, kind) && !m_request.overwrite)
            continue;
        MediaTask task{kind, {}, 0};
        for (const QString& sourceId : m_mediaPriority.value(kind)) {
            const auto picked = job.picked.constFind(sourceId);
            if (picked == job.picked.cend())
                continue;
            for (const QString& url : picked->media.value(kind))
                task.chain.append({job.contributing.value(sourceId), url});
        }
        if (!task.chain.isEmpty())
            job.media.push_back(std::move(task));
    }
    job.mediaLeft = qsizetype(job.media.size());
    if (job.media.empty()) {
        EndJob(job);
        return;
    }
    // As with the lookups: a medium taken from the cache can finish the job.
    const quint64 id = job.id;
    const qsizetype tasks = qsizetype(job.media.size());
    for (qsizetype i = 0; i < tasks; ++i) {
        if (!m_jobs.contains(id))
            return;
        NextMedia(id, i);
    }
}

void ScrapeRun::NextMedia(quint64 jobId, qsizetype taskIndex)
{
    Job& job = *m_jobs.value(jobId);
    MediaTask& task = job.media[size_t(taskIndex)];
    while (task.at < task.chain.size()) {
        const auto& [lookupIndex, url] = task.chain[task.at];
        Lookup& lookup = job.lookups[size_t(lookupIndex)];
        const SourceState& state = *lookup.state;
        if (const auto kept = lookup.entry.media.constFind(url); kept != lookup.entry.media.cend()) {
            if (kept->file.isEmpty()) {
                ++task.at; // the source has no such file
                continue;
            }
            QString problem;
            const QString path = m_cache.MediaPath(state.source->id(), lookup.entry, *kept);
            std::optional<ScrapeApplier::PlannedFile> later;
            const std::optional<ScrapeChange> change =
                m_applier->ApplyMedia(job.gameIndex, task.kind, path, QFileInfo(path).suffix(), state.title, problem, &later);
            if (later)
                WriteFor(job, std::move(*later));
            if (!problem.isEmpty())
                Problem(state, job, MediaKindName(task.kind) + QStringLiteral(": ") + problem);
            if (change) {
                job.changed = true;
                if (m_callbacks.change)
                    m_callbacks.change(*change);
            }
            MediaDone(job);
            return;
        }
        if (m_request.offline || !state.queue || state.session == SourceState::Session::Out) {
            ++task.at;
            continue;
        }
        if (m_request.dryRun) {
            // A dry run tells what it would fetch without fetching it.
            if (m_callbacks.change) {
                const GameRecord& game = std::as_const(m_context.catalogue).game(GameId(job.gameIndex));
                // The format is known only once fetched, unless the address says it.
                QString suffix = QFileInfo(QUrl(url).path()).suffix().toLower();
                if (!QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                 QStringLiteral("bmp"), QStringLiteral("mp4"), QStringLiteral("pdf")}
                         .contains(suffix))
                    suffix = QStringLiteral("*");
                m_callbacks.change(ScrapeChange{job.gameIndex, job.gameName, MediaKindName(task.kind), {},
                                                m_applier->MediaTarget(game, task.kind, suffix), state.title});
            }
            job.changed = true;
            MediaDone(job);
            return;
        }
        state.queue->enqueue(state.source->MediaRequest(QUrl(url)), [this, jobId, taskIndex](const HttpAnswer& answer) {
            TakeMedia(jobId, taskIndex, answer);
        });
        return;
    }
    MediaDone(job);
}

void ScrapeRun::TakeMedia(quint64 jobId, qsizetype taskIndex, const HttpAnswer& answer)
{
    if (m_stopping || !m_jobs.contains(jobId))
        return;
    Job& job = *m_jobs.value(jobId);
    MediaTask& task = job.media[size_t(taskIndex)];
    const auto& [lookupIndex, url] = task.chain[task.at];
    Lookup& lookup = job.lookups[size_t(lookupIndex)];
    SourceState& state = *lookup.state;
    const QString kind = MediaKindName(task.kind);
    ++task.at;
    if (!answer.ok()) {
        if (answer.failure != HttpAnswer::Failure::Stopped)
            Problem(state, job, kind + QStringLiteral(": ") + answer.reason);
        NextMedia(jobId, taskIndex);
        return;
    }
    if (answer.status == 404 || answer.status == 410) {
        // Kept as missing, so the next run does not ask again.
        m_writer->post(m_cache.AddMediaLater(state.source->id(), lookup.entry, url, {}, {}).second, CacheProblem(state, job));
        NextMedia(jobId, taskIndex);
        return;
    }
    const AnswerVerdict verdict = state.source->Judge(answer);
    if (verdict.kind == AnswerVerdict::Kind::Quota) {
        EndRun(ScrapeSummary::End::QuotaReached, state.title + QStringLiteral(": ") + verdict.reason);
        return;
    }
    if (verdict.kind != AnswerVerdict::Kind::Good) {
        Problem(state, job, kind + QStringLiteral(": ") + (verdict.reason.isEmpty() ? QStringLiteral("not found") : verdict.reason));
        NextMedia(jobId, taskIndex);
        return;
    }
    const MediaCheck check = CheckMedia(task.kind, answer.body);
    if (!check.ok()) {
        Problem(state, job, kind + QStringLiteral(": ") + check.problem);
        NextMedia(jobId, taskIndex);
        return;
    }
    // Once kept, the file is applied from the cache.
    auto [media, write] = m_cache.AddMediaLater(state.source->id(), lookup.entry, url, answer.body, check.extension);
    m_writer->post(std::move(write), [this, jobId, taskIndex, lookupIndex = lookupIndex, url = QString(url), media = media,
                                      report = CacheProblem(state, job)](const FileWrite& written) {
        report(written);
        if (m_stopping || !m_jobs.contains(jobId))
            return;
        Job& current = *m_jobs.value(jobId);
        if (written) {
            current.lookups[size_t(lookupIndex)].entry.media.insert(url, media);
            --current.media[size_t(taskIndex)].at;
        }
        NextMedia(jobId, taskIndex);
    });
}

void ScrapeRun::MediaDone(Job& job)
{
    if (--job.mediaLeft > 0)
        return;
    EndJob(job);
}

void ScrapeRun::EndJob(Job& job)
{
    job.ending = true;
    if (job.writesLeft == 0)
        FinishJob(job.id);
}

void ScrapeRun::WriteFor(Job& job, ScrapeApplier::PlannedFile plan)
{
    // The game is done once its files are written and attached; the cache's
    // files, asked for before, are written before them.
    ++job.writesLeft;
    FileWriter::Write write = plan.write;
    m_writer->post(std::move(write), [this, jobId = job.id, gameName = job.gameName, plan = std::move(plan)](const FileWrite& written) {
        QString problem;
        const std::optional<ScrapeChange> change = m_applier->Attach(plan, written, problem);
        if (!problem.isEmpty()) {
            ++m_summary.problems;
            if (m_callbacks.problem)
                m_callbacks.problem(ScrapeProblem{plan.source, plan.gameIndex, gameName, plan.what + QStringLiteral(": ") + problem});
        }
        if (change && m_callbacks.change)
            m_callbacks.change(*change);
        Job* current = m_jobs.value(jobId);
        if (!current)
            return; // the run ended meanwhile: the file is the game's all the same
        current->changed = current->changed || change.has_value();
        if (--current->writesLeft == 0 && current->ending)
            FinishJob(jobId);
    });
}

void ScrapeRun::FinishJob(quint64 jobId)
{
    Job* job = m_jobs.take(jobId);
    if (!job)
        return;
    ++m_summary.done;
    if (job->changed) {
        ++m_summary.changed;
        // Open windows show the game's new details at once.
        m_context.model.GamesChanged({GameId(job->gameIndex)});
    }
    if (m_callbacks.progress)
        m_callbacks.progress(m_summary.done, std::max(m_summary.games, m_summary.done), job->gameName);
    delete job;
    if (m_quotaAfterJob) {
        EndRun(ScrapeSummary::End::QuotaReached, *m_quotaAfterJob);
        return;
    }
    SchedulePump();
    if (!m_running && m_jobs.isEmpty())
        Finish();
}

void ScrapeRun::EnsureSession(SourceState& state, std::function<void(bool ready)> then)
{
    switch (state.session) {
    case SourceState::Session::Ready:
        then(true);
        return;
    case SourceState::Session::Out:
        then(false);
        return;
    case SourceState::Session::Starting:
        state.waiting.push_back(std::move(then));
        return;
    case SourceState::Session::Unstarted:
        state.session = SourceState::Session::Starting;
        state.waiting.push_back(std::move(then));
        SessionStep(state, 0);
        return;
    }
}

void ScrapeRun::SessionStep(SourceState& state, int index)
{
    OnlineSource& source = *state.source;
    const QList<HttpRequest> requests = source.SessionRequests();
    if (index >= requests.size()) {
        state.session = SourceState::Session::Ready;
        std::vector<std::function<void(bool)>> waiting;
        waiting.swap(state.waiting);
        for (auto& then : waiting)
            then(true);
        return;
    }
    if (source.KeepsSessionAnswer(index)) {
        if (const std::optional<QByteArray> kept = m_cache.Session(source.id(), index, kSessionDays);
            kept && source.TakeCachedSessionAnswer(index, *kept)) {
            SessionStep(state, index + 1);
            return;
        }
    }
    SourceState* statePointer = &state;
    state.queue->enqueue(requests[index], [this, statePointer, index](const HttpAnswer& answer) {
        if (m_stopping)
            return;
        SourceState& current = *statePointer;
        if (!answer.ok()) {
            LeaveOut(current, answer.reason);
            return;
        }
        const AnswerVerdict verdict = current.source->TakeSessionAnswer(index, answer);
        if (verdict.kind == AnswerVerdict::Kind::Quota) {
            EndRun(ScrapeSummary::End::QuotaReached, current.title + QStringLiteral(": ") + verdict.reason);
            return;
        }
        if (verdict.kind != AnswerVerdict::Kind::Good) {
            LeaveOut(current, verdict.reason);
            return;
        }
        if (current.source->KeepsSessionAnswer(index))
            (void)m_cache.StoreSession(current.source->id(), index, current.source->Keepable(answer.body));
        SessionStep(current, index + 1);
    });
}

void ScrapeRun::LeaveOut(SourceState& state, const QString& reason)
{
    if (state.session == SourceState::Session::Out)
        return;
    state.session = SourceState::Session::Out;
    const QString note = state.title + QStringLiteral(": ") + state.source->Redacted(reason) + QStringLiteral("; left out of this run");
    m_summary.leftOut.append(note);
    if (m_callbacks.note)
        m_callbacks.note(note);
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(state.waiting);
    for (auto& then : waiting)
        then(false);
    // Its open requests end as stopped, which ends their lookups quietly.
    if (state.queue)
        state.queue->stop();
}

void ScrapeRun::Problem(const SourceState& state, const Job& job, const QString& reason)
{
    ++m_summary.problems;
    if (m_callbacks.problem)
        m_callbacks.problem(ScrapeProblem{state.title, job.gameIndex, job.gameName, state.source->Redacted(reason)});
}

FileWriter::Then ScrapeRun::CacheProblem(const SourceState& state, const Job& job)
{
    // The game is told by what it was, as the job may be gone by then.
    return [this, state = &state, game = ScrapeProblem{state.title, job.gameIndex, job.gameName, {}}](const FileWrite& written) mutable {
        if (written)
            return;
        ++m_summary.problems;
        game.reason = state->source->Redacted(QStringLiteral("the cache could not be written: ") + written.text());
        if (m_callbacks.problem)
            m_callbacks.problem(game);
    };
}

void ScrapeRun::EndRun(ScrapeSummary::End end, const QString& reason)
{
    if (m_stopping)
        return;
    m_stopping = true;
    m_summary.end = end;
    m_summary.endReason = reason;
    if (m_callbacks.note && !reason.isEmpty())
        m_callbacks.note(reason);
    for (auto& state : m_sources) {
        if (state->queue)
            state->queue->stop();
    }
    // Games under way are dropped; their answers and pictures so far are in
    // the cache, and what they were given already stays given.
    for (Job* job : std::as_const(m_jobs)) {
        if (job->changed)
            ++m_summary.changed;
    }
    qDeleteAll(m_jobs);
    m_jobs.clear();
    Finish();
}

void ScrapeRun::Stop()
{
    if (m_running || !m_jobs.isEmpty())
        EndRun(ScrapeSummary::End::Stopped, {});
}

void ScrapeRun::Finish()
{
    if (m_finishPosted)
        return;
    m_finishPosted = true;
    // Told from the event loop, never from inside a callback of the run.
    QTimer::singleShot(0, this, [this] {
        // Everything the run wrote is there before it tells it ended.
        if (m_writer)
            m_writer->finish();
        m_finishPosted = false;
        m_running = false;
        m_digests.reset();
        if (m_applier) {
            m_summary.gamesChanged = m_applier->gamesChanged();
            m_summary.emulatorsChanged = m_applier->emulatorsChanged();
        }
        for (const auto& state : m_sources) {
            if (state->queue)
                m_summary.requests[state->source->id()] = state->queue->sent();
        }
        if (m_callbacks.finished)
            m_callbacks.finished(m_summary);
    });
}

void ScrapeRun::Review(const UncertainMatch& match, const ReviewAnswer& answer)
{
    m_uncertain.erase(std::remove_if(m_uncertain.begin(), m_uncertain.end(),
                                     [&](const UncertainMatch& kept) { return kept.gameIndex == match.gameIndex; }),
                      m_uncertain.end());
    if (answer.kind == ReviewAnswer::Kind::Skip || !m_applier)
        return;
    m_stopping = false;
    m_running = true;
    for (auto& state : m_sources) {
        if (state->queue && state->session != SourceState::Session::Out)
            state->queue->resume();
    }
    if (answer.kind == ReviewAnswer::Kind::Choose) {
        if (answer.candidate < 0 || answer.candidate >= match.candidates.size())
            return;
        StartJob(match.gameIndex, -1, {}, match.candidates[answer.candidate]);
    } else {
        StartJob(match.gameIndex, -1, answer.name.trimmed(), std::nullopt);
    }
    m_running = !m_jobs.isEmpty();
    if (!m_running)
        Finish();
}

void ScrapeRun::FetchPreview(const SourceCandidate& candidate, MediaKind kind, PreviewDone done)
{
    const auto later = [this, &done](const QString& path, const QString& problem) {
        QTimer::singleShot(0, this, [done = std::move(done), path, problem] { done(path, problem); });
    };
    SourceState* state = StateOf(candidate.sourceId);
    const QStringList urls = candidate.media.value(kind);
    if (!state || urls.isEmpty()) {
        later({}, {});
        return;
    }
    const QString url = urls.first();
    const QString sourceId = state->source->id();
    // Kept apart from the games' entries, by address: a review shown again asks nothing.
    ScrapeCache::Entry entry;
    entry.key = QStringLiteral("preview ") + url;
    if (std::optional<ScrapeCache::Entry> kept = m_cache.Find(sourceId, entry)) {
        if (const auto media = kept->media.constFind(url); media != kept->media.cend()) {
            later(media->file.isEmpty() ? QString() : m_cache.MediaPath(sourceId, *kept, *media), {});
            return;
        }
        entry = std::move(*kept);
    }
    if (!state->queue || state->session == SourceState::Session::Out) {
        later({}, QStringLiteral("not in the cache"));
        return;
    }
    if (!m_running)
        state->queue->resume();
    state->queue->enqueue(state->source->MediaRequest(QUrl(url)),
                          [this, state, sourceId, url, kind, entry = std::move(entry), done = std::move(done)](
                              const HttpAnswer& answer) mutable {
                              // Ended with the run (or the run's end): nothing of the run is touched.
                              if (answer.failure == HttpAnswer::Failure::Stopped) {
                                  done({}, answer.reason);
                                  return;
                              }
                              if (!answer.ok()) {
                                  done({}, state->source->Redacted(answer.reason));
                                  return;
                              }
                              QByteArray bytes;
                              QString extension;
                              if (answer.status != 404 && answer.status != 410) {
                                  const AnswerVerdict verdict = state->source->Judge(answer);
                                  if (verdict.kind != AnswerVerdict::Kind::Good) {
                                      done({}, state->source->Redacted(verdict.reason));
                                      return;
                                  }
                                  const MediaCheck check = CheckMedia(kind, answer.body);
                                  if (!check.ok()) {
                                      done({}, check.problem);
                                      return;
                                  }
                                  bytes = answer.body;
                                  extension = check.extension;
                              }
                              entry.fetched = QDateTime::currentDateTimeUtc();
                              // The entry first: the media's line is added to its file.
                              FileWrite written = m_cache.Store(sourceId, entry);
                              if (written)
                                  written = m_cache.AddMedia(sourceId, entry, url, bytes, extension);
                              if (!written) {
                                  done({}, QStringLiteral("the cache could not be written: ") + written.text());
                                  return;
                              }
                              const ScrapeCache::Media& media = entry.media.value(url);
                              done(media.file.isEmpty() ? QString() : m_cache.MediaPath(sourceId, entry, media), {});
                          });
}

ScrapeSummary ScrapeRun::RunToEnd(const ScrapeRequest& request, const std::function<bool()>& stopRequested)
{
    if (!Start(request))
        return m_summary;
    WaitUntilIdle(stopRequested);
    return m_summary;
}

void ScrapeRun::WaitUntilIdle(const std::function<bool()>& stopRequested)
{
    QEventLoop loop;
    ScrapeCallbacks callbacks = m_callbacks;
    const auto finished = callbacks.finished;
    m_callbacks.finished = [&loop, finished](const ScrapeSummary& summary) {
        if (finished)
            finished(summary);
        loop.quit();
    };
    QTimer poll;
    if (stopRequested) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [this, stopRequested] {
            if (stopRequested())
                Stop();
        });
        poll.start(100);
    }
    if (m_running || !m_jobs.isEmpty() || m_finishPosted)
        loop.exec();
    m_callbacks = callbacks;
}

} // namespace kavra

