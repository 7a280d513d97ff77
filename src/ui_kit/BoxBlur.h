#pragma once

#include <cstdint>

namespace fwk::ui
{

/** Blurs a single-channel image in place the way the framework's single-channel box blur does:
    2 * radius passes of a three-tap filter along every row, then as many along every column. A pass
    sets each sample to (left + itself + right + 1) / 3 in integers, a neighbour outside the image
    counting as 0. The repeated small filter fades an edge over about radius pixels (a near-Gaussian
    of deviation sqrt (4 * radius / 3)), where one box of side 2 * radius + 1 would fade it over twice
    that. Radius below 1, or an empty image, leaves it unchanged. Allocates nothing. */
void boxBlurSingleChannel (uint8_t* pixels, int width, int height, int lineStride, int pixelStride, int radius);

} // namespace fwk::ui
