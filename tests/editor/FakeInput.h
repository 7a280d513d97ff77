#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace vlm::test
{

/** Keys and clicks as the X server would get them from real hardware (the X test extension), and
    what the whole screen shows. Needs an X display. */
class FakeInput
{
public:
    FakeInput();
    ~FakeInput();
    bool ready() const { return display != nullptr; }

    /** Types a letter with Control (and Shift) held. */
    void typeWithControl (char letter, bool shift = false);
    /** Moves the pointer to a screen position. */
    void moveTo (juce::Point<int> at);
    /** A left click at a screen position. */
    void click (juce::Point<int> at);
    /** What the whole screen shows. */
    juce::Image screen();
    /** Where the X server has the top left of a window's inside on the screen (nothing when it
        does not know the window). */
    std::optional<juce::Point<int>> originOf (const juce::ComponentPeer& peer);

    /** Clicks on a component of a window, where the pointer would really be, until `done`: at most
        three times, 3 s each (a loaded machine's window server may still be placing a new window
        or giving it the focus when the first click arrives, or may lose a click meanwhile). A
        click that opened a modal component (a menu) is never followed by another, which would
        close it again: a slow build only needs more time. */
    bool clickUntil (juce::Component& target, juce::Point<int> local, const std::function<bool()>& done);

private:
    void* display;

    FakeInput (const FakeInput&) = delete;
    FakeInput& operator= (const FakeInput&) = delete;
};

} // namespace vlm::test
