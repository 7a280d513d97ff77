#pragma once

namespace juce
{
class Component;
}

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vlm::platform
{

/** A frame in the window system's own coordinates: origin at the bottom left of the first screen,
    y growing upwards. */
struct NativeFrame
{
    double x = 0, y = 0, width = 0, height = 0;
};

/** A point in a window's own coordinates, where its presses land. */
struct PanelPoint
{
    double x = 0, y = 0;
};

/** A press inside the panel's content view, as the window received it. */
struct PanelPress
{
    /** 0 left, 1 right, 2 and up the other buttons. */
    long button = 0;
    long clicks = 1;
    PanelPoint at;
};

/** What the panel's window tells its owner of the mouse, each before the event goes on. */
struct PanelMouseWatch
{
    std::function<void (const PanelPress&)> pressed;
    /** A mouse-up of any button reached the window. */
    std::function<void()> released;
    /** The mouse moved with a button down. */
    std::function<void()> dragged;
};

/** A mouse-up to be made for a press whose own release never reached the window. */
struct PanelRelease
{
    /** The system's event type: 2 left, 4 right, 26 another button. */
    long upType = 2;
    PanelPoint at;
    long clicks = 1;
};

/** A picture of the panel's window taken at one pixel per point; only its backstop reads it. */
class PanelSnapshot
{
public:
    virtual ~PanelSnapshot() = default;
};

/** The second panel right behind the main one that shows a snapshot of it while the main one is
    ordered out and in, so that the screen does not flash. It never takes clicks nor the keyboard,
    and is see-through wherever it shows no snapshot. Message thread. */
class BackstopSurface
{
public:
    virtual ~BackstopSurface() = default;

    virtual void setNativeFrame (NativeFrame frame) = 0;
    virtual NativeFrame nativeFrame() const = 0;
    virtual void setWindowLevel (long level) = 0;
    virtual long windowLevel() const = 0;
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    /** Shows the picture at once, without an animation, stretched over the backstop. */
    virtual void showSnapshot (std::shared_ptr<const PanelSnapshot> snapshot) = 0;
    /** Takes the picture away at once, without an animation. */
    virtual void clearSnapshot() = 0;
    virtual bool holdsSnapshot() const = 0;
};

/** The native window under the full-screen view: a borderless panel that never activates the
    application, takes the keyboard only when wanted, and gives it back on request. Message
    thread. */
class PanelSurface
{
public:
    virtual ~PanelSurface() = default;

    virtual void setNativeFrame (NativeFrame frame) = 0;
    virtual NativeFrame nativeFrame() const = 0;
    virtual void setWindowLevel (long level) = 0;
    virtual long windowLevel() const = 0;
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    /** True while the panel holds the keyboard (is the key window). */
    virtual bool isKey() const = 0;
    /** The native view the full-screen host component goes into. */
    virtual void* contentView() = 0;
    /** The component about to go into the content view; it must be the one that takes the clicks. */
    virtual void contentPlaced (juce::Component&) {}
    /** Orders the panel out and in again, which hands the keyboard back to the application in
        front (a panel that never activates the application comes back without it). */
    virtual void giveKeysBack() = 0;
    virtual void setTrace (std::function<void (const std::string&)> trace) = 0;
    /** While `wait` is true a click or focus request does not take the keys; `wanted` says
        whether the view wants them at all. */
    virtual void setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted) = 0;

    /** Replaces what the window tells of presses, releases and drags in its content view. */
    virtual void setMouseWatch (PanelMouseWatch watch) = 0;
    /** Whether the system holds the button down right now (not what the last event said). */
    virtual bool buttonHeld (long button) const = 0;
    /** Where the mouse is now, in the window's own coordinates. */
    virtual PanelPoint mouseInWindow() const = 0;
    /** Makes the mouse-up; calling the answer sends it through the window as if the system had.
        Empty when the system cannot make one. */
    virtual std::function<void()> makeRelease (const PanelRelease& release) = 0;

    /** A new backstop panel of the same kind, ordered out; null where the system has none. */
    virtual std::unique_ptr<BackstopSurface> makeBackstop() = 0;
    /** A picture of the window as it shows now; null when none can be made (no room, no memory). */
    virtual std::shared_ptr<const PanelSnapshot> snapshot() = 0;
    /** Called each time the window moved and each time it was resized; an empty one stops it. */
    virtual void setMoveWatch (std::function<void()> moved) = 0;
};

/** Makes panels and knows the height of the first screen (0 without a screen). */
class PanelSystem
{
public:
    virtual ~PanelSystem() = default;
    virtual std::unique_ptr<PanelSurface> makePanel (int width, int height, float red, float green, float blue) = 0;
    virtual double firstScreenHeight() = 0;
};

/** Linux: a borderless JUCE top-level window, always on top at the raised levels. */
class SystemPanelSystem : public PanelSystem
{
public:
    std::unique_ptr<PanelSurface> makePanel (int width, int height, float red, float green, float blue) override;
    double firstScreenHeight() override;
};

/** The panels in force: the system's unless a test set others. */
PanelSystem& panelSystem();

/** Replaces the panel system for the whole process; nullptr restores the system's. The caller
    keeps the object alive while it is set and while its panels live. Message thread. */
void setPanelSystem (PanelSystem* panels);

} // namespace vlm::platform
