/*
 * Routes native window requests for menus to the layer in force: the replacement if one is set,
 * otherwise a system layer built on first use. The vlm::ui functions look the layer up on each
 * call, so a replacement takes effect from the next call on.
 */
#include "platform/MenuWindowLayer.h"

namespace vlm::platform
{
namespace
{
MenuWindowLayer* replacement = nullptr; // message thread only

SystemMenuWindowLayer& systemLayer()
{
    static SystemMenuWindowLayer layer;
    return layer;
}
} // namespace

void InMemoryMenuWindowLayer::passKeyUpsPastMenus (void* nativeViewHandle, KeyUpPredicate predicate)
{
    KeyUpCall call { nativeViewHandle, predicate, false };
    // Calls with a null handle, then A, then B are recorded with installed false, true, false. The
    // hook keeps A's predicate, and B's is only logged.
    if (nativeViewHandle != nullptr && ! hookInstalled)
    {
        hookInstalled = true;
        hookPredicate = predicate;
        call.installed = true;
    }
    keyUpCalls.push_back (call);
}

void InMemoryMenuWindowLayer::holdMenuLevel (void* nativeViewHandle)
{
    levelHolds.push_back (nativeViewHandle);
}

bool InMemoryMenuWindowLayer::isTiedToParent (void* nativeViewHandle)
{
    tiedQuestions.push_back (nativeViewHandle);
    for (auto* h : tiedHandles)
        if (h == nativeViewHandle)
            return true;
    return false;
}

MenuWindowLayer& menuWindowLayer()
{
    return replacement != nullptr ? *replacement : systemLayer();
}

void setMenuWindowLayer (MenuWindowLayer* layer)
{
    replacement = layer;
}

} // namespace vlm::platform

namespace vlm::ui
{
void passKeyUpsPastMenus (void* nativeViewHandle, bool (*predicate)())
{
    platform::menuWindowLayer().passKeyUpsPastMenus (nativeViewHandle, predicate);
}

void holdMenuLevel (void* nativeViewHandle)
{
    platform::menuWindowLayer().holdMenuLevel (nativeViewHandle);
}
} // namespace vlm::ui
