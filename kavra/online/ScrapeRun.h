#pragma once

#include "online/FileWriter.h"
#include "online/HttpExchange.h"
#include "online/ScrapeApplier.h"
#include "online/ScrapeCache.h"
#include "online/ScrapeRequest.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kavra {

class AppContext;
class CredentialStore;
class DigestsAhead;
class HttpTransport;
class OnlineSettings;
struct HttpAnswer;
class OnlineSource;
class PlatformTable;
class ResourceSearch;
class SourceQueue;

// A scrape: finds the chosen games of one emulator at the online sources
// (from the cache first), picks for each field and kind of media the source
// its priority order prefers, and puts what it found into the catalogue in
// memory, game by game, as each is done. Kavra's window and kavra-cli both
// run it: Start() returns at once and the work goes on in the event loop,
// telling what it does through the callbacks; Stop() ends it between
// requests. Saving the catalogue is the caller's part, after the run (or
// when it stopped): what was done by then is in the catalogue, and every
// answer in the cache (written on a thread of its own, moments after it
// came), so a run that was killed is resumed by running it again without
// asking any source twice.
//
// Games whose match is uncertain are listed with their candidates; a review
// answers each with Review(), which may run again for the game.
class ScrapeRun : public QObject {
public:
    ScrapeRun(AppContext& context, const OnlineSettings& settings, const PlatformTable& platforms, ScrapeCache& cache,
              CredentialStore& credentials, QObject* parent = nullptr);
    ~ScrapeRun() override;

    void setCallbacks(ScrapeCallbacks callbacks) { m_callbacks = std::move(callbacks); }

    // False, with the reason in summary(), when the run cannot start (no
    // such emulator, a system Kavra does not know, no source to ask).
    bool Start(const ScrapeRequest& request);
    void Stop();
    bool Running() const { return m_running; }

    const ScrapeSummary& summary() const { return m_summary; }
    const QList<UncertainMatch>& uncertain() const { return m_uncertain; }
    // The folders media files were written to: the caller sends them to the
    // disk (SyncFileSystemOf) before saving the catalogue that names them.
    QStringList writtenFolders() const;

    // Answers the review of an uncertain game (one of uncertain()); choosing
    // a candidate or searching again works in the event loop like a run.
    void Review(const UncertainMatch& match, const ReviewAnswer& answer);
    // A candidate's picture for the review: the first of its media of `kind`,
    // from the cache, else fetched from its source as the run fetches and then
    // kept in the cache. `done` gets the kept file, or an empty path and why
    // there is none (no reason when the candidate has no such picture); it is
    // called from the event loop, never before this returns.
    using PreviewDone = std::function<void(const QString& path, const QString& problem)>;
    void FetchPreview(const SourceCandidate& candidate, MediaKind kind, PreviewDone done);

    // Starts and waits in a local event loop for the end; `stopRequested`
    // is asked ten times a second.
    ScrapeSummary RunToEnd(const ScrapeRequest& request, const std::function<bool()>& stopRequested = {});
    // Waits for review work to end.
    void WaitUntilIdle(const std::function<bool()>& stopRequested = {});

private:
    struct SourceState;
    struct Lookup;
    struct MediaTask;
    struct Job;

    bool Fail(const QString& reason);
    void MakeSources();
    void SchedulePump();
    void Pump();
    void StartJob(int gameIndex, qsizetype position, const QString& searchName, std::optional<SourceCandidate> chosen);
    GameIdentity IdentityOf(int gameIndex, qsizetype position);
    bool NeedsWork(int gameIndex);
    void StartLookup(quint64 jobId, qsizetype lookupIndex);
    // Sends the lookup's next request; `made` when it was made already.
    void SendNext(quint64 jobId, qsizetype lookupIndex, std::optional<HttpRequest> made = std::nullopt);
    void TakeAnswer(quint64 jobId, qsizetype lookupIndex, const HttpAnswer& answer);
    void CompleteLookup(quint64 jobId, qsizetype lookupIndex, bool keep);
    void LookupDone(Job& job);
    void Decide(Job& job);
    void Apply(Job& job);
    void NextMedia(quint64 jobId, qsizetype taskIndex);
    void TakeMedia(quint64 jobId, qsizetype taskIndex, const HttpAnswer& answer);
    void MediaDone(Job& job);
    // Ends the job once the files it writes are written.
    void EndJob(Job& job);
    void WriteFor(Job& job, ScrapeApplier::PlannedFile plan);
    void FinishJob(quint64 jobId);
    void EnsureSession(SourceState& state, std::function<void(bool ready)> then);
    void SessionStep(SourceState& state, int index);
    void LeaveOut(SourceState& state, const QString& reason);
    void EndRun(ScrapeSummary::End end, const QString& reason);
    void Problem(const SourceState& state, const Job& job, const QString& reason);
    // Names a failed write of the cache, when it has been made.
    FileWriter::Then CacheProblem(const SourceState& state, const Job& job);
    void Finish();
    SourceState* StateOf(const QString& sourceId);

    AppContext& m_context;
    const OnlineSettings& m_settings;
    const PlatformTable& m_platforms;
    ScrapeCache& m_cache;
    CredentialStore& m_credentials;
    ScrapeCallbacks m_callbacks;

    ScrapeRequest m_request;
    ScrapeSummary m_summary;
    QList<UncertainMatch> m_uncertain;
    QString m_system;
    QHash<ScrapeField, QStringList> m_fieldPriority;
    QHash<MediaKind, QStringList> m_mediaPriority;
    std::unique_ptr<HttpTransport> m_client;
    std::vector<std::unique_ptr<SourceState>> m_sources;
    std::unique_ptr<ScrapeApplier> m_applier;
    std::unique_ptr<DigestsAhead> m_digests;
    // The cache is written on a thread of its own.
    std::unique_ptr<FileWriter> m_writer;
    std::unique_ptr<ResourceSearch> m_dat;
    QList<int> m_games;
    qsizetype m_next = 0;
    QHash<quint64, Job*> m_jobs;
    quint64 m_nextJobId = 1;
    bool m_running = false;
    bool m_stopping = false;
    bool m_pumpPosted = false;
    bool m_finishPosted = false;
    std::optional<QString> m_quotaAfterJob;
};

} // namespace kavra
