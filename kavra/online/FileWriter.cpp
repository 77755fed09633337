#include "online/FileWriter.h"

#include <QMetaObject>

namespace kavra {

FileWriter::FileWriter(QObject* parent) : QObject(parent)
{
    m_thread = std::jthread([this](std::stop_token stop) { work(stop); });
}

FileWriter::~FileWriter()
{
    m_thread.request_stop();
    m_thread.join();
}

void FileWriter::post(Write write, Then then)
{
    {
        std::lock_guard lock(m_lock);
        m_waiting.emplace_back(std::move(write), std::move(then));
    }
    m_changed.notify_all();
}

void FileWriter::work(const std::stop_token& stop)
{
    for (;;) {
        std::pair<Write, Then> next;
        {
            std::unique_lock lock(m_lock);
            // Stopping waits for what was given: no file is left half made.
            if (!m_changed.wait(lock, stop, [this] { return !m_waiting.empty(); }))
                return;
            next = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_writing = true;
        }
        FileWrite result = next.first();
        bool post = false;
        {
            std::lock_guard lock(m_lock);
            m_writing = false;
            if (next.second) {
                m_done.push_back(Done{std::move(result), std::move(next.second)});
                post = !m_tellPosted;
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
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    }
    tell();
}

} // namespace kavra
