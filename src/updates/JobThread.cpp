/*
 * Runs one job per thread and parks threads that don't end in time. retire signals a thread,
 * waits, and moves a late one to a list guarded by a mutex; later calls to retire or
 * abandonedCount sweep out those that have ended since.
 */
#include "updates/JobThread.h"

#include <mutex>
#include <vector>

namespace fwk::updates::detail
{
namespace
{
std::mutex abandonedLock;

/** Never destroyed: a thread still running when the process exits must not be waited for. */
std::vector<std::unique_ptr<JobThread>>& abandoned()
{
    static auto* threads = new std::vector<std::unique_ptr<JobThread>>();
    return *threads;
}

void freeEnded()
{
    // Declared outside the locked block, so the ended threads are destroyed after the mutex is
    // released.
    std::vector<std::unique_ptr<JobThread>> ended;
    {
        const std::lock_guard<std::mutex> guard (abandonedLock);
        auto& threads = abandoned();
        for (auto it = threads.begin(); it != threads.end();)
        {
            if ((*it)->isThreadRunning())
                ++it;
            else
            {
                ended.push_back (std::move (*it));
                it = threads.erase (it);
            }
        }
    }
}
} // namespace

JobThread::JobThread (const juce::String& name, std::function<void()> toRun)
    : juce::Thread (name)
    , job (std::move (toRun))
{
}

JobThread::~JobThread()
{
    // Owners retire their threads first; this only waits for one that has already ended.
    stopThread (-1);
}

void JobThread::run()
{
    if (job)
        job();
}

bool JobThread::retire (std::unique_ptr<JobThread> thread, int waitMs)
{
    // The sweep comes before the null test, so retiring nothing still frees ended threads.
    freeEnded();
    if (thread == nullptr)
        return true;

    thread->signalThreadShouldExit();
    // On success the thread object is destroyed on return, and the wait in its destructor finds it
    // already ended.
    if (thread->waitForThreadToExit (waitMs))
        return true;

    juce::Logger::writeToLog ("\"" + thread->getThreadName() + "\" did not end within " + juce::String (waitMs) +
                              " ms; left running, its result will be dropped");
    const std::lock_guard<std::mutex> guard (abandonedLock);
    abandoned().push_back (std::move (thread));
    return false;
}

int JobThread::abandonedCount()
{
    freeEnded();
    const std::lock_guard<std::mutex> guard (abandonedLock);
    return (int) abandoned().size();
}

} // namespace fwk::updates::detail
