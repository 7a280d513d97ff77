#include "ui_kit/BoxBlur.h"
#include "ThreeTapKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using vlm::test::kernelImage;

namespace
{
std::vector<uint8_t> blurred (std::vector<uint8_t> pixels, int width, int height, int radius)
{
    fwk::ui::boxBlurSingleChannel (pixels.data(), width, height, width, 1, radius);
    return pixels;
}

} // namespace

TEST (BoxBlur, FollowsTheFrameworksThreeTapKernel)
{
    const struct
    {
        int width, height, radius;
    } cases[] = { { 9, 9, 1 }, { 23, 17, 2 }, { 61, 58, 8 }, { 40, 3, 5 }, { 2, 7, 3 }, { 1, 1, 1 } };
    for (const auto& c : cases)
    {
        // A disc with a hole and one lone dot: edges of both signs, and an impulse.
        std::vector<uint8_t> image (static_cast<size_t> (c.width * c.height), 0);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const float dx = static_cast<float> (x) - static_cast<float> (c.width) / 2.0f;
                const float dy = static_cast<float> (y) - static_cast<float> (c.height) / 2.0f;
                const float d = std::hypot (dx, dy);
                if (d < static_cast<float> (std::min (c.width, c.height)) / 3.0f && d > 1.5f)
                    image[static_cast<size_t> (y * c.width + x)] = 255;
            }
        image[0] = 200;
        EXPECT_EQ (blurred (image, c.width, c.height, c.radius), kernelImage (image, c.width, c.height, c.radius))
            << c.width << "x" << c.height << " radius " << c.radius;
    }
}

TEST (BoxBlur, AnEdgeFadesOverAboutTheRadius)
{
    // A step from 0 to 255 across a long row of a tall image; the middle row is untouched by the
    // column passes. 16 passes of the three-tap filter have a deviation of sqrt (32 / 3) = 3.27 px,
    // so the ramp from 10 % to 90 % is 2.563 * 3.27 = 8.4 px wide (one box of side 17 gave 13.6).
    constexpr int width = 80, height = 60, radius = 8;
    std::vector<uint8_t> step (static_cast<size_t> (width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            step[static_cast<size_t> (y * width + x)] = 255;
    const auto out = blurred (step, width, height, radius);
    const auto crossing = [&] (float level)
    {
        const uint8_t* row = out.data() + (height / 2) * width;
        for (int x = 1; x < width; ++x)
            if (row[x] >= level)
                return static_cast<float> (x - 1) + (level - row[x - 1]) / static_cast<float> (row[x] - row[x - 1]);
        return -1.0f;
    };
    const float ramp = crossing (0.9f * 255.0f) - crossing (0.1f * 255.0f);
    EXPECT_NEAR (ramp, 8.4f, 0.6f);
    EXPECT_EQ (out[static_cast<size_t> ((height / 2) * width + width - 20)], 255);
    EXPECT_EQ (out[static_cast<size_t> ((height / 2) * width + 20)], 0);
}

TEST (BoxBlur, StridesAndNoOpRadii)
{
    // Two channels interleaved, one row: only the first channel is blurred, as the kernel blurs a
    // one-row line of five samples (its neighbours above and below count as 0).
    std::vector<uint8_t> pairs (5 * 2, 0);
    pairs[2 * 2] = 90;
    pairs[2 * 2 + 1] = 77;
    fwk::ui::boxBlurSingleChannel (pairs.data(), 5, 1, 10, 2, 1);
    const auto expected = kernelImage ({ 0, 0, 90, 0, 0 }, 5, 1, 1);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ (pairs[static_cast<size_t> (x * 2)], expected[static_cast<size_t> (x)]) << x;
    EXPECT_EQ (pairs[2 * 2 + 1], 77);
    EXPECT_EQ (pairs[2 * 2], 3); // 90 -> 30 -> 30 along the row, then 30 -> 10 -> 3 down its column

    std::vector<uint8_t> once { 1, 2, 3, 4 };
    EXPECT_EQ (blurred (once, 2, 2, 0), once);
    EXPECT_EQ (blurred (once, 2, 2, -3), once);
    fwk::ui::boxBlurSingleChannel (nullptr, 4, 4, 4, 1, 2);
    fwk::ui::boxBlurSingleChannel (once.data(), 0, 2, 2, 1, 2);
    EXPECT_EQ (once, (std::vector<uint8_t> { 1, 2, 3, 4 }));
}
