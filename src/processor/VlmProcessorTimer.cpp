#include "processor/VlmProcessor.h"

// The copy's 4 Hz tick on the message thread: the concert's console choice and hand-off pools the
// render thread asked for. It never touches a parameter: what the host set, or a restore gave
// back, is what the host goes on reading, whenever the tick lands.

void VlmProcessor::timerCallback()
{
    if (closing.load (std::memory_order_acquire))
        return;

    followConsoleOnTick();

    if (poolWanted.exchange (false))
    {
        // The block asks for a hand-off pool; it is made only for a named destination.
        const std::lock_guard<std::recursive_mutex> state (stateLock);
        const std::lock_guard<std::mutex> refs (portRefLock);

        if (routeRef.name.isNotEmpty())
            makePoolLocked (deskIndex.load() != -1 && deskSlots.load());
    }
}
