#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace vlm::ui
{

/** One unique name per copy, in the same order, from the copies' display names: an empty name
    becomes "Copy " and the copy's position from 1; a name met again gets " 2", " 3" and so on,
    skipping any candidate that is another copy's own name or was already given. So two copies
    named Keys become Keys and Keys 2, and A, A and A 2 become A, A 3 and A 2. Pure. */
std::vector<juce::String> uniqueCopyNames (const std::vector<juce::String>& displayNames);

} // namespace vlm::ui
