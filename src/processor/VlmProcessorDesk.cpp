#include "processor/VlmProcessor.h"

#include "consoles/PickIndex.h"

// The concert's console choice as one copy changes and follows it: the setters change the
// concert, every copy follows on its own (at once in the copy that made the change, within one
// tick of the 4 Hz timer in the others), and a copy that follows re-checks whether its slots
// target the console.

namespace
{
constexpr uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001B3ull;

/** The highest channel a console listens on; 16 without a console. */
int lastChannelOf (int deskIndex) noexcept
{
    return deskIndex >= 0 && deskIndex < vlm::desks::kNumDesks ? vlm::desks::kDesks[(size_t) deskIndex].lastChannel
                                                               : 16;
}

int clampedChannel (int channel, int deskIndex) noexcept
{
    return channel <= 0 ? 1 : std::min (channel, lastChannelOf (deskIndex));
}
} // namespace

//==============================================================================
void VlmProcessor::changeConcert (const std::function<void (vlm::concert::DeskChoice&)>& change)
{
    // One hold for the read, the change and the store: an offer from a restore on another
    // thread landing between them would otherwise be overwritten with the choice read before it.
    vlm::concert::changeChoice (change);
    followConcertDesk();
    markStateChanged(); // also when nothing changed
}

void VlmProcessor::setDesk (int index)
{
    changeConcert (
        [index] (vlm::concert::DeskChoice& choice)
        {
            if (index >= 0 && index < vlm::desks::kNumDesks)
            {
                choice.desk = vlm::desks::kDesks[(size_t) index].id;
                choice.channel = clampedChannel (choice.channel, index);
            }
            else
            {
                choice.desk = {};
            }
        });
}

void VlmProcessor::setDeskChannel (int channel)
{
    const int desk = getDeskIndex();
    changeConcert ([channel, desk] (vlm::concert::DeskChoice& choice)
                   { choice.channel = clampedChannel (channel, desk); });
}

void VlmProcessor::setDeskPort (const juce::String& name, int id)
{
    changeConcert (
        [&name, id] (vlm::concert::DeskChoice& choice)
        {
            choice.port = name;
            choice.portId = name.isEmpty() ? 0 : id;
        });
}

juce::String VlmProcessor::getDeskPort() const
{
    return vlm::concert::currentChoice().port;
}

int VlmProcessor::getDeskPortId() const
{
    return vlm::concert::currentChoice().portId;
}

vlm::PortRef VlmProcessor::getDeskPortRef() const
{
    const auto choice = vlm::concert::currentChoice();
    return { choice.port, choice.port.isEmpty() ? 0 : choice.portId };
}

//==============================================================================
bool VlmProcessor::catchUpWithConcert()
{
    if (vlm::concert::deskRevision.load() == followedRevision.load())
        return false;
    followConcertDesk();
    return true;
}

void VlmProcessor::followConcertDesk()
{
    const std::lock_guard<std::recursive_mutex> lock (stateLock);

    // The revision first: a change that lands while this copy follows is seen on the next check.
    followedRevision.store (vlm::concert::deskRevision.load());
    const auto choice = vlm::concert::currentChoice();

    const int index = vlm::desks::deskIndexOf (choice.desk.toStdString());
    const int channel =
        index >= 0 ? clampedChannel (choice.channel, index) : juce::jlimit (1, 16, (int) choice.channel);

    if (index >= 0 && index == getDeskIndex() && channel != getDeskChannel())
        moveDeskTargets (channel);

    deskIndex.store (index);
    deskChannel.store (channel);
    recheckDeskSlots();
}

void VlmProcessor::moveDeskTargets (int newChannel)
{
    // Picks are read with the old channel still in place, then written for the new one. A fan
    // entry that is no control of the console is not among the picks and so leaves the fan.
    const auto& desk = vlm::desks::kDesks[(size_t) getDeskIndex()];
    std::vector<vlm::desks::Target> targets;

    for (int slot = 0; slot < getSlotCount(); ++slot)
    {
        const auto picks = getDeskPicks (slot);
        if (picks.empty())
            continue;

        targets.clear();
        for (const auto& pick : picks)
            targets.push_back (vlm::desks::targetOf (desk, newChannel, pick));
        writeTargets (slot, targets, false);
    }
}

uint64_t VlmProcessor::hashSlotTargets() const
{
    const auto count = getSlotCount();
    auto h = kFnvOffsetBasis ^ (uint64_t) (int64_t) count;
    for (int slot = 0; slot < count; ++slot)
    {
        for (auto field : { vlm::Field::msg, vlm::Field::cc, vlm::Field::nrpn, vlm::Field::ch })
        {
            const auto v = (uint64_t) rawValue (slot, field);
            h = (h ^ v) * kFnvPrime;
        }
    }
    return h;
}

void VlmProcessor::recheckDeskSlots()
{
    const std::lock_guard<std::recursive_mutex> lock (stateLock);
    slotTargetHash.store (hashSlotTargets());

    bool any = false;
    if (getDeskIndex() >= 0)
        for (int slot = 0; slot < getSlotCount() && ! any; ++slot)
            any = getDeskPick (slot).has_value();

    deskSlots.store (any);
    routeQueue();
}

void VlmProcessor::followConsoleOnTick()
{
    if (! catchUpWithConcert() && hashSlotTargets() != slotTargetHash.load())
        recheckDeskSlots();
}
