#pragma once

#include <cstdint>

namespace fwk::ui
{

/** Blurs a single-channel image in place with a box of side 2 * radius + 1, first along rows and
    then along columns; pixels outside the image count as 0, results are rounded to nearest.
    Radius below 1, or an empty image, leaves it unchanged. Allocates a scratch line. */
void boxBlurSingleChannel (uint8_t* pixels, int width, int height, int lineStride, int pixelStride, int radius);

} // namespace fwk::ui
