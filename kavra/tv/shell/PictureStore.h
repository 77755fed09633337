#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>

namespace kavra {

class PictureResponse;

// Pictures for the couch mode, decoded on worker threads at the size they
// are shown and kept in a cache bounded in bytes. A picture asked for again
// at the same size while it is being decoded joins that decoding, and one in
// the cache is not read again; so a picture on screen is read once. The
// newest request is decoded first (what the user scrolled to now), and a
// request every asker has given up on before its turn is not decoded at all.
// Thread-safe: QML asks from its picture loader thread.
class PictureStore {
public:
    explicit PictureStore(qint64 cacheBytes);
    ~PictureStore();

    // The response QML waits on; it finishes on a worker thread, or queued
    // at once when the picture is in the cache.
    PictureResponse* request(const QString& path, QSize shownSize);

    struct Statistics {
        qint64 requests = 0;
        qint64 decodes = 0;   // files read and decoded
        qint64 cacheHits = 0; // answered from the cache
        qint64 joined = 0;    // joined a decoding under way
        qint64 skipped = 0;   // given up before their turn
        qint64 failures = 0;  // files that could not be read
    };
    Statistics statistics() const;
    qint64 cachedBytes() const;
    // Waits until every decoding has finished (tests, benchmarks).
    void waitForIdle();

    // The size a picture of `original` size is decoded at to be shown in
    // `shown` (keeping its proportions, never larger than it is; an empty
    // side of `shown` follows the other one).
    static QSize DecodeSize(QSize original, QSize shown);

private:
    struct Job;
    class Runner;
    static QString Key(const QString& path, QSize size);
    void run(Job& job);
    QImage decode(const QString& path, QSize shownSize, QString& error);

    mutable QMutex m_mutex;
    QCache<QString, QImage> m_cache;
    QHash<QString, Job*> m_running;
    Statistics m_statistics;
    int m_priority = 0;
    // Last, so that it is destroyed first: its destructor waits for the
    // workers, which use everything above.
    QThreadPool m_pool;
};

} // namespace kavra
