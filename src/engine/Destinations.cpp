/*
 * Lists the system's MIDI destinations and matches stored references against them. The label,
 * order and pick functions work only on the refs they are given, so an index from them also fits
 * the endpoints of the same listing. Separately, the key functions turn a name or a unique id into
 * a 64-bit hash.
 */
#include "engine/Destinations.h"

#include <algorithm>

namespace vlm
{

ListedDestinations listDestinations (platform::MidiServices& midi)
{
    ListedDestinations listed;
    const int n = midi.numDestinations();

    for (int i = 0; i < n; ++i)
    {
        const auto d = midi.destination (i);
        if (d == 0)
            continue;

        juce::String name;
        // Entries are skipped before anything is pushed, which keeps the three lists the same
        // length.
        if (midi.displayName (d, name) != 0 || name.isEmpty())
            continue;

        int32_t id = 0;
        if (midi.uniqueId (d, id) != 0)
            id = 0;

        juce::String owner;
        const bool iac = midi.driverOwner (d, owner) == 0 && owner == platform::kIacDriverOwner;

        listed.refs.push_back ({ name, id });
        listed.endpoints.push_back (d);
        listed.iac.push_back (iac);
    }
    return listed;
}

bool idIsLive (platform::MidiServices& midi, int32_t uniqueId)
{
    if (uniqueId == 0)
        return false;

    platform::MidiObject object = 0;
    bool isDestination = false;
    return midi.findByUniqueId (uniqueId, object, isDestination) == 0 && object != 0 && isDestination;
}

std::vector<juce::String> labelsFor (const std::vector<PortRef>& refs)
{
    std::vector<juce::String> labels;
    labels.reserve (refs.size());

    for (size_t n = 0; n < refs.size(); ++n)
    {
        const auto& s = refs[n].name;
        int same = 0, rank = 1;

        for (size_t j = 0; j < refs.size(); ++j)
        {
            if (refs[j].name != s)
                continue;
            ++same;
            // The rank is one more than the namesakes that sort earlier: two entries "Desk" with
            // ids 30 and 10 become "Desk (2)" and "Desk (1)".
            if (refs[j].uniqueId < refs[n].uniqueId || (refs[j].uniqueId == refs[n].uniqueId && j < n))
                ++rank;
        }
        labels.push_back (same < 2 ? s : s + " (" + juce::String (rank) + ")");
    }
    return labels;
}

std::vector<int> menuOrderOf (const std::vector<PortRef>& refs)
{
    std::vector<int> order;
    order.reserve (refs.size());

    for (size_t n = 0; n < refs.size(); ++n)
    {
        bool seen = false;
        for (size_t j = 0; j < n && ! seen; ++j)
            seen = refs[j].name == refs[n].name;
        if (seen)
            continue;

        const auto first = order.size();
        for (size_t j = n; j < refs.size(); ++j)
            if (refs[j].name == refs[n].name)
                order.push_back ((int) j);

        // Only the group just appended is sorted. Names A, B, A with ids 5, 1, 2 give the order 2,
        // 0, 1. Stability keeps equal ids in list order, so the menu agrees with the ranks in
        // labelsFor.
        std::stable_sort (order.begin() + (std::ptrdiff_t) first, order.end(),
                          [&refs] (int a, int b) { return refs[(size_t) a].uniqueId < refs[(size_t) b].uniqueId; });
    }
    return order;
}

int pickDestination (const std::vector<PortRef>& refs, const PortRef& ref, bool live)
{
    if (ref.name.isEmpty())
        return -1;

    if (ref.uniqueId != 0)
    {
        for (size_t i = 0; i < refs.size(); ++i)
            if (refs[i].uniqueId == ref.uniqueId)
                return (int) i;

        // The id still belongs to a destination absent from the list, so a name match here would
        // pick a different one.
        if (live || refs.empty())
            return -1;
    }
    else if (refs.empty())
    {
        return -1;
    }

    int found = -1;
    for (size_t i = 0; i < refs.size(); ++i)
    {
        if (refs[i].name == ref.name)
        {
            // A second entry with the name makes the match ambiguous, so none is chosen.
            if (found >= 0)
                return -1;
            found = (int) i;
        }
    }
    return found;
}

uint64_t fnv1a64 (const juce::String& text) noexcept
{
    auto h = 0xCBF29CE484222325ull;
    // The cast stops bytes above 127 from being sign-extended into the upper bits of the hash.
    for (auto p = text.toRawUTF8(); *p != 0; ++p)
        h = (h ^ (uint8_t) *p) * 0x100000001B3ull;
    return h;
}

uint64_t nameKeyOf (const PortRef& ref) noexcept
{
    // The prefix keeps a destination named "5" from hashing the same text as the id 5.
    return ref.name.isEmpty() ? 0 : fnv1a64 ("name:" + ref.name);
}

uint64_t idKeyOf (int32_t uniqueId) noexcept
{
    return fnv1a64 ("id:" + juce::String (uniqueId));
}

} // namespace vlm
