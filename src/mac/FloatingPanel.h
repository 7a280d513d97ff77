#pragma once

#include "mac/ReleaseWatch.h"
#include "platform/PanelSurface.h"
#include "platform/WindowServer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vlm::ui
{

/** The borderless panel that carries the full-screen view: placed in top-left screen coordinates,
    at one of three window levels, shown and hidden, raised for a moment, and able to hand the
    keyboard back to the application in front (behind a snapshot in a backstop panel, where there
    is one, so the screen does not flash). The keys are taken only when the view wants them and
    never while the owner's wait predicate holds. A press whose release the system lost is sent
    one (see ReleaseWatch). Delayed work holds only a weak reference, so it does nothing once the
    panel is gone. Message thread only. */
class FloatingPanel
{
public:
    /** 1 = top (window level 27, over the menu bar and the Dock), 2 = normal (level 0), any other
        value (0 is used) = floating (level 3). */
    using Level = int32_t;
    static constexpr Level floatingLevel = 0, topLevel = 1, normalLevel = 2;

    /** x, y, width, height in top-left screen coordinates. */
    using Frame = platform::ScreenFrame;

    /** The window level a Level maps to. */
    static long windowLevelOf (Level level) noexcept;

    FloatingPanel (int width, int height, float red, float green, float blue);
    ~FloatingPanel();

    void* getContentView() const;
    void setFrame (int x, int y, int width, int height);
    void setFrame (Frame frame) { setFrame (frame.x, frame.y, frame.width, frame.height); }
    Frame getFrame() const;
    /** Nothing when the level is the one in force. */
    void setLevel (Level level);
    /** The window level in force (what setLevel stored). */
    long windowLevel() const;
    void show();
    void hide();
    /** One level up at once and back 50 ms later; nothing while hidden. */
    void raise();
    bool isShowing() const;
    bool hasKeys() const;
    /** Whether the panel is on screen on the desktop in view: a window of the host or of this
        process at the panel's level and within a point of its frame. True without a window list. */
    bool onScreenHere (int32_t hostPid) const;
    /** Hands the keyboard back; nothing when the panel does not hold it. With a backstop showing,
        the backstop first shows a snapshot of the panel, the panel goes out and in 34 ms later
        (if it still holds the keys), and the snapshot goes 600 ms after that once no newer one
        is showing. Without one the panel goes out and in at once. */
    void giveKeysBack();
    /** Adds or removes the backstop: a second panel one level below this one that shows its
        snapshot while the keys are given back, so the screen does not flash. A move or resize
        of the panel clears the snapshot and brings the backstop along. Nothing where the system
        has no backstop. */
    void setBackstop (bool on);
    bool hasBackstop() const;
    /** Snapshots given to the backstop whose time has not run out yet. */
    int32_t snapshotsShown() const;
    /** The release the last press in the panel still waits for (see ReleaseWatch). */
    std::optional<AwaitedRelease> awaitedRelease() const;
    void setTrace (std::function<void (const std::string&)> trace);
    void setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted);

    /** The native surface (tests reach the in-memory one through the panel system). */
    platform::PanelSurface& surface() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl;

    FloatingPanel (const FloatingPanel&) = delete;
    FloatingPanel& operator= (const FloatingPanel&) = delete;
};

} // namespace vlm::ui
