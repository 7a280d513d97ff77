#pragma once

#include "platform/PanelSurface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vlm::ui
{

/** The mouse-up a press in the panel waits for. */
struct AwaitedRelease
{
    /** The system's event type of the release: 2 left, 4 right, 26 another button. */
    long upType = 2;
    long button = 0;
    long clicks = 1;
    /** Where the press landed, in the window's coordinates. */
    platform::PanelPoint at;
    bool dragged = false;
    /** The press's number among all presses on every panel of the process. */
    int32_t pressNumber = 0;
};

/** Makes up for a mouse-up the system lost. Over a view that another application owns the
    window server now and then drops the release of a press in the panel, which would leave the
    view mid-drag for good. Every press records the release it awaits; 40 ms later and every 40 ms
    after, a poll asks the system whether the button is still down, and once it has been seen up
    on two polls in a row with no release come, the window is sent the release itself: where the
    press landed, or where the mouse is when the press was dragged. So a lost release arrives
    80 ms after the press at the earliest, and never while the button is really held. A real
    release, a newer press or the watch's end drops the awaited one. Message thread. */
class ReleaseWatch
{
public:
    explicit ReleaseWatch (platform::PanelSurface& window);

    /** What the window tells of its mouse (the panel installs these on its surface). */
    void pressed (const platform::PanelPress& press);
    void released();
    void dragged();

    void setTrace (std::function<void (const std::string&)> trace);
    /** The release the last press still waits for, if any. */
    std::optional<AwaitedRelease> awaited() const;

    /** The event type of the release that ends a press of this button. */
    static long upTypeOf (long button) noexcept;

private:
    struct State;
    static void pollLater (const std::shared_ptr<State>& state, int32_t pressNumber, int polls);
    static void poll (const std::shared_ptr<State>& state, int32_t pressNumber, int polls);

    std::shared_ptr<State> state;

    ReleaseWatch (const ReleaseWatch&) = delete;
    ReleaseWatch& operator= (const ReleaseWatch&) = delete;
};

} // namespace vlm::ui
