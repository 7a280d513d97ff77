#pragma once

#include "engine/ControlClaims.h"
#include "engine/Destinations.h"
#include "engine/PortBudget.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace vlm
{

class HandoffPool;
class PortQueue;

/** The process-wide MIDI port that every copy shares: one client, the virtual source "Velmora"
    on which every copy's port output is published, the output port "Velmora to a console" for
    sending straight to chosen destinations, the budget of unspaced output, the concert-wide
    control claims, and two threads: "Velmora MIDI send" drains every copy's queue and hand-off
    pool when their events fall due; "Velmora MIDI names" resolves chosen destinations once a
    second, and at once when a copy changes its destination.

    Each attached queue is one route. The message thread changes routes and reads them through the
    members below, each of which holds the route mutex for its whole duration; the audio threads
    never take it.
*/
class SharedMidiPort
{
public:
    /** The live port, or a new one when no copy holds one. Any thread; takes the process-wide
        port mutex. The port closes when its last holder lets go. */
    static std::shared_ptr<SharedMidiPort> acquire();

    ~SharedMidiPort();

    /** Budget of direct port output (audio threads). */
    PortBudget budget;
    /** Concert-wide control claims (audio threads, send thread). */
    ControlClaims claims;
    /** Host time until which some copy holds notes. */
    std::atomic<uint64_t> notesHeldUntilNs { 0 };
    /** Host time of the latest note-on seen by any copy. */
    std::atomic<uint64_t> lastNoteOnNs { 0 };

    //==============================================================================
    /** Adds a route for the queue (no destination: the virtual source) unless it has one. */
    void attach (PortQueue& queue);
    /** Removes every route of the queue; afterwards no thread of the port touches it. */
    void detach (PortQueue& queue);
    /** Points the queue's route at `dest` (`iac`: an IAC bus) and wakes the name thread; nothing
        when unchanged or when the queue has no route. */
    void setDestination (PortQueue& queue, const PortRef& dest, bool iac);
    /** Sets or (with nullptr) clears the route's hand-off pool; once cleared the send thread no
        longer touches the pool. */
    void setHandoffs (PortQueue& queue, HandoffPool* pool);

    /** The route has a named destination that the name thread found. */
    bool destinationFound (const PortQueue& queue) const;

    struct RouteView
    {
        juce::String label;
        bool found = false;
        bool ambiguous = false;
        int32_t sameNameCount = 0;
    };

    /** What the message thread may know of a route (all empty without one). */
    RouteView routeView (const PortQueue& queue) const;

    /** The send thread runs. */
    bool isOpen() const;
    /** One status sentence. */
    juce::String getStatus() const;

    /** Runs one resolution of every route's destination now, on the calling thread (the name
        thread does the same once a second). */
    void lookUpDestinations();

    //==============================================================================
    /** The system's destinations in menu order. Any thread. */
    static std::vector<Destination> destinations();
    /** Index of `ref` in `list`, or -1. Any thread. */
    static int indexIn (const std::vector<Destination>& list, const PortRef& ref);
    static bool isIacBus (const PortRef& ref);
    /** The menu label of `ref`, or its stored name when it is not listed. */
    static juce::String labelOf (const PortRef& ref);

    class Impl;

private:
    SharedMidiPort();
    /** Stops both threads, waiting up to 2 s for each; true when both stopped, and then the
        port and source are disposed. */
    bool close();

    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (SharedMidiPort)
};

} // namespace vlm
