/*
 * Saves a clip's points as child trees and reads them back. Both directions take their property
 * names from the one pointKeys object, so a renamed key changes writing and reading together.
 */
#include "presets/Drawing.h"

#include "presets/VarNumbers.h"

namespace vlm::presets
{
namespace
{

float numberOf (const juce::ValueTree& tree, const juce::Identifier& key, double fallback)
{
    // Read in place, without a copy of the value: a full state reads tens of thousands.
    const auto* value = tree.getPropertyPointer (key);
    return (float) (value != nullptr ? (double) *value : fallback);
}
} // namespace

const PointKeys& pointKeys()
{
    // Built on the first call and then shared, so the identifiers are not made again for each
    // point.
    static const PointKeys keys;
    return keys;
}

void writeDrawing (juce::ValueTree& tree, const DrawnClip& clip)
{
    for (size_t i = 0; i < clip.size(); ++i)
    {
        juce::ValueTree point (pointKeys().point);
        forEachPointProperty (clip.points[i], [&] (const juce::Identifier& key, auto value)
                              { point.setProperty (key, value, nullptr); });
        tree.appendChild (point, nullptr);
    }
}

DrawnClip readDrawing (const juce::ValueTree& tree)
{
    const auto& keys = pointKeys();
    DrawnClip clip;
    for (const auto& child : tree)
    {
        // Counts the points taken so far, so children of other types use up none of the limit.
        if (clip.size() >= DrawnClip::kMaxPoints)
            break;
        if (! child.hasType (keys.point))
            continue;

        DrawnPoint p;
        p.shape = (std::uint8_t) juce::jlimit (0, 7, intOf (child, keys.shape, 0));
        p.x = numberOf (child, keys.x, 0.0);
        p.value = numberOf (child, keys.value, 0.0);
        p.bend = numberOf (child, keys.bend, 0.0);
        p.from = numberOf (child, keys.from, 0.0);
        // Writing leaves out a full window, so a missing "to" has to read as 1 for a plain point
        // to come back unchanged.
        p.to = numberOf (child, keys.to, 1.0);
        clip.add (p);
    }
    return clip;
}

} // namespace vlm::presets
