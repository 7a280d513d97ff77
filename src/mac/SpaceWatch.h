#pragma once

#include "platform/SpaceQueries.h"

#include <cstdint>
#include <string>

namespace vlm::ui
{

/** The desktop the full-screen view was shown on, and whether the user has gone to another. */
struct SpaceWatch
{
    std::string display; // UTF-8, may be empty
    uint64_t id = 0;     // 0 = unknown: never away

    /** True when the desktop in view on the area's display is not the watched one. A changed
        display identifier means the displays were rearranged: the watch adopts the new desktop
        instead of calling it away. */
    bool away (platform::ScreenFrame area);
};

} // namespace vlm::ui
