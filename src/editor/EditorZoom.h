#pragma once

#include "platform/Displays.h"

#include <vector>

/** The zoom rules of the editor window: pure functions of a set of displays. */
namespace vlm::editor_zoom
{

inline constexpr int kBaseWidth = 1100;
inline constexpr int kBaseHeight = 604;
inline constexpr float kLowest = 0.75f;
inline constexpr float kHighest = 2.0f;

float clamp (float zoom) noexcept;

/** A zoom times a whole size, rounded to the nearest pixel with halves to even. */
int scaled (int size, float zoom) noexcept;

/** The zoom a window opens at. With a saved zoom (above 0): the largest zoom, up to the saved
    one, at which some display holds the window with 32 px to spare across and 76 px down. With
    none: the primary display's room with 150 px down, at most 1.2. */
float opening (float saved, const std::vector<platform::DisplayArea>& all,
               const std::optional<platform::DisplayArea>& primary);

/** The zoom that fits the display under the mouse (else the primary one), at most 2.0. */
float fit (const std::optional<platform::DisplayArea>& underMouse, const std::optional<platform::DisplayArea>& primary);

} // namespace vlm::editor_zoom
