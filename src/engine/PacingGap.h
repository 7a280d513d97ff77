#pragma once

#include <cstdint>

namespace vlm
{

/** Samples of a pacing gap of `milliseconds` at `rate`, rounded half up (10 ms at 22,050 Hz is
    221 samples); 0 for a gap that is not positive. Pure; any thread.
*/
inline int64_t gapSamples (double milliseconds, double rate) noexcept
{
    return milliseconds > 0.0 ? static_cast<int64_t> (milliseconds * rate / 1000.0 + 0.5) : 0;
}

} // namespace vlm
