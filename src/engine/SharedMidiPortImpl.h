#pragma once

#include "engine/HandoffPool.h"
#include "engine/PortQueue.h"
#include "engine/SharedMidiPort.h"
#include "platform/MidiServices.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace vlm
{

/** The MIDI objects, routes and threads of the shared port. The object itself is the send
    thread; `looker` is the name thread. Everything a route holds is guarded by `routeMutex`.
*/
class SharedMidiPort::Impl : public juce::Thread
{
public:
    struct Route
    {
        PortQueue* queue = nullptr;
        PortRef dest;
        platform::MidiObject endpoint = 0;
        bool found = false;
        bool ambiguous = false;
        int32_t sameNameCount = 0;
        uint64_t key = 0;
        juce::String label;
        HandoffPool* pool = nullptr;
    };

    struct Resolved
    {
        platform::MidiObject endpoint = 0;
        bool found = false;
        bool iac = false;
        bool ambiguous = false;
        int32_t sameNameCount = 0;
        juce::String label;
        uint64_t key = 0;
    };

    /** The name thread: resolves destinations once a second, or when woken. */
    class Looker : public juce::Thread
    {
    public:
        explicit Looker (Impl& o)
            : juce::Thread ("Velmora MIDI names")
            , owner (o)
        {
        }
        void run() override;

    private:
        Impl& owner;
    };

    Impl (SharedMidiPort& owner, platform::MidiServices& midi);

    /** Creates the MIDI objects and starts the threads (steps of the port's creation). */
    void open();

    /** Asks both threads to stop and waits up to `timeoutMs` for each; true when both ended. */
    bool stop (int timeoutMs);

    /** Disposes the output port and the virtual source. Only once both threads have ended. */
    void dispose();

    void run() override;

    /** One send pass; returns the earliest time still pending (all ones when none). */
    uint64_t sendPass();

    void lookUpDestinations();

    Route* routeOf (const PortQueue& queue); // routeMutex held

    SharedMidiPort& owner;
    platform::MidiServices& midi;
    platform::MidiObject source = 0;
    platform::MidiObject outputPort = 0;
    std::atomic<bool> openFlag { false };
    juce::String status { "The Velmora port isn't open" };

    // Held for a whole resolution, outside routeMutex: resolutions run one at a time, so one that
    // listed the destinations before a change cannot publish its labels after one that listed
    // them after it.
    std::mutex lookupMutex;
    std::mutex routeMutex;
    std::vector<Route> routes;
    std::vector<HandoffPool*> pools; // scratch of the send pass
    std::vector<Route*> poolRoutes;  // the routes of those pools
    std::vector<PortRef> wanted;     // scratch of the name thread
    std::vector<Resolved> resolved;

    Looker looker;
    platform::MidiEventList eventList;

private:
    void sendList (Route& route);
    void waitNs (uint64_t ns);

    std::mutex waitLock;
    std::condition_variable waitCondition;
    bool stopping = false; // waitLock
};

} // namespace vlm
