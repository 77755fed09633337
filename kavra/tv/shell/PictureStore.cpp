#include "shell/PictureStore.h"

#include "shell/PictureResponse.h"

#include <QImageReader>
#include <QMutexLocker>
#include <QRunnable>
#include <QThread>
#include <algorithm>
#include <climits>

namespace kavra {

struct PictureStore::Job {
    QString key;
    QString path;
    QSize size;
    // Guarded by the store's mutex.
    QList<PictureResponse*> responses;
};

class PictureStore::Runner : public QRunnable {
public:
    Runner(PictureStore& store, Job* job) : m_store(store), m_job(job) {}
    void run() override
    {
        m_store.run(*m_job);
        delete m_job;
    }

private:
    PictureStore& m_store;
    Job* m_job;
};

PictureStore::PictureStore(qint64 cacheBytes)
{
    m_cache.setMaxCost(cacheBytes);
    // Decoding waits on the disk as much as on the processor.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 4));
}

PictureStore::~PictureStore()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QString PictureStore::Key(const QString& path, QSize size)
{
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height()) + QLatin1Char(' ')
           + path;
}

QSize PictureStore::DecodeSize(QSize original, QSize shown)
{
    if (!original.isValid() || original.isEmpty())
        return {};
    QSize bound(shown.width() > 0 ? shown.width() : INT_MAX, shown.height() > 0 ? shown.height() : INT_MAX);
    if (shown.width() <= 0 && shown.height() <= 0)
        return original;
    if (original.width() <= bound.width() && original.height() <= bound.height())
        return original;
    return original.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

PictureResponse* PictureStore::request(const QString& path, QSize shownSize)
{
    auto* response = new PictureResponse;
    const QString key = Key(path, shownSize);
    QMutexLocker lock(&m_mutex);
    ++m_statistics.requests;
    if (const QImage* cached = m_cache.object(key)) {
        ++m_statistics.cacheHits;
        const QImage image = *cached;
        lock.unlock();
        response->finishLater(image);
        return response;
    }
    if (Job* running = m_running.value(key)) {
        ++m_statistics.joined;
        running->responses.append(response);
        return response;
    }
    auto* job = new Job{key, path, shownSize, {response}};
    m_running.insert(key, job);
    m_pool.start(new Runner(*this, job), ++m_priority);
    return response;
}

void PictureStore::run(Job& job)
{
    QMutexLocker lock(&m_mutex);
    const bool wanted = std::any_of(job.responses.cbegin(), job.responses.cend(),
                                    [](const PictureResponse* response) { return !response->isCancelled(); });
    QImage image;
    QString error;
    if (wanted) {
        ++m_statistics.decodes;
        lock.unlock();
        image = decode(job.path, job.size, error);
        lock.relock();
        if (image.isNull())
            ++m_statistics.failures;
        else
            m_cache.insert(job.key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    } else {
        ++m_statistics.skipped;
    }
    m_running.remove(job.key);
    const QList<PictureResponse*> responses = std::move(job.responses);
    lock.unlock();
    // Every response finishes, even a cancelled one: QML frees it then.
    for (PictureResponse* response : responses)
        response->finish(image, error);
}

QImage PictureStore::decode(const QString& path, QSize shownSize, QString& error)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // JPEG and others decode straight at the smaller size, which is much
    // faster than decoding whole and scaling.
    const QSize size = DecodeSize(original, shownSize);
    if (size.isValid() && size != original)
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) {
        error = path + QStringLiteral(": ") + reader.errorString();
        return {};
    }
    // Formats that cannot decode scaled come whole.
    const QSize wanted = DecodeSize(image.size(), shownSize);
    if (wanted.isValid() && wanted != image.size())
        image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

PictureStore::Statistics PictureStore::statistics() const
{
    QMutexLocker lock(&m_mutex);
    return m_statistics;
}

qint64 PictureStore::cachedBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_cache.totalCost();
}

void PictureStore::waitForIdle()
{
    m_pool.waitForDone();
}

} // namespace kavra
