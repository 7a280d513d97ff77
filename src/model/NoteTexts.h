#pragma once

#include "model/SlotTypes.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** Trigger-note sets as text: a short form for the slot rows and the Trigger field, a long form for
    the quick-entry field, a range form for the picker's range bars, and a forgiving reader for what
    the user types. Note names follow the middle-C setting, read once per call. Pure apart from
    that read; no state, no lock; they allocate, so the audio thread never calls them. */
namespace vlm
{

/** A run of consecutive notes, low to high inclusive (0 to 127, low <= high). */
struct NoteRange
{
    int low = 0;
    int high = 0;

    bool operator== (const NoteRange&) const = default;
};

namespace notes
{

/** The maximal runs of consecutive notes of the set, ascending. */
std::vector<NoteRange> runsOf (const NoteSet& set);

/** "C3" for a one-note range, else low and high joined by an en dash without spaces: "C3–E3". */
juce::String rangeText (const NoteRange& range);

/** The lowest run, then " +" and the count of the notes outside it when there are any:
    "C3–D3 +1". Empty for an empty set. */
juce::String shortText (const NoteSet& set);

/** Every run ascending, a lone note as its name and a longer run as "low to high", joined with
    ", ": "C0 to G4, C5, E5". Empty for an empty set. */
juce::String longText (const NoteSet& set);

/** Reads typed notes: numbers 0 to 127 and names with octaves ("C#3", "Db3", "EB-1"), single or as
    ranges joined by "-" or "TO" in either order, items separated by spaces or commas. Dashes, the
    minus sign, sharp and flat signs are read as their ASCII forms, case does not matter. Anything
    it cannot read whole gives nothing (and so does a text without notes or over 4000 characters):
    the caller keeps what it had. */
std::optional<NoteSet> readNotes (const juce::String& text);

} // namespace notes
} // namespace vlm
