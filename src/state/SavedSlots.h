#pragma once

#include "model/DrawnClip.h"
#include "model/SlotTypes.h"
#include "state/TreeWriter.h"

#include <juce_data_structures/juce_data_structures.h>

// The slot list of a saved state: one "slot" child per slot in use, built as a tree (presets) or
// written straight into the saved bytes (the host's save), the same either way.

namespace vlm::state
{

/** One slot as the slot list holds it. The clips point into the slot data and are valid while
    the slot mutex is held. */
struct SavedSlot
{
    int index = 0;
    juce::String name;
    bool hasFan = false;
    juce::String fan;
    bool hasNotes = false;
    juce::String notes;
    const DrawnClip* drawing = nullptr;
    /** The tempo curve, when it moves the tempo; else nullptr and no "tempo" child. */
    const DrawnClip* tempo = nullptr;
    TempoRange tempoRange;
};

/** Appends the slot's "slot" tree to the slot list: "index", "name", then "fan" and "notes"
    when present; the drawing's points, then a "tempo" child with "low", "high" and its points.
    Message thread; allocates. */
void appendSlot (juce::ValueTree& slotList, const SavedSlot& slot);

/** Writes the binary form of the tree appendSlot appends. Any thread that may allocate. */
void writeSlot (fwk::params::TreeWriter<fwk::params::ByteSink>& writer, const SavedSlot& slot);

/** The slot list's type and its property with the number of slots. */
const juce::Identifier& slotListType();
const juce::Identifier& slotCountKey();

} // namespace vlm::state
