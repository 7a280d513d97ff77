/*
 * Tells from display and desktop ids whether the watched desktop is out of view.
 */
#include "mac/SpaceWatch.h"

namespace vlm::ui
{

bool SpaceWatch::away (platform::ScreenFrame area)
{
    const auto now = spaceInView (area);
    if (id == 0 || now.id == 0)
        return false;
    if (! display.empty() && ! now.display.empty())
    {
        if (display == now.display)
            return now.id != id;
        display = now.display;
        id = now.id;
        return false;
    }
    // Fills in a missing display while the ids match, so a later rearrangement can be noticed.
    if (display.empty() && now.id == id)
        display = now.display;
    return now.id != id;
}

} // namespace vlm::ui
