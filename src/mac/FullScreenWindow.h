#pragma once

#include "mac/DesktopChanges.h"
#include "mac/FloatingPanel.h"
#include "mac/FullScreenLayout.h"
#include "mac/Shortcuts.h"
#include "mac/SpaceWatch.h"
#include "platform/WatchClocks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace vlm::ui
{

/** Shows the main view over a whole display in a borderless panel at a raised window level, and
    watches four times a second so that it covers the display (or the area between the menu bar
    and the Dock when its level does not take), takes the keyboard only while something in the view
    needs it, steps aside for another application, a new dialog of the host or another desktop,
    comes back when the cause is gone, and ends itself when its desktop closes. The editor makes
    one each time full screen is turned on and deletes it after onLeft. Message thread only. */
class FullScreenWindow
{
public:
    /** The component inside the panel that holds the view, scaled to fill it. */
    class Host : public juce::Component
    {
    public:
        Host (juce::Component& view, int nominalWidth, int nominalHeight, juce::Colour background);
        /** Takes the view out first, so it survives. */
        ~Host() override;

        void paint (juce::Graphics& g) override;
        bool keyPressed (const juce::KeyPress& key) override;
        void resized() override;

        /** Swaps the view shown for another. */
        void setView (juce::Component& view);

        std::function<void()> onUnusedKey;
        std::function<void (const juce::KeyPress&)> onCommandKey;
        juce::Component* view;
        int nominalWidth, nominalHeight;
        juce::Colour background;
        float zoom = 1.0f;
    };

    /** Hears every press inside the host. */
    struct PressWatch : juce::MouseListener
    {
        std::function<void()> onPress;
        void mouseDown (const juce::MouseEvent&) override
        {
            if (onPress)
                onPress();
        }
    };

    FullScreenWindow (juce::Component& view, int nominalWidth, int nominalHeight, juce::Colour background);
    ~FullScreenWindow();

    /** Full screen has ended (by leave or because its desktop closed); called once. */
    std::function<void()> onLeft;
    /** A key with the Command modifier reached the host unused. */
    std::function<void (const juce::KeyPress&)> onCommandKey;
    /** Every trace line, each starting "full screen: ". */
    std::function<void (const juce::String&)> onTrace;
    /** Whether a mouse button is held; the editor gives its own test, which also counts a press
        whose release has not been seen yet. */
    std::function<bool()> mouseHeld;

    /** While `wait` is true a click does not take the keyboard; the keys are wanted while a
        component inside the view has the focus or a modal component is up. */
    void setKeysWaitWhile (std::function<bool()> wait);
    /** Starts full screen over the display area, or over the user area in the helper while the
        menu bar or the Dock shows. */
    void enter (juce::Rectangle<int> displayArea, juce::Rectangle<int> userArea);
    /** Nothing when off; else stops watching, hides the panel and calls onLeft. */
    void leave();
    void setZoom (float zoom);
    void setView (juce::Component& view);
    /** The largest zoom at which the nominal size fits the host. */
    float fitZoom() const;
    /** A hot key arrived while the host had the keyboard: handed to the view. */
    void shortcut (Shortcuts::Key key);
    /** Puts the panel and the host over an area. */
    void place (juce::Rectangle<int> area);
    /** The active desktop changed: watch faster for a while. */
    void desktopChanged();
    /** Stores whether the panel is away; true when it was away and is now back. */
    bool cameHome (bool away);
    /** One tick of the watch (the timer's callback). */
    void tick();

    bool isOn() const noexcept { return on; }
    float getZoom() const noexcept { return host->zoom; }
    Host& getHost() noexcept { return *host; }
    FloatingPanel& getPanel() noexcept { return panel; }
    PressWatch& getPressWatch() noexcept { return pressWatch; }
    bool keysWaiting() const { return keysWait != nullptr && keysWait(); }
    /** The watch's rate: 4 or 30 Hz, 0 when stopped. */
    int tickRate() const { return ticker->hz(); }
    bool isBetweenBars() const noexcept { return betweenBars; }
    bool isFloating() const noexcept { return floating; }
    bool isHostWindowOver() const noexcept { return hostWindowOver; }

private:
    void trace (const juce::String& text);
    void stopEverything();
    void onUnusedKey();
    void onPress();
    bool wantsKeys() const;

    FloatingPanel panel;
    PressWatch pressWatch;
    std::unique_ptr<Host> host;
    Shortcuts shortcuts;
    int32_t hostPid = 0;
    struct DialogWatch
    {
        int32_t pid = 0;
        std::vector<int32_t> known;
        bool last = false;
        int64_t checkedNs = 0;
    } dialogWatch;
    SpaceWatch spaceWatch;
    bool awayLastTick = false;
    int32_t tolerated = 0;
    bool desktopClosed = false, onScreenHere = false;
    int64_t lastDesktopCheckNs = 0, returnNs = 0, onScreenSinceNs = 0, lastOnScreenCheckNs = 0;
    DesktopChanges desktopChanges;
    bool cameHomeFlag = false;
    bool on = false;
    bool giveBackPending = false;
    juce::Rectangle<int> displayArea, userArea;
    bool betweenBars = false, floating = false, hostWindowOver = false;
    int levelChecks = 0, raiseTicks = 0, fastTicks = 0;
    bool hadKeys = false;
    uint32_t lastGiveBack = 0;
    std::function<bool()> keysWait;
    std::unique_ptr<platform::Ticker> ticker;

    FullScreenWindow (const FullScreenWindow&) = delete;
    FullScreenWindow& operator= (const FullScreenWindow&) = delete;
};

} // namespace vlm::ui
