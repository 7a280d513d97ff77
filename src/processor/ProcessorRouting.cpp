// Where a copy's port queue points, and the hand-off pool that a paced named route plays its
// long moves through.

#include "engine/HandoffPool.h"
#include "engine/SharedMidiPort.h"
#include "processor/VlmProcessor.h"

vlm::PortRef VlmProcessor::getOutputPortRef() const
{
    const std::lock_guard<std::mutex> refs (portRefLock);
    return outputRef;
}

vlm::PortRef VlmProcessor::getRouteRef() const
{
    const std::lock_guard<std::mutex> refs (portRefLock);
    return routeRef;
}

void VlmProcessor::putOutputPort (const vlm::PortRef& ref)
{
    {
        const std::lock_guard<std::recursive_mutex> state (stateLock);
        {
            const std::lock_guard<std::mutex> refs (portRefLock);
            outputRef = { ref.name, ref.name.isEmpty() ? 0 : ref.uniqueId };
        }
        routeQueue();
    }
    markStateChanged();
}

void VlmProcessor::makePoolLocked (bool toConsole)
{
    if (ownedPool != nullptr)
        return;

    ownedPool = std::make_unique<vlm::HandoffPool>();
    ownedPool->toConsole.store (toConsole, std::memory_order_relaxed);
    poolForAudio.store (ownedPool.get(), std::memory_order_release);

    if (sharedPort != nullptr)
        sharedPort->setHandoffs (portQueue, ownedPool.get());
}

void VlmProcessor::routeQueue()
{
    const std::lock_guard<std::recursive_mutex> state (stateLock);

    const bool toConsole = deskIndex.load() != -1 && deskSlots.load();
    const auto deskPort = getDeskPortRef(); // under the concert's lock, released here

    vlm::PortRef target;
    bool toDeskPort = false;
    {
        const std::lock_guard<std::mutex> refs (portRefLock);
        toDeskPort = toConsole && deskPort.name.isNotEmpty();
        target = toDeskPort ? deskPort : outputRef;

        if (ownedPool != nullptr)
            ownedPool->toConsole.store (toConsole, std::memory_order_relaxed);

        if (target == routeRef)
        {
            queueRoute.store (target.name.isEmpty() ? 0 : (toDeskPort ? 2 : 1));
            return;
        }
    }

    // Listing the destinations may take a while: not under the port-reference mutex.
    const bool iac = target.name.isNotEmpty() && vlm::SharedMidiPort::isIacBus (target);
    {
        // The check and the creation of the pool happen under one hold of the mutex, so that a
        // timer tick in between cannot make a second pool.
        const std::lock_guard<std::mutex> refs (portRefLock);
        routeRef = target;

        if (target.name.isNotEmpty() && ! iac && (toDeskPort || getOutput() == vlm::Output::velmoraPort))
            makePoolLocked (toConsole);
    }

    portQueue.key.store (vlm::nameKeyOf (target), std::memory_order_relaxed);
    portQueue.direct.store (iac || target.name.isEmpty(), std::memory_order_relaxed);
    queueRoute.store (target.name.isEmpty() ? 0 : (toDeskPort ? 2 : 1));
    routeChanged.store (true, std::memory_order_release);

    auto* pool = poolForAudio.load (std::memory_order_acquire);

    if (pool != nullptr)
        pool->cancelAll();

    if (sharedPort != nullptr)
        sharedPort->setDestination (portQueue, target, iac);

    // Moves the block handed off meanwhile were made for the old route.
    if (pool != nullptr)
        pool->cancelAll();

    routeChanged.store (true, std::memory_order_release);
}
