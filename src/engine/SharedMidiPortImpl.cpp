// The shared port's threads: the send pass that drains every route's queue and hand-off pool
// when their events fall due, and the name thread that resolves chosen destinations.

#include "engine/SharedMidiPortImpl.h"

#include "platform/HostClock.h"
#include "model/VlmLog.h"
#include "model/Preferences.h"

#include <algorithm>

namespace vlm
{

namespace
{
// Events travel one way: run() repeats sendPass(), which encodes due events into the one shared
// event list, and sendList() hands that list to a named destination or to the virtual source.
// Beside it, lookUpDestinations() turns the names routes ask for into endpoints, labels and keys.
// The two threads meet only in the routes, under routeMutex. open() comes first, then stop(), and
// dispose() only once both threads have ended.
constexpr uint64_t kHorizonNs = 200000;   // events go out up to 0.2 ms before their time
constexpr uint64_t kIdleWaitNs = 1000000; // the longest nap between passes
constexpr uint64_t kSpinNs = 20000;       // closer than this, the pass runs again at once

platform::MidiObject sharedClient = 0; // made by the first port, kept for the process's life
std::mutex clientLock;

// A zero or negative host time becomes 0, since a negative value cast to unsigned would look like
// a time far in the future.
uint64_t now() noexcept
{
    const auto t = hostNowNs();
    return t > 0 ? (uint64_t) t : 0;
}

juce::String withError (const char* sentence, platform::MidiStatus error)
{
    return juce::String (sentence) + " (CoreMIDI error " + juce::String (error) + ")";
}
} // namespace

//==============================================================================
SharedMidiPort::Impl::Impl (SharedMidiPort& o, platform::MidiServices& services)
    : juce::Thread ("Velmora MIDI send")
    , owner (o)
    , midi (services)
    , looker (*this)
{
    eventList.init();
}

void SharedMidiPort::Impl::open()
{
    {
        const std::lock_guard<std::mutex> hold (clientLock);

        if (sharedClient == 0)
        {
            // The result goes through a local, so a failed attempt leaves sharedClient at 0 and
            // the next port to open tries again.
            platform::MidiObject client = 0;

            if (const auto e = midi.createClient ("Velmora", client); e != 0)
            {
                status = withError ("Couldn't open CoreMIDI", e);
                log::write (status);
                return;
            }
            sharedClient = client;
        }
    }

    if (const auto e = midi.createSource (sharedClient, "Velmora", source); e != 0)
    {
        source = 0;
        status = withError ("Couldn't create the Velmora port", e);
        log::write (status);
        return;
    }

    // The four characters pack into 0x56656C6D, which fits a positive int32. A fixed id lets other
    // programs recognise the port again after a restart.
    midi.setUniqueId (source, (int32_t) (('V' << 24) | ('e' << 16) | ('l' << 8) | 'm'));
    midi.setManufacturer (source, "Ferrowick");

    if (midi.createOutputPort (sharedClient, "Velmora to a console", outputPort) != 0)
        outputPort = 0; // named routes then never count as found

    juce::Thread::RealtimeOptions realtime;
    realtime.workDurationMs = 1;
    bool started = startRealtimeThread (realtime);

    // If the system refuses a realtime thread, an ordinary one at the highest priority does the
    // same work.
    if (! started)
        started = startThread (juce::Thread::Priority::highest);

    if (started)
    {
        // Set only once the send thread is running; every earlier return leaves it false.
        openFlag.store (true, std::memory_order_release);
        looker.startThread (juce::Thread::Priority::normal);
    }

    status = started ? "Sending on the Velmora MIDI port" : "The Velmora port's send thread didn't start";
    log::write (started ? juce::String ("the Velmora MIDI port opened") : status);
}

// The name thread ends first, then the send thread. Each wait has its own timeout, so the call can
// take up to twice timeoutMs.
bool SharedMidiPort::Impl::stop (int timeoutMs)
{
    looker.signalThreadShouldExit();
    looker.notify();
    const bool namesEnded = looker.waitForThreadToExit (timeoutMs);

    signalThreadShouldExit();
    {
        // Setting the flag under waitLock means the send thread cannot test it, miss the notify
        // and still go to sleep.
        const std::lock_guard<std::mutex> hold (waitLock);
        stopping = true;
    }
    waitCondition.notify_all();
    const bool sendEnded = waitForThreadToExit (timeoutMs);

    return namesEnded && sendEnded;
}

void SharedMidiPort::Impl::dispose()
{
    // open() may have given up halfway, so each object is checked; zeroing them afterwards makes a
    // second call harmless.
    if (outputPort != 0)
        midi.disposePort (outputPort);
    if (source != 0)
        midi.disposeEndpoint (source);
    outputPort = 0;
    source = 0;
}

// Matches by the queue's address. The pointer leads into the routes vector, so it holds only while
// routeMutex is held and the vector is not resized.
SharedMidiPort::Impl::Route* SharedMidiPort::Impl::routeOf (const PortQueue& queue)
{
    for (auto& r : routes)
        if (r.queue == &queue)
            return &r;
    return nullptr;
}

//==============================================================================
void SharedMidiPort::Impl::waitNs (uint64_t ns)
{
    std::unique_lock<std::mutex> hold (waitLock);
    // Only stop() notifies, so an event queued during a nap is seen when the nap ends. The
    // predicate keeps a spurious wakeup from cutting it short.
    waitCondition.wait_for (hold, std::chrono::nanoseconds (ns), [this] { return stopping; });
}

void SharedMidiPort::Impl::run()
{
    while (! threadShouldExit())
    {
        const auto nextDue = sendPass();
        const auto after = now();

        // All ones means nothing is pending.
        if (nextDue == ~uint64_t { 0 })
            waitNs (kIdleWaitNs);
        else if (nextDue > after + kHorizonNs)
        {
            // The comparison above keeps this unsigned subtraction from wrapping. An event 1.5 ms
            // ahead gives 1.3 ms, cut to a 1 ms nap; one 0.21 ms ahead gives 0.01 ms, so the next
            // pass follows without a nap.
            const auto x = nextDue - after - kHorizonNs;
            if (x > kSpinNs)
                waitNs (std::min (x, kIdleWaitNs));
        }
    }
}

void SharedMidiPort::Impl::sendList (Route& route)
{
    if (eventList.isEmpty())
        return;

    if (route.dest.name.isNotEmpty())
    {
        // With no endpoint the events are dropped, not kept: the list is emptied below either way,
        // so old events don't burst out when the destination returns.
        if (route.endpoint != 0 && midi.sendEventList (outputPort, route.endpoint, eventList) != 0)
        {
            // Forget the endpoint until the name thread finds it again.
            route.endpoint = 0;
            route.found = false;
        }
    }
    else if (source != 0)
    {
        midi.receivedEventList (source, eventList);
    }
    eventList.init();
}

uint64_t SharedMidiPort::Impl::sendPass()
{
    // Held for the whole pass, so the Route pointers gathered in poolRoutes stay valid until the
    // last list is sent.
    const std::lock_guard<std::mutex> hold (routeMutex);
    const auto t = now();
    const auto horizon = t + kHorizonNs;
    uint64_t nextDue = ~uint64_t { 0 };

    for (auto& route : routes)
    {
        eventList.init();

        while (const auto* e = route.queue->front())
        {
            // The first event beyond the horizon ends this queue's turn, so anything behind it
            // waits too, even if due sooner.
            if (e->timeNs > horizon)
            {
                nextDue = std::min (nextDue, e->timeNs);
                break;
            }

            uint32_t words[2];
            const int n = umpWordsOf (*e, words);

            // A refused add means the list is full. sendList() empties it, so the retry starts on
            // a fresh list.
            if (! eventList.add (0, words, n))
            {
                sendList (route);
                eventList.add (0, words, n);
            }
            route.queue->pop();
        }
        sendList (route);
    }

    // Clearing keeps the vectors' capacity, so later passes need not allocate once they have
    // grown. Entry i of both belongs to the same route.
    pools.clear();
    poolRoutes.clear();

    for (auto& route : routes)
    {
        if (route.pool != nullptr)
        {
            pools.push_back (route.pool);
            poolRoutes.push_back (&route);
        }
    }

    if (pools.empty())
        return nextDue;

    // Done before the drain, so the cancellation already applies to this pass.
    if (! mac::sendsToDesk.load (std::memory_order_relaxed))
        for (auto* pool : pools)
            if (pool->toConsole.load (std::memory_order_relaxed))
                pool->cancelAll();

    int openPool = -1;
    eventList.init();

    const auto pending = drainHandoffs (pools.data(), (int) pools.size(), &owner.claims, t, kHorizonNs,
                                        [this, &openPool] (int p, const PortEvent& e)
                                        {
                                            // A list holds the events of one pool and goes to
                                            // that pool's own route.
                                            if (p != openPool && openPool >= 0)
                                                sendList (*poolRoutes[(size_t) openPool]);
                                            openPool = p;

                                            uint32_t words[2];
                                            const int n = umpWordsOf (e, words);

                                            if (! eventList.add (0, words, n))
                                            {
                                                sendList (*poolRoutes[(size_t) p]);
                                                eventList.add (0, words, n);
                                            }
                                        });

    // The callback sends a list only when the pool changes or the list fills, so the last one is
    // still waiting here.
    if (openPool >= 0)
        sendList (*poolRoutes[(size_t) openPool]);

    return std::min (nextDue, pending);
}

//==============================================================================
void SharedMidiPort::Impl::Looker::run()
{
    while (! threadShouldExit())
    {
        owner.lookUpDestinations();
        // A notify() ends the wait early, which is how stop() avoids sitting out the second.
        wait (1000);
    }
}

// Works in three steps: copy the wanted names under routeMutex, query the MIDI system without it
// so the send pass isn't held up, then publish under it again. lookupMutex is taken before
// routeMutex, and that order must stay.
void SharedMidiPort::Impl::lookUpDestinations()
{
    const std::lock_guard<std::mutex> oneAtATime (lookupMutex);
    std::vector<PortRef> want;
    {
        const std::lock_guard<std::mutex> hold (routeMutex);
        for (const auto& r : routes)
            if (r.dest.name.isNotEmpty() && std::find (want.begin(), want.end(), r.dest) == want.end())
                want.push_back (r.dest);
    }

    if (want.empty())
        return;

    const auto listed = listDestinations (midi);
    const auto labels = labelsFor (listed.refs);
    std::vector<Resolved> results;

    for (const auto& w : want)
    {
        const bool live = idIsLive (midi, w.uniqueId);
        const int i = pickDestination (listed.refs, w, live);
        Resolved r;

        if (i >= 0)
        {
            // refs, endpoints, iac and labels are parallel, so one index serves all four.
            const auto& ref = listed.refs[(size_t) i];
            r = { listed.endpoints[(size_t) i],
                  true,
                  (bool) listed.iac[(size_t) i],
                  false,
                  0,
                  labels[(size_t) i],
                  ref.uniqueId != 0 ? idKeyOf (ref.uniqueId) : nameKeyOf (w) };
        }
        else
        {
            r.label = w.name;
            r.key = nameKeyOf (w);

            // Same-named destinations are counted only when the wanted id is not live. Two matches
            // give ambiguous with a count of 2; a single one gives false and 0.
            if (! live)
            {
                const auto same = (int32_t) std::count_if (listed.refs.begin(), listed.refs.end(),
                                                           [&w] (const PortRef& ref) { return ref.name == w.name; });
                r.ambiguous = same > 1;
                r.sameNameCount = same >= 2 ? same : 0;
            }
        }
        results.push_back (r);
    }

    const std::lock_guard<std::mutex> hold (routeMutex);

    for (auto& route : routes)
    {
        // Routes may have changed during the query, so they are matched by destination, not
        // position. One whose new destination wasn't looked up is left for a later round.
        const auto it = std::find (want.begin(), want.end(), route.dest);

        if (route.dest.name.isEmpty() || it == want.end())
            continue;

        const auto& r = results[(size_t) (it - want.begin())];
        route.endpoint = r.endpoint;
        route.ambiguous = r.ambiguous;
        route.sameNameCount = r.sameNameCount;
        route.label = r.label;
        route.found = r.found && outputPort != 0;
        route.queue->direct.store (r.iac, std::memory_order_relaxed);

        if (r.found)
        {
            route.key = r.key;
            route.queue->key.store (r.key, std::memory_order_relaxed);
        }
        else
        {
            // A route that was found before keeps its last key while its destination is away; one
            // never found uses the key made from its name.
            route.queue->key.store (route.key != 0 ? route.key : r.key, std::memory_order_relaxed);
        }
    }
}

} // namespace vlm
