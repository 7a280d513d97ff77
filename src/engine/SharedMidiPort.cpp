#include "engine/SharedMidiPort.h"

#include "engine/SharedMidiPortImpl.h"
#include "model/VlmLog.h"

#include <algorithm>
#include <condition_variable>

namespace vlm
{

namespace
{
constexpr int kStopWaitMs = 2000;

struct PortSingleton
{
    std::mutex lock;
    std::condition_variable closed;
    std::weak_ptr<SharedMidiPort> port;
    // A handed-out port stays counted until its close has ended (lock): its weak reference
    // expires before the close begins, and a port made meanwhile would have a second source with
    // the same unique id, which the system refuses.
    bool open = false;
};

PortSingleton& singleton()
{
    static auto* const instance = new PortSingleton(); // never destroyed: copies may close during unload
    return *instance;
}
} // namespace

//==============================================================================
SharedMidiPort::SharedMidiPort()
    : impl (std::make_unique<Impl> (*this, platform::midiServices()))
{
}

SharedMidiPort::~SharedMidiPort() = default;

std::shared_ptr<SharedMidiPort> SharedMidiPort::acquire()
{
    auto& s = singleton();
    std::unique_lock<std::mutex> hold (s.lock);

    for (;;)
    {
        if (auto live = s.port.lock())
            return live;
        if (! s.open)
            break;
        s.closed.wait (hold); // the last holder is closing it
    }

    // The last holder's release closes the port. A thread that will not stop within its wait
    // keeps the whole port alive rather than have it freed underneath. Only a port handed out
    // tells the singleton of its close: one that fails while it is made here is closed with the
    // lock still held by this call.
    auto handedOut = std::make_shared<std::atomic<bool>> (false);
    std::shared_ptr<SharedMidiPort> port (
        new SharedMidiPort(),
        [handedOut] (SharedMidiPort* p)
        {
            if (p->close())
                delete p;
            else
                log::write ("the Velmora MIDI port's threads didn't stop; the port stays open");

            if (handedOut->load())
            {
                auto& closing = singleton();
                {
                    const std::lock_guard<std::mutex> done (closing.lock);
                    closing.open = false;
                }
                closing.closed.notify_all();
            }
        });
    port->impl->open();

    s.port = port;
    s.open = true;
    handedOut->store (true);
    return port;
}

bool SharedMidiPort::close()
{
    if (! impl->stop (kStopWaitMs))
        return false;

    impl->dispose();
    return true;
}

//==============================================================================
void SharedMidiPort::attach (PortQueue& queue)
{
    const std::lock_guard<std::mutex> hold (impl->routeMutex);

    if (impl->routeOf (queue) != nullptr)
        return;

    Impl::Route route;
    route.queue = &queue;
    impl->routes.push_back (route);

    // The send pass fills these every time; room for every route means it never allocates.
    impl->pools.reserve (impl->routes.size());
    impl->poolRoutes.reserve (impl->routes.size());
}

void SharedMidiPort::detach (PortQueue& queue)
{
    const std::lock_guard<std::mutex> hold (impl->routeMutex);
    auto& routes = impl->routes;
    routes.erase (
        std::remove_if (routes.begin(), routes.end(), [&queue] (const Impl::Route& r) { return r.queue == &queue; }),
        routes.end());
}

void SharedMidiPort::setDestination (PortQueue& queue, const PortRef& dest, bool iac)
{
    {
        const std::lock_guard<std::mutex> hold (impl->routeMutex);
        auto* route = impl->routeOf (queue);

        if (route == nullptr || route->dest == dest)
            return;

        route->dest = dest;
        route->label = dest.name;
        route->endpoint = 0;
        route->found = false;
        route->ambiguous = false;
        route->sameNameCount = 0;
        route->key = 0;
        queue.direct.store (iac || dest.name.isEmpty(), std::memory_order_relaxed);
        queue.key.store (nameKeyOf (dest), std::memory_order_relaxed);
    }
    impl->looker.notify();
}

void SharedMidiPort::setHandoffs (PortQueue& queue, HandoffPool* pool)
{
    const std::lock_guard<std::mutex> hold (impl->routeMutex);

    if (auto* route = impl->routeOf (queue))
        route->pool = pool;
}

bool SharedMidiPort::destinationFound (const PortQueue& queue) const
{
    const std::lock_guard<std::mutex> hold (impl->routeMutex);
    const auto* route = impl->routeOf (queue);
    return route != nullptr && route->dest.name.isNotEmpty() && route->found;
}

SharedMidiPort::RouteView SharedMidiPort::routeView (const PortQueue& queue) const
{
    const std::lock_guard<std::mutex> hold (impl->routeMutex);
    const auto* route = impl->routeOf (queue);

    if (route == nullptr)
        return {};

    return { route->label, route->dest.name.isNotEmpty() && route->found, route->ambiguous, route->sameNameCount };
}

bool SharedMidiPort::isOpen() const
{
    return impl->openFlag.load (std::memory_order_acquire);
}

juce::String SharedMidiPort::getStatus() const
{
    return impl->status;
}

void SharedMidiPort::lookUpDestinations()
{
    impl->lookUpDestinations();
}

//==============================================================================
std::vector<Destination> SharedMidiPort::destinations()
{
    const auto listed = listDestinations (platform::midiServices());
    const auto labels = labelsFor (listed.refs);
    std::vector<Destination> out;

    for (const int i : menuOrderOf (listed.refs))
        out.push_back ({ listed.refs[(size_t) i].name, listed.refs[(size_t) i].uniqueId, labels[(size_t) i] });

    return out;
}

int SharedMidiPort::indexIn (const std::vector<Destination>& list, const PortRef& ref)
{
    std::vector<PortRef> refs;
    refs.reserve (list.size());
    for (const auto& d : list)
        refs.push_back ({ d.name, d.uniqueId });

    return pickDestination (refs, ref, idIsLive (platform::midiServices(), ref.uniqueId));
}

bool SharedMidiPort::isIacBus (const PortRef& ref)
{
    auto& midi = platform::midiServices();
    const auto listed = listDestinations (midi);
    const int i = pickDestination (listed.refs, ref, idIsLive (midi, ref.uniqueId));
    return i >= 0 && listed.iac[(size_t) i];
}

juce::String SharedMidiPort::labelOf (const PortRef& ref)
{
    const auto list = destinations();
    const int i = indexIn (list, ref);
    return i >= 0 ? list[(size_t) i].label : ref.name;
}

} // namespace vlm
