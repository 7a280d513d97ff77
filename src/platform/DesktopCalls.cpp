#include "platform/DesktopCalls.h"

namespace vlm::platform
{
namespace
{
const DesktopCalls* replacement = nullptr; // message thread only
} // namespace

const DesktopCalls& desktopCalls()
{
    // Linux has no desktops the window code can ask about: every function stays missing.
    static const DesktopCalls none;
    return replacement != nullptr ? *replacement : none;
}

void setDesktopCalls (const DesktopCalls* calls)
{
    replacement = calls;
}

} // namespace vlm::platform
