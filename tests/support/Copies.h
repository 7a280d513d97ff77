#pragma once

#include "model/DrawnClip.h"
#include "processor/VlmProcessor.h"

#include <initializer_list>
#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace vlm::test
{

/** A copy of the processor made the way the host makes one. */
inline std::unique_ptr<VlmProcessor> makeCopy()
{
    return std::unique_ptr<VlmProcessor> (dynamic_cast<VlmProcessor*> (createPluginFilter()));
}

/** A clip of points at evenly spaced x with the given values. */
inline DrawnClip clipOf (std::initializer_list<float> values)
{
    DrawnClip clip;
    const auto n = values.size();
    size_t i = 0;
    for (auto v : values)
    {
        DrawnPoint p;
        p.x = n > 1 ? (float) i / (float) (n - 1) : 0.0f;
        p.value = v;
        clip.add (p);
        ++i;
    }
    return clip;
}

} // namespace vlm::test
