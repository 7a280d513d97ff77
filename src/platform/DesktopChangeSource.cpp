/*
 * Hands out numbered subscriptions to a desktop-change notice and runs their callbacks in
 * subscription order when fired; the process-wide choice of source is left to InForce.
 */
#include "platform/DesktopChangeSource.h"
#include "platform/InForce.h"

#include <algorithm>

namespace vlm::platform
{

int InMemoryDesktopChangeSource::subscribe (std::function<void()> onChange)
{
    live.emplace_back (next, std::move (onChange));
    return next++;
}

void InMemoryDesktopChangeSource::unsubscribe (int token)
{
    live.erase (std::remove_if (live.begin(), live.end(), [token] (const auto& e) { return e.first == token; }),
                live.end());
}

void InMemoryDesktopChangeSource::fire()
{
    // Iterating over a copy lets a callback subscribe or unsubscribe without invalidating the
    // loop.
    const auto copy = live;
    for (const auto& [token, call] : copy)
        call();
}

DesktopChangeSource& desktopChangeSource()
{
    return InForce<DesktopChangeSource, SystemDesktopChangeSource>::get();
}

void setDesktopChangeSource (DesktopChangeSource* source)
{
    InForce<DesktopChangeSource, SystemDesktopChangeSource>::set (source);
}

} // namespace vlm::platform
