/*
 * Works out zooms for a window of 1100 by 604 at zoom 1. A display's width and height, less a
 * margin, are divided by that base size, and the smaller ratio decides, so that both sides fit.
 */
#include "editor/EditorZoom.h"

#include <algorithm>
#include <cmath>

namespace vlm::editor_zoom
{

float clamp (float zoom) noexcept
{
    // Not-a-number compares false with 0 and so becomes the lowest zoom, as minus infinity does.
    if (! std::isfinite (zoom))
        return zoom > 0.0f ? kHighest : kLowest;
    return std::clamp (zoom, kLowest, kHighest);
}

int scaled (int size, float zoom) noexcept
{
    // nearbyint rounds halves to even in the default rounding mode.
    return (int) std::nearbyint ((double) size * (double) zoom);
}

float opening (float saved, const std::vector<platform::DisplayArea>& all,
               const std::optional<platform::DisplayArea>& primary)
{
    if (saved > 0.0f)
    {
        if (all.empty())
            return clamp (saved);
        auto best = kLowest;
        for (const auto& display : all)
        {
            const auto across = (float) (display.user.getWidth() - 32) / (float) kBaseWidth;
            const auto down = (float) (display.user.getHeight() - 76) / (float) kBaseHeight;
            // With 1.5 saved, a 1440 by 900 display allows min (1.5, 1.28, 1.36) = 1.28. A second
            // one of 1920 by 1080 allows the full 1.5, which wins.
            best = std::max (best, clamp (std::min ({ saved, across, down })));
        }
        return best;
    }
    if (! primary)
        return 1.2f;
    const auto across = (float) (primary->user.getWidth() - 32) / (float) kBaseWidth;
    const auto down = (float) (primary->user.getHeight() - 150) / (float) kBaseHeight;
    return clamp (std::min ({ across, 1.2f, down }));
}

float fit (const std::optional<platform::DisplayArea>& underMouse, const std::optional<platform::DisplayArea>& primary)
{
    const auto& display = underMouse ? underMouse : primary;
    if (! display)
        return kHighest;
    const auto down = (float) (display->user.getHeight() - 150) / (float) kBaseHeight;
    const auto across = (float) (display->user.getWidth() - 32) / (float) kBaseWidth;
    return std::max (kLowest, std::min ({ down, across, kHighest }));
}

} // namespace vlm::editor_zoom
