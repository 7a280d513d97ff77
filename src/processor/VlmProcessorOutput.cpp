/*
 * Route questions are answered from this copy's own settings and from the shared port, which may
 * be null. outputFacts gathers both into one plain value, and the status text and the live flag
 * are each derived from such a value, so they rest on the same kind of facts. The setters act only
 * on a real change: the lock flags mark the state as changed, and a new port is recorded for undo.
 */
#include "processor/VlmProcessor.h"

#include "state/Settings.h"

// Where the copy's messages go: the lock flags the editor sets and the status of the route.

void VlmProcessor::setOutputLocked (bool locked) noexcept
{
    // exchange hands back the previous value, so setting the same value again marks nothing.
    if (outputLocked.exchange (locked) != locked)
        markStateChanged();
}

void VlmProcessor::setThruLocked (bool locked) noexcept
{
    if (thruLocked.exchange (locked) != locked)
        markStateChanged();
}

int VlmProcessor::triggerOf (int slot) const noexcept
{
    // The rounded field is held to 0 to 127, so a stored 130 gives 127.
    return juce::jlimit (0, 127, vlm::roundedField (slotValues[(size_t) slot][(size_t) vlm::Field::note]->load()));
}

juce::String VlmProcessor::getOutputPort() const
{
    return getOutputPortRef().name;
}

int VlmProcessor::getOutputPortId() const
{
    return getOutputPortRef().uniqueId;
}

void VlmProcessor::setOutputPort (const juce::String& name, int id)
{
    // An id without a name is dropped: an empty name with id 7 becomes an empty name with id 0.
    const vlm::PortRef next { name, name.isEmpty() ? 0 : id };
    const std::lock_guard<std::recursive_mutex> state (stateLock);

    // Read before putOutputPort, because the undo edit needs the old port as well as the new one.
    // stateLock stays held until the edit is recorded, and slotLock is taken inside it.
    const auto before = getOutputPortRef();
    if (before == next)
        return;
    putOutputPort (next);

    const std::lock_guard<std::mutex> slots (slotLock);
    recordLocked (
        vlm::undo::PortEdit { before.name.toStdString(), next.name.toStdString(), before.uniqueId, next.uniqueId },
        "Output Port");
}

bool VlmProcessor::isOutputTakenBySendTo() const noexcept
{
    return queueRoute.load() == 2;
}

//==============================================================================
juce::String VlmProcessor::getRouteLabel() const
{
    return sharedPort != nullptr ? sharedPort->routeView (portQueue).label : juce::String();
}

juce::String VlmProcessor::getPortStatus() const
{
    return sharedPort != nullptr ? sharedPort->getStatus() : juce::String ("The Velmora port isn't open");
}

bool VlmProcessor::isPortOpen() const
{
    return sharedPort != nullptr && sharedPort->isOpen();
}

vlm::OutputFacts VlmProcessor::outputFacts() const
{
    vlm::OutputFacts f;
    f.toConsole = getDeskIndex() != -1 && hasDeskSlots();
    f.sendsToDesk = vlm::mac::sendsToDesk.load();
    f.queueRoute = queueRoute.load();
    f.output = (int) getOutput();

    // Without a shared port, the fields below keep the defaults of OutputFacts.
    if (sharedPort != nullptr)
    {
        f.hasPort = true;
        f.portOpen = sharedPort->isOpen();
        f.portStatus = sharedPort->getStatus();

        const auto view = sharedPort->routeView (portQueue);
        f.label = view.label;
        f.found = view.found;
        f.ambiguous = view.ambiguous;
        f.sameNameCount = view.sameNameCount;
        f.destinationFound = sharedPort->destinationFound (portQueue);
    }
    return f;
}

juce::String VlmProcessor::getOutputStatus() const
{
    return vlm::outputStatusOf (outputFacts());
}

bool VlmProcessor::isOutputLive() const
{
    return vlm::outputLiveOf (outputFacts());
}
