#pragma once

namespace vlm::ui
{

/** The size at which the full-screen view is laid out and the zoom by which it is scaled. */
struct FullScreenLayout
{
    int width = 0, height = 0;
    float zoom = 1.0f;
    bool operator== (const FullScreenLayout&) const = default;
};

/** Lays a view of nominal size out over a screen: scaled by about the user's zoom (or the largest
    zoom that fits, whichever is smaller), never below its nominal size, using any extra room for
    its own layout, and always covering the screen. Sizes must be positive. */
FullScreenLayout fullScreenLayout (int screenWidth, int screenHeight, int viewWidth, int viewHeight, float maxZoom);

} // namespace vlm::ui
