#include "ui_kit/BoxBlur.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
std::vector<uint8_t> blurred (std::vector<uint8_t> pixels, int width, int height, int radius)
{
    fwk::ui::boxBlurSingleChannel (pixels.data(), width, height, width, 1, radius);
    return pixels;
}
} // namespace

TEST (BoxBlur, SpreadsOnePixelOverABoxOfSideTwoRadiusPlusOne)
{
    std::vector<uint8_t> dot (9 * 9, 0);
    dot[4 * 9 + 4] = 225;
    const auto out = blurred (dot, 9, 9, 1);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
        {
            const bool inside = std::abs (x - 4) <= 1 && std::abs (y - 4) <= 1;
            EXPECT_EQ (out[static_cast<size_t> (y * 9 + x)], inside ? 25 : 0) << x << "," << y; // 225 / 3 / 3
        }
}

TEST (BoxBlur, KeepsAnEvenFieldAwayFromTheEdgesAndDarkensTheEdges)
{
    const std::vector<uint8_t> field (12 * 10, 200);
    const auto out = blurred (field, 12, 10, 2);
    EXPECT_EQ (out[5 * 12 + 6], 200);
    EXPECT_EQ (out[5 * 12 + 0], 120); // 3 of 5 samples inside along the row
    EXPECT_EQ (out[0], 72);           // 3 of 5 along both
}

TEST (BoxBlur, StridesAndNoOpRadii)
{
    // Two channels interleaved, one row: only the first channel is blurred; the column pass of a
    // one-row image divides by three again (its neighbours above and below count as 0).
    std::vector<uint8_t> pairs (5 * 2, 0);
    pairs[2 * 2] = 90;
    pairs[2 * 2 + 1] = 77;
    fwk::ui::boxBlurSingleChannel (pairs.data(), 5, 1, 10, 2, 1);
    EXPECT_EQ (pairs[0], 0);
    EXPECT_EQ (pairs[1 * 2], 10);
    EXPECT_EQ (pairs[2 * 2], 10);
    EXPECT_EQ (pairs[3 * 2], 10);
    EXPECT_EQ (pairs[4 * 2], 0);
    EXPECT_EQ (pairs[2 * 2 + 1], 77);

    std::vector<uint8_t> once { 1, 2, 3, 4 };
    EXPECT_EQ (blurred (once, 2, 2, 0), once);
    EXPECT_EQ (blurred (once, 2, 2, -3), once);
    fwk::ui::boxBlurSingleChannel (nullptr, 4, 4, 4, 1, 2);
    fwk::ui::boxBlurSingleChannel (once.data(), 0, 2, 2, 1, 2);
    EXPECT_EQ (once, (std::vector<uint8_t> { 1, 2, 3, 4 }));
}
