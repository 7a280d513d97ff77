#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

private:
    void* display;

    FakeInput (const FakeInput&) = delete;
    FakeInput& operator= (const FakeInput&) = delete;
};

} // namespace vlm::test
