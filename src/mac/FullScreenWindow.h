#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** Shows a view, zoomed, in a borderless top-level window over a screen area. This is the plain
    form: no hot keys and no stepping aside for other windows; a later full-screen window keeps
    these names. Message thread. */
class FullScreenWindow
{
public:
    FullScreenWindow (juce::Component& view, int nominalWidth, int nominalHeight, juce::Colour background);
    /** Takes the view out of the window. */
    ~FullScreenWindow();

    /** While the predicate is true a click does not take the keyboard from the host. */
    void setKeysWaitWhile (std::function<bool()> predicate) { keysWait = std::move (predicate); }

    /** Covers `wholeArea` (the user area is where the host's own bars are not). */
    void enter (juce::Rectangle<int> wholeArea, juce::Rectangle<int> userArea);
    /** Nothing when off; else hides the window, then calls onLeft at once. */
    void leave();
    void setZoom (float zoom);
    /** Shows another component in the window in place of the current one. */
    void setView (juce::Component& view);
    /** The largest zoom at which the nominal size fits the window's area. */
    float fitZoom() const;

    bool isOn() const noexcept { return on; }
    float getZoom() const noexcept { return zoom; }
    juce::Component& getHost() noexcept { return host; }
    bool keysWaiting() const { return keysWait != nullptr && keysWait(); }

    std::function<void()> onLeft;
    std::function<void (const juce::String&)> onTrace;
    std::function<void (const juce::KeyPress&)> onCommandKey;

private:
    struct Host : juce::Component
    {
        juce::Colour background;
        void paint (juce::Graphics& g) override { g.fillAll (background); }
    };

    void placeView();
    void trace (const juce::String& text);

    Host host;
    juce::Component* shown;
    int nominalWidth, nominalHeight;
    float zoom = 1.0f;
    bool on = false;
    std::function<bool()> keysWait;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FullScreenWindow)
};

} // namespace vlm::ui
