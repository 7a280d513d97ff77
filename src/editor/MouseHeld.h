#pragma once

namespace vlm::ui
{
/** True when a mouse button is down now; also when the modifier state still shows a button and
    the main mouse source's last press was less than a second ago (a press that the system state
    has not caught up with). Message thread. */
bool mouseButtonHeld();
} // namespace vlm::ui
