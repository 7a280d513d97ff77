/*
 * Ties one desktop-change subscription to an object's lifetime.
 */
#include "mac/DesktopChanges.h"

#include "platform/DesktopChangeSource.h"

namespace vlm::ui
{

DesktopChanges::DesktopChanges (std::function<void()> onChange)
    : impl (std::make_shared<Impl>())
{
    impl->callback = std::move (onChange);
    std::weak_ptr<Impl> weak = impl;
    impl->token = platform::desktopChangeSource().subscribe (
        [weak]
        {
            // Locking keeps the state alive while the callback runs, and a call arriving after
            // destruction finds nothing to lock and does nothing.
            if (const auto alive = weak.lock())
                if (alive->callback)
                    alive->callback();
        });
}

DesktopChanges::~DesktopChanges()
{
    platform::desktopChangeSource().unsubscribe (impl->token);
}

} // namespace vlm::ui
