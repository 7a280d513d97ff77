/*
 * Answers questions about menus, dialogs and covers by scanning the window server's list of
 * on-screen windows. Each query fetches the list anew and tests entries by owner, layer and frame,
 * so an answer holds only for that moment. The yes-or-no queries share one scan, and each chooses
 * its own answer for when no list can be had.
 */
#include "platform/WindowQueries.h"

#include <algorithm>
#include <cmath>

namespace vlm::ui
{
namespace
{
/** The answer for the first window that passes `test`, or `withoutList` when there is no list. */
template <typename Test> bool anyWindow (bool withoutList, Test test)
{
    const auto list = platform::windowServer().onScreenWindows();
    // No list differs from an empty one, which gives false whatever the caller chose.
    if (! list)
        return withoutList;
    return std::any_of (list->begin(), list->end(), test);
}

bool overlaps (const platform::WindowEntry& w, double x, double y, double width, double height)
{
    // Strict comparisons mean touching edges don't overlap: a window spanning 0 to 100 misses a
    // rectangle that starts at 100.
    return w.x < x + width && x < w.x + w.width && w.y < y + height && y < w.y + w.height;
}
} // namespace

bool withinAPointOf (const platform::WindowEntry& w, ScreenFrame f)
{
    return std::abs (w.x - f.x) <= 1.0 && std::abs (w.y - f.y) <= 1.0 && std::abs (w.width - f.width) <= 1.0 &&
           std::abs (w.height - f.height) <= 1.0;
}

bool menuBarOrDockShowing (int x, int y, int width, int height)
{
    auto& server = platform::windowServer();
    const auto menu = server.mainMenuLevel(), dock = server.dockLevel();
    // Without a list the menu bar or Dock is taken to be showing.
    return anyWindow (true, [&] (const platform::WindowEntry& w)
                      { return (w.layer == menu || w.layer == dock) && overlaps (w, x, y, width, height); });
}

bool menuBarOrDockShowing (ScreenFrame a)
{
    return menuBarOrDockShowing (a.x, a.y, a.width, a.height);
}

bool appWindowOnLayers (int32_t pid, int lowest, int highest, ScreenFrame frame)
{
    // Both layer bounds are inclusive. A window that matches the given frame to within a point is
    // left out, so the one occupying it doesn't count.
    return anyWindow (
        false, [&] (const platform::WindowEntry& w)
        { return w.ownerPid == pid && w.layer >= lowest && w.layer <= highest && ! withinAPointOf (w, frame); });
}

std::vector<int32_t> appWindowsOnNormalLayer (int32_t pid)
{
    // Stays empty both when there is no list and when nothing matches. The numbers can serve as
    // `known` in newDialogOnNormalLayer, which looks at the same layer.
    std::vector<int32_t> numbers;
    if (const auto list = platform::windowServer().onScreenWindows())
        for (const auto& w : *list)
            if (w.ownerPid == pid && w.layer == 0)
                numbers.push_back (w.number);
    return numbers;
}

bool newDialogOnNormalLayer (int32_t pid, const std::vector<int32_t>& known, int screenWidth, int screenHeight)
{
    return anyWindow (false,
                      [&] (const platform::WindowEntry& w)
                      {
                          // A window counts as a dialog unless it nearly fills the screen in both
                          // directions. On a 1920 by 1080 screen the limits are 1728 and 864, so
                          // 1920 by 800 passes and 1800 by 900 doesn't.
                          return w.ownerPid == pid && w.layer == 0 &&
                                 std::find (known.begin(), known.end(), w.number) == known.end() && w.height >= 40.0 &&
                                 w.width >= 40.0 && w.alpha > 0.0 &&
                                 (w.width < 0.9 * screenWidth || w.height < 0.8 * screenHeight);
                      });
}

bool coverOnScreen (int32_t pid, int x, int y, int width, int height)
{
    return anyWindow (false,
                      [&] (const platform::WindowEntry& w) {
                          // Every side may differ by up to one point, so fractional window
                          // positions still match the whole-number frame.
                          return w.ownerPid == pid && w.layer == 27 && withinAPointOf (w, { x, y, width, height });
                      });
}

bool coverOnScreen (int32_t pid, ScreenFrame a)
{
    return coverOnScreen (pid, a.x, a.y, a.width, a.height);
}

} // namespace vlm::ui
