#pragma once

#include <functional>
#include <vector>

namespace vlm::platform
{

/** What the editor window asks of the native window system: which window a key event belongs to,
    whether a host text field holds the keys, the live mouse-button state, and the repair of the
    places where presses land in a scaled plug-in window. Message thread. */
class WindowLayer
{
public:
    virtual ~WindowLayer() = default;

    /** The native window of the key event being handled, null when none. */
    virtual void* keyEventWindow() = 0;
    /** The native window of a native view (null for a null view). */
    virtual void* windowOfView (void* nativeView) = 0;
    /** True when the window's first responder is a native text view outside the given view. */
    virtual bool hostTextHasKeys (void* nativeView) = 0;
    /** True when a mouse button is down right now (the system's state, not the last event). */
    virtual bool mouseButtonDown() = 0;
    /** Starts repairing press places for the window whose native view the callback gives; the
        handle (null when there is nothing to repair) goes back to stopRepairingPressPlaces. */
    virtual void* repairPressPlaces (std::function<void*()> nativeViewOf) = 0;
    virtual void stopRepairingPressPlaces (void* handle) = 0;
};

/** This platform's layer. Linux reports no native window for a key event (the key is handled
    where it arrived), no host text field holding the keys, JUCE's real-time mouse state, and has
    no press places to repair. */
class SystemWindowLayer : public WindowLayer
{
public:
    void* keyEventWindow() override { return nullptr; }
    void* windowOfView (void* nativeView) override { return nativeView; }
    bool hostTextHasKeys (void*) override { return false; }
    bool mouseButtonDown() override;
    void* repairPressPlaces (std::function<void*()>) override { return nullptr; }
    void stopRepairingPressPlaces (void*) override {}
};

/** A layer whose answers tests set, and which records the press-place registrations. */
class InMemoryWindowLayer : public WindowLayer
{
public:
    void* keyWindow = nullptr;
    bool hostText = false;
    bool buttonDown = false;

    void* keyEventWindow() override { return keyWindow; }
    void* windowOfView (void* nativeView) override { return nativeView; }
    bool hostTextHasKeys (void*) override { return hostText; }
    bool mouseButtonDown() override { return buttonDown; }
    void* repairPressPlaces (std::function<void*()> nativeViewOf) override;
    void stopRepairingPressPlaces (void* handle) override;

    /** The callbacks of registrations not yet stopped, by handle. */
    struct Registration
    {
        int handle = 0;
        std::function<void*()> nativeViewOf;
    };
    std::vector<Registration> live;
    std::vector<int> stopped; // handles given back, in order

private:
    int nextHandle = 1;
};

/** The layer in force: the system one unless a test set another. */
WindowLayer& windowLayer();

/** Replaces the layer for the whole process; nullptr restores the system one. The caller keeps
    the object alive while it is set. */
void setWindowLayer (WindowLayer* layer);

} // namespace vlm::platform

namespace vlm::ui
{
/** The editor's entry points to the window layer in force (see WindowLayer). */
void* keyEventWindow();
void* windowOfView (void* nativeView);
bool hostTextHasKeys (void* nativeView);
bool mouseButtonDown();
void* repairPressPlaces (std::function<void*()> nativeViewOf);
void stopRepairingPressPlaces (void* handle);
} // namespace vlm::ui
