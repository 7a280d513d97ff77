#include "mac/ReleaseWatch.h"

#include "platform/WatchClocks.h"

namespace vlm::ui
{

namespace
{
/** The running number of presses on every panel, so a poll knows its own press from a newer one. */
int32_t pressCount = 0;

constexpr int pollMs = 40;
} // namespace

struct ReleaseWatch::State
{
    explicit State (platform::PanelSurface& w)
        : window (w)
    {
    }

    platform::PanelSurface& window;
    std::optional<AwaitedRelease> awaited;
    std::function<void (const std::string&)> trace;
};

ReleaseWatch::ReleaseWatch (platform::PanelSurface& window)
    : state (std::make_shared<State> (window))
{
}

long ReleaseWatch::upTypeOf (long button) noexcept
{
    return button == 0 ? 2 : button == 1 ? 4 : 26;
}

void ReleaseWatch::pressed (const platform::PanelPress& press)
{
    state->awaited =
        AwaitedRelease { upTypeOf (press.button), press.button, press.clicks, press.at, false, ++pressCount };
    pollLater (state, state->awaited->pressNumber, 0);
}

void ReleaseWatch::released()
{
    state->awaited.reset();
}

void ReleaseWatch::dragged()
{
    if (state->awaited)
        state->awaited->dragged = true;
}

void ReleaseWatch::setTrace (std::function<void (const std::string&)> trace)
{
    state->trace = std::move (trace);
}

std::optional<AwaitedRelease> ReleaseWatch::awaited() const
{
    return state->awaited;
}

void ReleaseWatch::pollLater (const std::shared_ptr<State>& state, int32_t pressNumber, int polls)
{
    std::weak_ptr<State> weak = state;
    platform::watchClocks().after (pollMs,
                                   [weak, pressNumber, polls]
                                   {
                                       if (auto alive = weak.lock())
                                           poll (alive, pressNumber, polls);
                                   });
}

void ReleaseWatch::poll (const std::shared_ptr<State>& state, int32_t pressNumber, int polls)
{
    auto& s = *state;
    // The release came, or a newer press took its place.
    if (! s.awaited || s.awaited->pressNumber != pressNumber)
        return;
    if (s.window.buttonHeld (s.awaited->button))
        return pollLater (state, pressNumber, 0);
    // One poll could fall between the button coming up and its release arriving: wait for a second.
    if (polls <= 0)
        return pollLater (state, pressNumber, polls + 1);

    const auto lost = *s.awaited;
    s.awaited.reset();
    const auto at = lost.dragged ? s.window.mouseInWindow() : lost.at;
    if (auto send = s.window.makeRelease ({ lost.upType, at, lost.clicks }))
    {
        if (s.trace)
            s.trace ("a press's release never came, so the window was sent one");
        send();
    }
}

} // namespace vlm::ui
