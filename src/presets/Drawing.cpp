#include "presets/Drawing.h"

#include "presets/VarNumbers.h"

namespace vlm::presets
{
namespace
{
const juce::Identifier kPoint ("point");
const juce::Identifier kX ("x");
const juce::Identifier kValue ("value");
const juce::Identifier kShape ("shape");
const juce::Identifier kBend ("bend");
const juce::Identifier kFrom ("from");
const juce::Identifier kTo ("to");

float numberOf (const juce::ValueTree& tree, const juce::Identifier& key, double fallback)
{
    return (float) (double) tree.getProperty (key, fallback);
}
} // namespace

void writeDrawing (juce::ValueTree& tree, const DrawnClip& clip)
{
    for (size_t i = 0; i < clip.size(); ++i)
    {
        const auto& p = clip.points[i];
        juce::ValueTree point (kPoint);
        point.setProperty (kX, (double) p.x, nullptr);
        point.setProperty (kValue, (double) p.value, nullptr);
        point.setProperty (kShape, (int) p.shape, nullptr);
        point.setProperty (kBend, (double) p.bend, nullptr);

        // A full window is the common case and is left out, so that plain drawings stay small.
        if (p.from > 0.0f || p.to < 1.0f)
        {
            point.setProperty (kFrom, (double) p.from, nullptr);
            point.setProperty (kTo, (double) p.to, nullptr);
        }
        tree.appendChild (point, nullptr);
    }
}

DrawnClip readDrawing (const juce::ValueTree& tree)
{
    DrawnClip clip;
    for (const auto& child : tree)
    {
        if (clip.size() >= DrawnClip::kMaxPoints)
            break;
        if (! child.hasType (kPoint))
            continue;

        DrawnPoint p;
        p.shape = (std::uint8_t) juce::jlimit (0, 7, intOf (child, kShape, 0));
        p.x = numberOf (child, kX, 0.0);
        p.value = numberOf (child, kValue, 0.0);
        p.bend = numberOf (child, kBend, 0.0);
        p.from = numberOf (child, kFrom, 0.0);
        p.to = numberOf (child, kTo, 1.0);
        clip.add (p);
    }
    return clip;
}

} // namespace vlm::presets
