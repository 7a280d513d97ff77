#pragma once

#include "platform/DesktopCalls.h"
#include "platform/WindowServer.h"

#include <cstdint>
#include <string>

namespace vlm::ui
{

/** A desktop as the window code knows it: the display's identifier (UTF-8, may be empty) and the
    desktop's id (0 = unknown). */
struct SpaceInView
{
    std::string display;
    uint64_t id = 0;
    bool operator== (const SpaceInView&) const = default;
};

/** The desktop in view on the display that best holds the rectangle, through the desktop calls in
    force. Without the calls it knows nothing (an empty identifier and id 0) or only the active
    desktop; a display identifier that is not text gives nothing at all. Message thread. */
SpaceInView spaceInView (int x, int y, int width, int height);
SpaceInView spaceInView (platform::ScreenFrame area);

/** False only when the system's desktop list was had, held at least one desktop, and none of them
    has this id: an unknown answer never says a desktop has gone. Message thread. */
bool spaceStillThere (uint64_t id);

} // namespace vlm::ui
