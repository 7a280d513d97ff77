#pragma once

#include "curve_editor/NoteText.h"

class VlmProcessor;

namespace vlm::ui
{

/** The slot's length as the lane's toolbar reads it out: "2 bars of 4/4 at 120 BPM  ·  4.000 s",
    or, with a beat unit other than the quarter, the text before the unit's note and " = " with
    the tempo after it. A slot timed in seconds reads as its seconds alone. Message thread (it
    reads the slot's tempo curve under the slot mutex). */
NoteText lengthReadout (const VlmProcessor& processor, int slot);

} // namespace vlm::ui
