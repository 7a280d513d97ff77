/*
 * Passes the editor's questions about native windows to the layer in force, and keeps the
 * in-memory layer's record of press-place registrations. The layer is looked up on every call, so
 * a replacement takes effect at the next one. A handle therefore has to be given back while the
 * layer that issued it is still in force.
 */
#include "platform/WindowLayer.h"

#include "platform/InForce.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace vlm::platform
{
bool SystemWindowLayer::mouseButtonDown()
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown();
}

void* InMemoryWindowLayer::repairPressPlaces (std::function<void*()> nativeViewOf)
{
    // Numbers start at 1, so the handle is never null, which would mean nothing to repair.
    const auto handle = nextHandle++;
    live.push_back ({ handle, std::move (nativeViewOf) });
    return reinterpret_cast<void*> ((intptr_t) handle);
}

void InMemoryWindowLayer::stopRepairingPressPlaces (void* handle)
{
    const auto id = (int) reinterpret_cast<intptr_t> (handle);
    // Noted even when no live registration has this number; the erase then removes nothing.
    stopped.push_back (id);
    live.erase (std::remove_if (live.begin(), live.end(), [id] (const auto& r) { return r.handle == id; }), live.end());
}

WindowLayer& windowLayer()
{
    return InForce<WindowLayer, SystemWindowLayer>::get();
}

void setWindowLayer (WindowLayer* layer)
{
    InForce<WindowLayer, SystemWindowLayer>::set (layer);
}

} // namespace vlm::platform

namespace vlm::ui
{
void* keyEventWindow()
{
    return platform::windowLayer().keyEventWindow();
}
void* windowOfView (void* nativeView)
{
    return platform::windowLayer().windowOfView (nativeView);
}
bool hostTextHasKeys (void* nativeView)
{
    return platform::windowLayer().hostTextHasKeys (nativeView);
}
bool mouseButtonDown()
{
    return platform::windowLayer().mouseButtonDown();
}

void* repairPressPlaces (std::function<void*()> nativeViewOf)
{
    return platform::windowLayer().repairPressPlaces (std::move (nativeViewOf));
}

void stopRepairingPressPlaces (void* handle)
{
    platform::windowLayer().stopRepairingPressPlaces (handle);
}
} // namespace vlm::ui
