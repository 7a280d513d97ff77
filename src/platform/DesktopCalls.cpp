#include "platform/DesktopCalls.h"

#include "platform/InForce.h"

namespace vlm::platform
{
const DesktopCalls& desktopCalls()
{
    // Linux has no desktops the window code can ask about: every function stays missing.
    return InForce<const DesktopCalls, const DesktopCalls>::get();
}

void setDesktopCalls (const DesktopCalls* calls)
{
    InForce<const DesktopCalls, const DesktopCalls>::set (calls);
}

} // namespace vlm::platform
