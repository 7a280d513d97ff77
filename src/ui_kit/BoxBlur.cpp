#include "ui_kit/BoxBlur.h"

#include <cstddef>
#include <vector>

namespace fwk::ui
{
namespace
{
/** One pass along `count` samples spaced `step` bytes apart. */
void blurLine (uint8_t* first, int count, int step, int radius, std::vector<uint8_t>& scratch)
{
    scratch.assign (static_cast<std::size_t> (count), 0);
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t> (i)] = first[i * step];

    const int side = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i)
        sum += scratch[static_cast<std::size_t> (i)];
    for (int i = 0; i < count; ++i)
    {
        first[i * step] = static_cast<uint8_t> ((sum + side / 2) / side);
        const int entering = i + radius + 1, leaving = i - radius;
        if (entering < count)
            sum += scratch[static_cast<std::size_t> (entering)];
        if (leaving >= 0)
            sum -= scratch[static_cast<std::size_t> (leaving)];
    }
}
} // namespace

void boxBlurSingleChannel (uint8_t* pixels, int width, int height, int lineStride, int pixelStride, int radius)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || radius < 1)
        return;
    std::vector<uint8_t> scratch;
    for (int y = 0; y < height; ++y)
        blurLine (pixels + y * lineStride, width, pixelStride, radius, scratch);
    for (int x = 0; x < width; ++x)
        blurLine (pixels + x * pixelStride, height, lineStride, radius, scratch);
}

} // namespace fwk::ui
