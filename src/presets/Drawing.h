#pragma once

#include "processor/DrawnClip.h"

#include <juce_data_structures/juce_data_structures.h>

namespace vlm::presets
{

/** Appends one "point" child per point in use (at most 256), each with "x", "value", "shape"
    and "bend", then "from" and "to" only when the point's window is narrower than 0..1. Float
    fields are widened to double. Used for slot drawings and tempo curves in saved states and in
    preset content. Message thread; allocates. */
void writeDrawing (juce::ValueTree& tree, const DrawnClip& clip);

/** The "point" children of a tree in order, at most 256, as a clip; other children are
    ignored. Each property is read with its default ("shape" 0 held to 0..7, "to" 1, the rest
    0); nothing is sorted or repaired further (callers repair with vlm::sanitize). Cannot fail. */
DrawnClip readDrawing (const juce::ValueTree& tree);

} // namespace vlm::presets
