#pragma once

#include "model/DrawnClip.h"
#include "model/Fields.h"
#include "model/SlotTypes.h"

#include <juce_core/juce_core.h>

#include <array>

namespace vlm
{

/** One whole slot as values: its 16 parameter values, name, mark, drawing, tempo curve with its
    range, fan and trigger-note set. It carries no identity; a slot's token travels beside it
    where that matters. The slot clipboard, duplicate, insert and the undo records use it to move
    slots about. A plain value; any thread.
*/
struct SlotCopy
{
    std::array<float, kNumFields> values {}; ///< normalised 0..1, in vlm::Field order
    juce::String name;
    juce::String mark;
    DrawnClip drawing;
    DrawnClip tempo;
    TempoRange tempoRange {};
    Fan fan;
    NoteSet notes;

    bool operator== (const SlotCopy&) const = default;
};

} // namespace vlm
