#pragma once

#include <vector>

namespace vlm::platform
{

/** The two services of the window layer that popup menus need: keeping key-ups flowing to the
    host while a menu is open, and keeping a menu window at the menu level. On macOS these patch
    the native window and view classes; elsewhere there is nothing to patch. Message thread. */
class MenuWindowLayer
{
public:
    /** True while the product wants key-ups to reach the host as well (a menu is open). */
    using KeyUpPredicate = bool (*)();

    virtual ~MenuWindowLayer() = default;

    /** Once per process (later calls and a null handle do nothing): makes the key-up handling of
        the handle's native view class pass each key-up on to the next responder as well, after
        its own handling, while `predicate` is true. */
    virtual void passKeyUpsPastMenus (void* nativeViewHandle, KeyUpPredicate predicate) = 0;

    /** Makes the window of the handle ignore requests to drop from the popup-menu level to the
        modal-panel level. Repeated calls are harmless; a handle without a window does nothing. */
    virtual void holdMenuLevel (void* nativeViewHandle) = 0;

    /** True when the native window of the handle was made as a child of another native window
        (a menu window shown that way would close with its parent and lose the host's keys). */
    virtual bool isTiedToParent (void* nativeViewHandle) = 0;
};

/** The layer of this platform. Linux has no window classes to patch: every call does nothing. */
class SystemMenuWindowLayer : public MenuWindowLayer
{
public:
    void passKeyUpsPastMenus (void*, KeyUpPredicate) override {}
    void holdMenuLevel (void*) override {}
    bool isTiedToParent (void*) override { return false; }
};

/** A layer that records every call, keeps the once-per-process rule of the key-up hook, and
    answers isTiedToParent from a list that tests fill in. */
class InMemoryMenuWindowLayer : public MenuWindowLayer
{
public:
    struct KeyUpCall
    {
        void* handle = nullptr;
        KeyUpPredicate predicate = nullptr;
        bool installed = false; // whether this call installed the hook (the first with a handle)
    };

    void passKeyUpsPastMenus (void* nativeViewHandle, KeyUpPredicate predicate) override;
    void holdMenuLevel (void* nativeViewHandle) override;
    bool isTiedToParent (void* nativeViewHandle) override;

    /** The predicate the installed hook runs, or null while none is installed. */
    KeyUpPredicate installedPredicate() const noexcept { return hookPredicate; }

    std::vector<KeyUpCall> keyUpCalls;
    std::vector<void*> levelHolds;    // the handles given to holdMenuLevel, in order
    std::vector<void*> tiedHandles;   // handles that isTiedToParent answers true for
    std::vector<void*> tiedQuestions; // the handles asked about, in order

private:
    bool hookInstalled = false;
    KeyUpPredicate hookPredicate = nullptr;
};

/** The layer in force: the system one unless a test set another. */
MenuWindowLayer& menuWindowLayer();

/** Replaces the layer for the whole process; nullptr restores the system one. The caller keeps
    the object alive while it is set. */
void setMenuWindowLayer (MenuWindowLayer* layer);

} // namespace vlm::platform

namespace vlm::ui
{
/** The product look's entry points to the layer in force (see MenuWindowLayer). */
void passKeyUpsPastMenus (void* nativeViewHandle, bool (*predicate)());
void holdMenuLevel (void* nativeViewHandle);
} // namespace vlm::ui
