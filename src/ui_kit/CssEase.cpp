/*
 * Treats the curve as two functions of a parameter t: Newton steps find the t whose horizontal
 * value is x, and the vertical value at that t is the result.
 */
#include "ui_kit/CssEase.h"

#include <algorithm>
#include <cmath>

namespace fwk::ui
{

float cssEase (float x)
{
    // Bezier with P0 (0, 0), P1 (0.25, 0.1), P2 (0.25, 1), P3 (1, 1).
    const auto bezier = [] (float t, float p1, float p2)
    {
        // The end points 0 and 1 are built into the formula, so only the inner control values are
        // passed.
        const float s = 1.0f - t;
        return 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t;
    };
    const auto slope = [] (float t, float p1, float p2)
    {
        const float s = 1.0f - t;
        return 3.0f * s * s * p1 + 6.0f * s * t * (p2 - p1) + 3.0f * t * t * (1.0f - p2);
    };
    float t = x;
    for (int i = 0; i < 8; ++i)
    {
        const float error = bezier (t, 0.25f, 0.25f) - x;
        if (std::abs (error) < 0.0001f)
            break;
        const float d = slope (t, 0.25f, 0.25f);
        // Stops before dividing by a nearly flat slope, which would throw t far off.
        if (std::abs (d) < 0.000001f)
            break;
        t = std::clamp (t - error / d, 0.0f, 1.0f);
    }
    return bezier (t, 0.1f, 1.0f);
}

} // namespace fwk::ui
