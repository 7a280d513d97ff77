#pragma once

#include "model/DrawnClip.h"

#include <cstdint>

namespace vlm::presets
{

/** One saved automation: a slot's curve with its time settings. */
struct Automation
{
    std::uint8_t mode = 0;      ///< time mode: 0 seconds, 1 beats, 2 bars
    float duration = 0.0f;      ///< the length in the unit of the mode
    std::int32_t signature = 0; ///< index into vlm::kSignatures, 0 to 692
    DrawnClip clip;
};

} // namespace vlm::presets
