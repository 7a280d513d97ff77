#pragma once

#include "presets/PortProps.h"
#include "model/DrawnClip.h"
#include "model/SlotTypes.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

// The pieces of the saved state that are more than one plain property: stored destinations,
// fans, trigger-note sets and tempo curves, each with its writer and its forgiving reader. Pure
// functions of a tree; message thread (they allocate).

namespace vlm::state
{

/** The current schema version of saved states, and the property that carries it. */
inline constexpr int kSchemaVersion = 3;
inline constexpr const char* kSchemaKey = "ostraSchemaVersion";

/** The type of the state tree and of its slot list. */
inline constexpr const char* kStateType = "Velmora";
inline constexpr const char* kSlotsType = "vlmSlots";

/** A property of a parameter's "PARAM" child, written only while the host holds a value between
    two of the parameter's steps (its "value" is the snapped value the copy plays): the host's
    normalised value, so that a restore gives the host back what it read. A reader that does not
    know it plays "value", as the copy did. */
inline constexpr const char* kHostValueKey = "hostValue";

/** A stored destination: its display name (empty: none) and its unique id (0 when unknown). */
struct StoredPort
{
    juce::String name;
    int32_t id = 0;

    bool operator== (const StoredPort&) const = default;
};

/** Sets name, id and id-name (the name again), in that order. */
void writePortProps (juce::ValueTree& tree, const presets::PortProps& props, const StoredPort& port);

/** The name cut to 255 characters; the id only when it is a whole 32-bit number, the name is not
    empty and the id-name equals the name exactly; else 0. */
StoredPort readPortProps (const juce::ValueTree& tree, const presets::PortProps& props);

/** "number:second" per target, joined by spaces, at most 127 targets; empty for no target. */
juce::String fanText (const Fan& fan);
/** A slot tree's "fan": tokens without ":" are skipped; numbers held to 0..127 and 0..16383. */
Fan readFan (const juce::ValueTree& slot);

/** Ascending runs: "60-62 64". */
juce::String notesText (const NoteSet& notes);
/** A slot tree's "notes": whole runs of 1 to 3 digits up to 127 ("a" or "a-b", either order);
    other tokens are ignored; a text over 2,000 characters gives the empty set. */
NoteSet readTriggerNotes (const juce::ValueTree& slot);

/** 2 or more points and, among them, a share that is not exactly 1 (a NaN counts as not 1). */
bool movesTempo (const DrawnClip& curve) noexcept;

/** A slot's tempo curve as read back: repaired, with its range fitted. */
struct TempoRead
{
    DrawnClip curve;
    TempoRange range {};
};

/** A slot tree's "tempo" child: its points repaired for a tempo curve and its "low" and "high"
    fitted to them; a missing child, or a curve that moves no tempo, gives the empty curve and
    the default range. */
TempoRead readTempo (const juce::ValueTree& slot);

} // namespace vlm::state
