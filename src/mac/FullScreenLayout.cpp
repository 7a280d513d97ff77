/*
 * Gives the view extra room in its own units where the zoom limit or the screen's shape leaves
 * some.
 */
#include "mac/FullScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace vlm::ui
{

FullScreenLayout fullScreenLayout (int screenWidth, int screenHeight, int viewWidth, int viewHeight, float maxZoom)
{
    const auto sw = (float) screenWidth, sh = (float) screenHeight;
    const auto z0 = std::min ({ sw / (float) viewWidth, sh / (float) viewHeight, maxZoom });
    FullScreenLayout layout;
    layout.width = std::max (viewWidth, (int) std::floor (sw / z0));
    layout.height = std::max (viewHeight, (int) std::floor (sh / z0));
    // Rounding down could leave a gap, so the larger ratio wins: 1000 / 1.5 floors to 666, needing
    // 1.5015.
    layout.zoom = std::max (sw / (float) layout.width, sh / (float) layout.height);
    return layout;
}

} // namespace vlm::ui
