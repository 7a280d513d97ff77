#pragma once

#include "model/SlotTypes.h"

#include <juce_core/juce_core.h>

namespace vlm
{

/** The text that names a slot with a fan when its targets are no console controls: "CC 7 to 10",
    "CC 3, 7 and 20", "5 CCs from CC 1", "NRPN 1/5 and 2 more", "Pitch Bend and 1 more".
    `kind` is the slot's message kind (31 for a program change, a 14-bit CC numbered 32 or more
    already read as a plain CC); `number` and `second` are its CC Number and NRPN Number. Pure. */
juce::String fanLabelOf (int kind, int number, int second, const Fan& fan);

} // namespace vlm
