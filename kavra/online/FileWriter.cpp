#include "online/FileWriter.h"

#include <QMetaObject>

namespace kavra {

namespace {

// Handed over at once past this many, so that a long turn of the event loop
// does not keep the thread waiting.
constexpr size_t kMostGiven = 64;

} // namespace

FileWriter::FileWriter(QObject* parent) : QObject(parent)
{
    m_thread = std::jthread([this](std::stop_token stop) { work(stop); });
}

FileWriter::~FileWriter()
{
    handOver();
    m_thread.request_stop();
    m_thread.join();
}

void FileWriter::post(Write write, Then then)
{
    // Handed over from the event loop, after what it is doing now: the
    // writes given meanwhile go with it.
    if (m_given.empty())
        QMetaObject::invokeMethod(this, &FileWriter::handOver, Qt::QueuedConnection);
    m_given.emplace_back(std::move(write), std::move(then));
    if (m_given.size() >= kMostGiven)
        handOver();
}

void FileWriter::handOver()
{
    if (m_given.empty())
        return;
    {
        std::lock_guard lock(m_lock);
        for (Given& given : m_given)
            m_waiting.push_back(std::move(given));
    }
    m_given.clear();
    m_changed.notify_all();
}

void FileWriter::work(const std::stop_token& stop)
{
    std::vector<Given> batch;
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            // Stopping waits for what was given: no file is left half made.
            if (!m_changed.wait(lock, stop, [this] { return !m_waiting.empty(); }))
                return;
            batch.assign(std::make_move_iterator(m_waiting.begin()), std::make_move_iterator(m_waiting.end()));
            m_waiting.clear();
            m_writing = true;
        }
        std::vector<Done> done;
        for (Given& next : batch) {
            FileWrite result = next.first();
            if (next.second)
                done.push_back(Done{std::move(result), std::move(next.second)});
        }
        batch.clear();
        bool post = false;
        {
            std::lock_guard lock(m_lock);
            m_writing = false;
            for (Done& each : done)
                m_done.push_back(std::move(each));
            if (!m_done.empty() && !m_tellPosted) {
                post = true;
                m_tellPosted = true;
            }
        }
        m_changed.notify_all();
        if (post)
            QMetaObject::invokeMethod(this, [this] { tell(); }, Qt::QueuedConnection);
    }
}

void FileWriter::tell()
{
    std::vector<Done> done;
    {
        std::lock_guard lock(m_lock);
        done.swap(m_done);
        m_tellPosted = false;
    }
    for (Done& each : done)
        each.then(each.result);
}

void FileWriter::finish()
{
    handOver();
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    }
    tell();
}

} // namespace kavra
