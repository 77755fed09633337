#include "windows/shared/BackgroundWork.h"

#include <QMetaObject>
#include <QThread>

namespace kavra {

BackgroundWork::BackgroundWork(QObject* parent)
    : QObject(parent)
{
}

BackgroundWork::~BackgroundWork()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool BackgroundWork::Start(std::function<void()> work, std::function<void()> done)
{
    if (m_running)
        return false;
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_worker = std::thread([this, work = std::move(work), done = std::move(done)] {
        work();
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                m_worker.join();
                m_running = false;
                done();
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundWork::AskOnThreadOf(QObject* window, const std::function<void()>& call)
{
    if (QThread::currentThread() == window->thread())
        call();
    else
        QMetaObject::invokeMethod(window, call, Qt::BlockingQueuedConnection);
}

} // namespace kavra
