#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace fwk::updates::detail
{

/** A named thread that runs one job once. Jobs hold only their own copies and shared objects,
    so a thread that does not end when asked can be left running without touching its owner. */
class JobThread : public juce::Thread
{
public:
    JobThread (const juce::String& name, std::function<void()> job);
    ~JobThread() override;

    void run() override;

    /** Asks `thread` to exit and waits up to `waitMs` for it. A thread that has not ended is never
        killed (killing one leaves the stream it reads, its locks and the network library broken):
        it is logged and kept alive, its result dropped by its owner's request or run id, and
        freed by a later call once it ends. Returns whether the thread had ended. Message thread. */
    static bool retire (std::unique_ptr<JobThread> thread, int waitMs);

    /** Threads left running by retire that have not ended yet (for tests). */
    static int abandonedCount();

private:
    std::function<void()> job;
};

} // namespace fwk::updates::detail
