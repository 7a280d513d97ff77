#pragma once

#include "model/DrawnClip.h"

namespace vlm::test
{

/** A drawing of the full 256 points over every shape, with bends and windows; `seed` varies it. */
inline DrawnClip fullDrawing (int seed)
{
    DrawnClip clip;

    for (int i = 0; i < 256; ++i)
        clip.add ({ (float) i / 255.0f, (float) ((i * 37 + seed * 11) % 128), (uint8_t) ((i + seed) % 8),
                    (float) ((i % 5) - 2) * 0.3f, i % 3 == 1 ? 0.2f : 0.0f, i % 3 == 1 ? 0.8f : 1.0f });

    return clip;
}

/** A tempo curve of the full 64 points, shares 0.5 to 3.5 over four shapes; `seed` varies it.
    Its time map takes well over 64 knots. */
inline DrawnClip longTempoCurve (int seed)
{
    DrawnClip curve;

    for (int i = 0; i < 64; ++i)
        curve.add ({ (float) i / 63.0f, i == 0 ? 1.0f : 0.5f + (float) ((i * 7 + seed) % 16) * 0.2f, (uint8_t) (i % 4),
                     0.0f, 0.0f, 1.0f });

    return curve;
}

} // namespace vlm::test
