#pragma once

#include "platform/WindowServer.h"

#include <cstdint>
#include <vector>

namespace vlm::ui
{

using platform::ScreenFrame;

/** The questions the full-screen watch asks of the on-screen window list (see WindowServer). Each
    reads the list once from the front and stops at the first window that answers. Without a list
    each gives the answer that keeps full screen as it is. Message thread. */

/** True when a window on the menu-bar or Dock level overlaps the rectangle; true without a list
    (the bars then count as showing, so the panel stays between them). */
bool menuBarOrDockShowing (int x, int y, int width, int height);
bool menuBarOrDockShowing (ScreenFrame area);

/** True when a window of `pid` on a layer from `lowest` to `highest` is not the frame itself
    (more than 1 point off in x, y, width or height); false without a list. */
bool appWindowOnLayers (int32_t pid, int lowest, int highest, ScreenFrame frame);

/** The window numbers of every layer-0 window of `pid`, in list order; empty without a list. */
std::vector<int32_t> appWindowsOnNormalLayer (int32_t pid);

/** True when `pid` shows a visible layer-0 window, not in `known`, at least 40 × 40 points, that
    does not fill the screen (narrower than 90 % of it or lower than 80 %); false without a list. */
bool newDialogOnNormalLayer (int32_t pid, const std::vector<int32_t>& known, int screenWidth, int screenHeight);

/** True when a layer-27 window of `pid` lies within 1 point of the rectangle on all four sides;
    false without a list. */
bool coverOnScreen (int32_t pid, int x, int y, int width, int height);
bool coverOnScreen (int32_t pid, ScreenFrame area);

/** Whether a listed window lies within 1 point of a frame in x, y, width and height. */
bool withinAPointOf (const platform::WindowEntry& window, ScreenFrame frame);

} // namespace vlm::ui
