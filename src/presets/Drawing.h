#pragma once

#include "model/DrawnClip.h"

#include <juce_data_structures/juce_data_structures.h>

namespace vlm::presets
{

/** The names a drawing's points are saved with. */
struct PointKeys
{
    juce::Identifier point { "point" }, x { "x" }, value { "value" }, shape { "shape" }, bend { "bend" },
        from { "from" }, to { "to" };
};
const PointKeys& pointKeys();

/** Calls put (name, value) for each property a point is saved with, in the saved order; each
    value is an int or a double. Shared by the tree of a drawing and the save's direct writing
    of it, which must give the same bytes. */
template <typename Put> void forEachPointProperty (const DrawnPoint& p, Put&& put)
{
    const auto& keys = pointKeys();
    put (keys.x, (double) p.x);
    put (keys.value, (double) p.value);
    put (keys.shape, (int) p.shape);
    put (keys.bend, (double) p.bend);

    // A full window is the common case and is left out, so that plain drawings stay small.
    if (p.from > 0.0f || p.to < 1.0f)
    {
        put (keys.from, (double) p.from);
        put (keys.to, (double) p.to);
    }
}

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
