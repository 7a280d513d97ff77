#pragma once

#include "platform/MidiServices.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace vlm
{

/** A stored MIDI destination: its display name and its unique id (0 when unknown). An empty name
    means no destination: the shared virtual source.
*/
struct PortRef
{
    juce::String name;
    int32_t uniqueId = 0;

    bool operator== (const PortRef& other) const { return name == other.name && uniqueId == other.uniqueId; }
    bool operator!= (const PortRef& other) const { return ! operator== (other); }
};

/** One destination as the menus show it. */
struct Destination
{
    juce::String name;
    int32_t uniqueId = 0;
    juce::String label; ///< the name, or the name and " (k)" when several share it
};

/** The system's destinations that have a display name, in the system's order: three parallel
    lists of one entry per destination.
*/
struct ListedDestinations
{
    std::vector<PortRef> refs;
    std::vector<platform::MidiObject> endpoints;
    std::vector<bool> iac;
};

/** Lists the destinations through `midi`. A name that cannot be read leaves the destination out;
    an id that cannot be read is 0. Any thread.
*/
ListedDestinations listDestinations (platform::MidiServices& midi);

/** Whether a unique id other than 0 names an existing destination, listed or not. Any thread. */
bool idIsLive (platform::MidiServices& midi, int32_t uniqueId);

/** One label per entry: the name, or the name and " (k)" when several entries share it, k
    ranking them by unique id (then by list order). Pure. */
std::vector<juce::String> labelsFor (const std::vector<PortRef>& refs);

/** The entries' indexes in menu order: names in order of first appearance, each group of one name
    sorted by unique id (then index). Pure. */
std::vector<int> menuOrderOf (const std::vector<PortRef>& refs);

/** The index of `ref` in `refs`, or -1: by unique id first (unless that id still names an
    unlisted destination), else the only entry with its name. Pure. */
int pickDestination (const std::vector<PortRef>& refs, const PortRef& ref, bool idIsLive);

/** 64-bit FNV-1a over the UTF-8 bytes of a text. Pure. */
uint64_t fnv1a64 (const juce::String& text) noexcept;

/** The destination key of a stored name: FNV-1a of "name:" and the name; 0 for an empty name. */
uint64_t nameKeyOf (const PortRef& ref) noexcept;

/** The destination key of a resolved destination with a unique id: FNV-1a of "id:" and the id. */
uint64_t idKeyOf (int32_t uniqueId) noexcept;

} // namespace vlm
