/*
 * Sets up, starts and ends the full-screen view, and prepares the state that tick() decides from.
 * The constructor wires host, panel, shortcuts and ticker together; enter() then records the host
 * process, its open windows and the desktop, picks a level and an area, and starts the ticker. A
 * press, a desktop change or an unused key mainly sets a counter or flag and speeds the ticker up,
 * leaving the rest to the next tick. Both leave() and a closed desktop end in stopEverything().
 */
#include "mac/FullScreenWindow.h"

#include "model/VlmLog.h"
#include "platform/KeyboardFocus.h"
#include "platform/WindowLayer.h"
#include "platform/WindowQueries.h"

namespace vlm::ui
{

namespace
{
platform::ScreenFrame frameOf (juce::Rectangle<int> r)
{
    return { r.getX(), r.getY(), r.getWidth(), r.getHeight() };
}
} // namespace

FullScreenWindow::FullScreenWindow (juce::Component& view, int nominalWidth, int nominalHeight, juce::Colour background)
    : mouseHeld ([] { return mouseButtonDown(); })
    , panel (nominalWidth, nominalHeight, background.getFloatRed(), background.getFloatGreen(),
             background.getFloatBlue())
    , host (std::make_unique<Host> (view, nominalWidth, nominalHeight, background))
    , shortcuts ([this] (Shortcuts::Key key) { shortcut (key); })
    , desktopChanges ([this] { desktopChanged(); })
    , ticker (platform::watchClocks().makeTicker ([this] { tick(); }))
{
    host->setBounds (0, 0, nominalWidth, nominalHeight);
    pressWatch.onPress = [this] { onPress(); };
    // With true, presses on the host's child components are heard too, so one inside the view
    // counts.
    host->addMouseListener (&pressWatch, true);
    if (auto* content = panel.getContentView())
    {
        panel.surface().contentPlaced (*host);
        host->addToDesktop (0, content);
    }
    host->setVisible (false);
    panel.setBackstop (inAuHelper());
    const auto forward = [this] (const std::string& text)
    { trace ("full screen: " + juce::String::fromUTF8 (text.c_str())); };
    panel.setTrace (forward);
    shortcuts.setTrace (forward);
    host->onUnusedKey = [this] { onUnusedKey(); };
    host->onCommandKey = [this] (const juce::KeyPress& key)
    {
        if (onCommandKey)
            onCommandKey (key);
    };
}

FullScreenWindow::~FullScreenWindow()
{
    // The ticker stops first, so no tick can run while the members go. The host is destroyed while
    // the panel that contains it still exists.
    ticker->stop();
    shortcuts.setWanted (false, hostPid);
    host->removeMouseListener (&pressWatch);
    host.reset();
}

void FullScreenWindow::trace (const juce::String& text)
{
    if (onTrace)
        onTrace (text);
}

bool FullScreenWindow::wantsKeys() const
{
    // The panel outlives the host in the destructor, and its callback leads here.
    if (host == nullptr)
        return false;
    auto& focus = platform::keyboardFocus();
    return focus.focusSeenFrom (host->view) == platform::FocusPlace::inside || focus.modalUp();
}

void FullScreenWindow::setKeysWaitWhile (std::function<bool()> wait)
{
    // Copied before the move below, which could otherwise leave keysWait empty.
    keysWait = wait;
    panel.setKeysWaitWhile (std::move (wait), [this] { return wantsKeys(); });
}

void FullScreenWindow::enter (juce::Rectangle<int> display, juce::Rectangle<int> user)
{
    hostPid = frontmostAppId();
    // Taken before the panel shows: windows already open are known, so they don't count as new
    // dialogs later.
    dialogWatch = { hostPid, appWindowsOnNormalLayer (hostPid), false, 0 };

    displayArea = display;
    userArea = user;
    // Three cases: in the helper with the bars showing, the view starts between them at the top
    // level, and tick() widens it once that level takes; in the helper without bars it floats over
    // the whole display; outside the helper it covers the display at the top level.
    betweenBars = inAuHelper() && menuBarOrDockShowing (frameOf (displayArea));
    floating = inAuHelper() && ! betweenBars;
    panel.setLevel (floating ? FloatingPanel::floatingLevel : FloatingPanel::topLevel);
    place (betweenBars ? userArea : displayArea);

    const auto space = spaceInView (frameOf (displayArea));
    spaceWatch = { space.display, space.id };
    // An id that can't be found again would pass for a closed desktop once the user went
    // elsewhere, and end full screen. With 0 the watch never reports away.
    if (spaceWatch.id != 0 && ! spaceStillThere (spaceWatch.id))
        spaceWatch.id = 0;
    awayLastTick = false;
    tolerated = 0;
    desktopClosed = onScreenHere = false;
    lastDesktopCheckNs = returnNs = onScreenSinceNs = lastOnScreenCheckNs = 0;
    if (spaceWatch.id == 0)
        vlm::log::write ("Full screen: macOS didn't say which desktop is in view, so it shows on any");

    host->setVisible (true);
    panel.show();
    levelChecks = floating ? 0 : 8;
    raiseTicks = 0;
    on = true;
    ticker->startHz (4);

    shortcuts.setWanted (inAuHelper(), hostPid);

    vlm::log::write (floating      ? "Full screen: on, the whole screen, with MainStage's floating windows"
                     : betweenBars ? "Full screen: on, between the menu bar and the Dock"
                                   : "Full screen: on, the whole screen");
}

void FullScreenWindow::stopEverything()
{
    // Cleared first, so a leave() called from onLeft does nothing. onLeft runs last because its
    // receiver may delete this object.
    on = false;
    ticker->stop();
    shortcuts.setWanted (false, hostPid);
    panel.hide();
    host->setVisible (false);
    if (onLeft)
        onLeft();
}

void FullScreenWindow::leave()
{
    if (! on)
        return;
    stopEverything();
}

void FullScreenWindow::setZoom (float zoom)
{
    host->zoom = zoom;
    // A new zoom leaves the bounds unchanged, so JUCE wouldn't call resized() itself.
    host->resized();
}

void FullScreenWindow::setView (juce::Component& view)
{
    host->setView (view);
}

float FullScreenWindow::fitZoom() const
{
    if (host->nominalWidth <= 0 || host->nominalHeight <= 0)
        return 1.0f;
    // The tighter side decides: a 1920 x 1080 host with a nominal 1200 x 800 gives min (1.6, 1.35)
    // = 1.35.
    return juce::jmin ((float) host->getWidth() / (float) host->nominalWidth,
                       (float) host->getHeight() / (float) host->nominalHeight);
}

void FullScreenWindow::shortcut (Shortcuts::Key key)
{
    if (! on)
        return;
    const auto cmd = juce::ModifierKeys::commandModifier;
    const auto press = key == Shortcuts::commandF ? juce::KeyPress ('f', cmd, 0)
                       : key == Shortcuts::commandZ
                           ? juce::KeyPress ('z', cmd, 0)
                           : juce::KeyPress ('z', juce::ModifierKeys (cmd | juce::ModifierKeys::shiftModifier), 0);
    trace ("full screen: " + press.getTextDescriptionWithIcons() +
           " came while MainStage had the keys, so Velmora took it");
    if (host->view != nullptr)
        host->view->keyPressed (press);
}

void FullScreenWindow::place (juce::Rectangle<int> area)
{
    panel.setFrame (frameOf (area));
    host->setBounds (0, 0, area.getWidth(), area.getHeight());
}

void FullScreenWindow::desktopChanged()
{
    if (! on)
        return;
    // 12 ticks at 30 Hz are 0.4 s; the maximum keeps a longer run started by a press from being
    // cut short.
    fastTicks = juce::jmax (fastTicks, 12);
    ticker->startHz (30);
}

bool FullScreenWindow::cameHome (bool away)
{
    const auto was = cameHomeFlag;
    cameHomeFlag = away;
    return was && ! away;
}

void FullScreenWindow::onUnusedKey()
{
    auto& clocks = platform::watchClocks();
    if (! panel.hasKeys() || clocks.millisecondCounter() - lastGiveBack < 1000)
        return;
    trace ("full screen: a key it doesn't use was pressed, so it gives the keys back");
    platform::keyboardFocus().unfocusAll();
    // The next tick does the giving back and returns the ticker to 4 Hz; 30 Hz just brings that
    // tick sooner.
    giveBackPending = true;
    ticker->startHz (30);
}

void FullScreenWindow::onPress()
{
    if (floating)
        panel.raise();
    if (on)
    {
        fastTicks = 30;
        ticker->startHz (30);
    }
}

} // namespace vlm::ui
