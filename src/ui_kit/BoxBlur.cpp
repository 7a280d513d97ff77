/*
 * Blurs in place by running one small filter repeatedly over rows, then columns; the same helper
 * serves both directions because the caller swaps the pixel and line strides.
 */
#include "ui_kit/BoxBlur.h"

namespace fwk::ui
{
namespace
{
/** One three-tap pass along `count` samples spaced `step` bytes apart, in place: `before` keeps
    the sample the previous step overwrote. */
void blurTriplets (uint8_t* d, int count, int step)
{
    // With one sample both neighbours are outside, and the general path would read past it and
    // filter it twice.
    if (count == 1)
    {
        d[0] = static_cast<uint8_t> ((d[0] + 1) / 3);
        return;
    }
    unsigned before = d[0];
    d[0] = static_cast<uint8_t> ((d[0] + d[step] + 1u) / 3u);
    // The left neighbour is already overwritten, so its old value comes from `before`: 0, 255, 0
    // becomes 85, 85, 85.
    for (int i = 1; i < count - 1; ++i)
    {
        uint8_t* at = d + i * step;
        const unsigned own = at[0];
        at[0] = static_cast<uint8_t> ((before + own + at[step] + 1u) / 3u);
        before = own;
    }
    uint8_t* last = d + (count - 1) * step;
    last[0] = static_cast<uint8_t> ((before + last[0] + 1u) / 3u);
}
} // namespace

void boxBlurSingleChannel (uint8_t* pixels, int width, int height, int lineStride, int pixelStride, int radius)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || radius < 1)
        return;
    const int passes = 2 * radius;
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < passes; ++i)
            blurTriplets (pixels + y * lineStride, width, pixelStride);
    for (int x = 0; x < width; ++x)
        for (int i = 0; i < passes; ++i)
            blurTriplets (pixels + x * pixelStride, height, lineStride);
}

} // namespace fwk::ui
