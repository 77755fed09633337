#include "app/CatalogueSaver.h"

#include "app/AppContext.h"
#include "app/CatalogueSnapshot.h"
#include "app/RunStatistics.h"
#include "prompts/Prompter.h"

#include <QFileInfo>

namespace kavra {

CatalogueSaver::CatalogueSaver(AppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_savedGenres(context.catalogue.gstrGenres),
      m_savedOrigins(context.catalogue.gstrOrigins)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CatalogueSaver::Start);
    m_thread = std::thread([this] { Work(); });
    m_context.saver = this;
}

CatalogueSaver::~CatalogueSaver()
{
    StopBackground();
    if (m_context.saver == this)
        m_context.saver = nullptr;
}

void CatalogueSaver::SetDelays(int delayMilliseconds, int retryMilliseconds)
{
    m_delay = delayMilliseconds;
    m_retry = retryMilliseconds;
}

void CatalogueSaver::Changed(CatalogueFileSet files)
{
    if (!files)
        return;
    m_pending |= files;
    if (m_stopped) {
        const CatalogueFileSet now = m_pending;
        if (const FileWrite saved = SaveNow(now); !saved)
            Report(now, saved);
        return;
    }
    Schedule();
}

void CatalogueSaver::Schedule()
{
    if (m_stopped || m_busy || !m_pending)
        return;
    // After a failure the next try waits longer: a full disk is not hammered.
    const int delay = m_failing ? m_retry : m_delay;
    if (!m_timer.isActive() || m_timer.remainingTime() > delay)
        m_timer.start(delay);
}

CatalogueFileSet CatalogueSaver::Worth(CatalogueFileSet files) const
{
    if (files.testFlag(CatalogueFile::Genres) && m_context.catalogue.gstrGenres == m_savedGenres)
        files &= ~CatalogueFileSet(CatalogueFile::Genres);
    if (files.testFlag(CatalogueFile::Countries) && m_context.catalogue.gstrOrigins == m_savedOrigins)
        files &= ~CatalogueFileSet(CatalogueFile::Countries);
    return files;
}

void CatalogueSaver::Remember(CatalogueFileSet saved)
{
    m_failing &= ~saved;
    if (saved.testFlag(CatalogueFile::Genres))
        m_savedGenres = m_context.catalogue.gstrGenres;
    if (saved.testFlag(CatalogueFile::Countries))
        m_savedOrigins = m_context.catalogue.gstrOrigins;
}

void CatalogueSaver::Start()
{
    if (m_stopped || m_busy || !m_pending)
        return;
    if (m_context.catalogueLoading) {
        m_timer.start(m_delay);
        return;
    }
    auto job = std::make_unique<Job>();
    job->files = Worth(m_pending);
    m_pending = {};
    if (!job->files)
        return;
    job->snapshot = std::make_unique<CatalogueSnapshot>(m_context, job->files);
    job->holdsGames = job->snapshot->Files().testFlag(CatalogueFile::Games);
    // The lists as they are written; what changes from here on is saved again.
    Remember(job->files & (CatalogueFile::Genres | CatalogueFile::Countries));
    m_busy = true;
    {
        const std::lock_guard lock(m_jobLock);
        m_job = std::move(job);
    }
    m_jobReady.notify_one();
}

void CatalogueSaver::Work()
{
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(m_jobLock);
            m_jobReady.wait(lock, [this] { return m_job || m_quit; });
            if (!m_job)
                return;
            job = std::move(m_job);
        }
        // File by file: one that cannot be written keeps no other from being saved.
        job->failed = job->snapshot->SaveEach(job->failures);
        // The copy is freed here, not on the window's thread, once the result is on its way.
        std::unique_ptr<CatalogueSnapshot> copy = std::move(job->snapshot);
        {
            const std::lock_guard lock(m_jobLock);
            m_done = std::move(job);
        }
        QMetaObject::invokeMethod(this, &CatalogueSaver::Collect, Qt::QueuedConnection);
        copy.reset();
    }
}

void CatalogueSaver::Collect()
{
    std::unique_ptr<Job> job;
    {
        const std::lock_guard lock(m_jobLock);
        job = std::move(m_done);
    }
    if (job)
        Settle(*job);
}

void CatalogueSaver::Settle(const Job& job)
{
    m_busy = false;
    m_failing &= ~(job.files & ~job.failed);
    // Still to be saved, with whatever changed since.
    m_pending |= job.failed;
    if (job.failed & CatalogueFile::Genres)
        m_savedGenres.clear();
    if (job.failed & CatalogueFile::Countries)
        m_savedOrigins.clear();
    if (job.holdsGames && !job.failed.testFlag(CatalogueFile::Games))
        RunStatistics::GamesSaved(m_context);
    Schedule();
    Q_EMIT Saved(job.files, !job.failed);
    for (const FileWrite& failure : job.failures) {
        // The failure names the file (the games file for the games and their lists).
        CatalogueFileSet files = job.failed;
        for (CatalogueFile file : CatalogueSnapshot::SaveOrder) {
            if (QFileInfo(CatalogueSnapshot::Path(m_context, file)).fileName() == QFileInfo(failure.path()).fileName())
                files = file;
        }
        Report(files, failure);
    }
}

void CatalogueSaver::Report(CatalogueFileSet files, const FileWrite& result)
{
    // Once, until the files are saved again.
    const bool known = (files & ~m_failing) == CatalogueFileSet();
    m_failing |= files;
    if (!known)
        m_context.localiser.DisplayMessage(Message::FileNotWritten, QFileInfo(result.path()).fileName(),
                                           msgbox::Exclamation, result.text());
}

FileWrite CatalogueSaver::SaveNow(CatalogueFileSet files)
{
    if (!files)
        return {};
    if (m_context.catalogueLoading) {
        m_pending |= files;
        return {};
    }
    const CatalogueSnapshot snapshot(m_context, files);
    m_pending &= ~files;
    FileWrite result = snapshot.Save();
    if (result) {
        Remember(files);
        if (snapshot.Files().testFlag(CatalogueFile::Games))
            RunStatistics::GamesSaved(m_context);
    } else {
        m_pending |= files;
    }
    return result;
}

void CatalogueSaver::StopBackground()
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_timer.stop();
    {
        const std::lock_guard lock(m_jobLock);
        m_quit = true;
    }
    m_jobReady.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    // The last save's result has not been collected yet.
    Collect();
}

} // namespace kavra
