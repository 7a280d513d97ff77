/*
 * One shared registry holds the live copies and their watchers under copiesLock, while each copy
 * keeps its given and strip names under copyNameLock and its preset name under slotLock. No
 * watcher is called while copiesLock is held. The name to show is worked out on each request,
 * falling from the given name to the strip name to the preset name, so a change to one of them
 * needs no refresh elsewhere.
 */
#include "processor/VlmProcessor.h"

#include "model/VlmLog.h"
#include "processor/CopyRegistry.h"

#include <algorithm>

// The copies of the process and their names: the list of live copies, the watchers told when one
// closes, and the names a copy goes by (the user's, the host's strip, the preset's).

namespace
{
std::atomic<bool> namedLogged { false };
} // namespace

//==============================================================================
void VlmProcessor::tellWatchers()
{
    std::vector<CopyWatcher*> told;
    auto& reg = vlm::copyRegistry();

    // Each round searches the list afresh, since a callback may add or remove watchers. Calling
    // copyGoing under copiesLock would deadlock if it came back into unwatchCopies, as the mutex
    // isn't recursive. With A and B registered, the rounds pick A, then B, then find nobody new
    // and return.
    for (;;)
    {
        CopyWatcher* next = nullptr;
        {
            const std::lock_guard<std::mutex> lock (reg.copiesLock);
            for (auto* watcher : reg.watcherList)
            {
                if (std::find (told.begin(), told.end(), watcher) == told.end())
                {
                    next = watcher;
                    break;
                }
            }
        }
        if (next == nullptr)
            return;

        told.push_back (next);
        next->copyGoing (*this);
    }
}

//==============================================================================
std::vector<VlmProcessor*> VlmProcessor::everyCopy()
{
    auto& reg = vlm::copyRegistry();
    const std::lock_guard<std::mutex> lock (reg.copiesLock);
    // The caller gets its own list, but the pointers in it don't keep the copies alive.
    return reg.copyList;
}

void VlmProcessor::watchCopies (CopyWatcher* watcher)
{
    auto& reg = vlm::copyRegistry();
    const std::lock_guard<std::mutex> lock (reg.copiesLock);
    // A watcher registered twice is still told once.
    if (std::find (reg.watcherList.begin(), reg.watcherList.end(), watcher) == reg.watcherList.end())
        reg.watcherList.push_back (watcher);
}

void VlmProcessor::unwatchCopies (CopyWatcher* watcher)
{
    auto& reg = vlm::copyRegistry();
    const std::lock_guard<std::mutex> lock (reg.copiesLock);
    reg.watcherList.erase (std::remove (reg.watcherList.begin(), reg.watcherList.end(), watcher),
                           reg.watcherList.end());
}

//==============================================================================
juce::String VlmProcessor::getCopyName() const
{
    {
        const std::lock_guard<std::mutex> lock (copyNameLock);
        if (givenName.isNotEmpty())
            return givenName;
        if (placeName.isNotEmpty())
            return placeName;
    }
    // copyNameLock is released by now, so it isn't held while getPresetName takes slotLock.
    return getPresetName();
}

juce::String VlmProcessor::getGivenName() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return givenName;
}

juce::String VlmProcessor::getPlaceName() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return placeName;
}

bool VlmProcessor::hostHasNamedStrip() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return stripNamed;
}

bool VlmProcessor::userHasNamedCopy() const
{
    const std::lock_guard<std::mutex> lock (copyNameLock);
    return copyNamed;
}

void VlmProcessor::setGivenName (const juce::String& name)
{
    {
        const std::lock_guard<std::mutex> lock (copyNameLock);
        givenName = name.trim().substring (0, 40);
        // Set for an empty name too, although getCopyName then falls through to the strip or
        // preset name.
        copyNamed = true;
    }
    markStateChanged();
}

juce::String VlmProcessor::getPresetName() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return presetName;
}

void VlmProcessor::updateTrackProperties (const TrackProperties& properties)
{
    const auto name = properties.name.trim().substring (0, 200);
    // An empty name from the host leaves the last strip name in place.
    if (name.isEmpty())
        return;

    {
        const std::lock_guard<std::mutex> lock (copyNameLock);
        placeName = name;
        stripNamed = true;
    }
    // The flag is shared by the whole process, so only the first named strip is logged.
    if (! namedLogged.exchange (true))
        vlm::log::write ("the host named a copy's strip");
}
