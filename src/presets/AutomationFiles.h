#pragma once

#include "presets/Automation.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

// The content of an automation file: a "vlmAutomation" element with the time settings and the
// curve's point list. Pure; message thread (they allocate).

namespace vlm::presets
{

inline constexpr const char* kAutomationType = "vlmAutomation";

/** The "vlmAutomation" content tree: mode, duration, numerator and denominator (the signature
    index held to the table) and the points. The version is left to the wrapper writer. */
juce::ValueTree automationTree (const Automation& automation);

/** The automation a wrapper holds, its values clamped into range and its signature matched or
    snapped to the table; nothing when the wrapper holds no automation this version reads or when
    the curve has fewer than 2 points. */
std::optional<Automation> automationOf (const juce::ValueTree& wrapper);

} // namespace vlm::presets
