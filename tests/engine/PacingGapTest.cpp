// The pacing gap in samples, at rates that do not give whole samples.

#include "engine/PacingGap.h"

#include <gtest/gtest.h>

namespace
{
struct GapCase
{
    double milliseconds;
    double rate;
    int64_t samples;
};

class PacingGap : public ::testing::TestWithParam<GapCase>
{
};

TEST_P (PacingGap, RoundsHalfUp)
{
    EXPECT_EQ (vlm::gapSamples (GetParam().milliseconds, GetParam().rate), GetParam().samples);
}

// The 22050 Hz case is an exact tie: 10 ms make 220.5 samples, which has to become 221, while
// 132.3 goes down to 132. Rounding down would fail the first two cases, rounding up the 3 ms one.
// Zero and negative times both expect 0.
INSTANTIATE_TEST_SUITE_P (Rates, PacingGap,
                          ::testing::Values (GapCase { 10.0, 22050.0, 221 },  // 220.5
                                             GapCase { 10.0, 47999.99, 480 }, // 479.9999
                                             GapCase { 10.0, 44100.0, 441 }, GapCase { 10.0, 48000.0, 480 },
                                             GapCase { 3.0, 44100.0, 132 }, // 132.3
                                             GapCase { 0.0, 48000.0, 0 }, GapCase { -5.0, 48000.0, 0 }));
} // namespace
