#include "mac/FullScreenWindow.h"

#include "model/VlmLog.h"
#include "platform/KeyboardFocus.h"
#include "platform/WindowQueries.h"

namespace vlm::ui
{

namespace
{
constexpr int64_t msNs = 1'000'000;

platform::ScreenFrame frameOf (juce::Rectangle<int> r)
{
    return { r.getX(), r.getY(), r.getWidth(), r.getHeight() };
}
} // namespace

// The watch, four times a second (30 while fast ticks remain). Each window-list question it
// asks walks the whole list, so the costly ones reuse their last answer for a while.
void FullScreenWindow::tick()
{
    auto& clocks = platform::watchClocks();
    auto& focus = platform::keyboardFocus();

    // 1. Keys.
    const auto hasKeys = on && panel.hasKeys();
    if (hasKeys != hadKeys)
    {
        hadKeys = hasKeys;
        trace (hasKeys ? "full screen: took the keys" : "full screen: the keys went back");
    }

    // 2. Nothing in the view is taking keys: hand them back to the host.
    if (panel.hasKeys() && ! giveBackPending && clocks.millisecondCounter() - lastGiveBack >= 1000 &&
        ! (mouseHeld && mouseHeld()) && ! focus.modalUp() &&
        focus.focusSeenFrom (host->view) != platform::FocusPlace::inside)
    {
        trace ("full screen: nothing in it is taking keys, so it gives the keys back");
        focus.unfocusAll();
        giveBackPending = true;
    }

    // 3. Give back.
    if (giveBackPending)
    {
        giveBackPending = false;
        lastGiveBack = clocks.millisecondCounter();
        const auto began = clocks.hiResMs();
        panel.giveKeysBack();
        const auto took = clocks.hiResMs() - began;
        trace ("full screen: giving the keys back took " + juce::String (took, 1) + " ms here");
        levelChecks = floating ? 0 : 8;
        fastTicks = 0;
        ticker->startHz (4);
    }
    else if (fastTicks > 0 && --fastTicks == 0)
        ticker->startHz (4);

    // 4.
    if (! on)
        return;

    // 5. Front application.
    const auto front = frontmostAppId();
    const auto hostInFront = front == 0 || front == hostPid || front == thisAppId();

    // 6. Desktop.
    const auto now = clocks.steadyNs();
    const auto away = spaceWatch.away (frameOf (displayArea));
    if (awayLastTick && ! away)
        returnNs = now;
    awayLastTick = away;

    // 7. Tolerated application and closed desktop.
    if (! away && now - returnNs <= 999'999'999)
    {
        tolerated = hostInFront ? 0 : front;
        desktopClosed = false;
    }
    else
    {
        if (tolerated != 0 && tolerated != front)
            tolerated = 0;
        if (away && now - lastDesktopCheckNs >= 250 * msNs)
        {
            lastDesktopCheckNs = now;
            desktopClosed = spaceWatch.id != 0 && ! spaceStillThere (spaceWatch.id);
        }
        if (! away)
            desktopClosed = false;
    }
    const auto wanted = hostInFront || tolerated != 0;

    // 8. Closed desktop.
    if (desktopClosed)
    {
        vlm::log::write ("Full screen: off, as the desktop it was on closed");
        trace ("full screen: off, its desktop closed");
        stopEverything();
        return;
    }

    // 9. Dialog.
    auto dialog = false;
    if (! away && wanted)
    {
        if (now - dialogWatch.checkedNs >= 200 * msNs)
        {
            dialogWatch.last = newDialogOnNormalLayer (dialogWatch.pid, dialogWatch.known, displayArea.getWidth(),
                                                       displayArea.getHeight());
            dialogWatch.checkedNs = now;
        }
        dialog = dialogWatch.last;
    }

    // 10. Show or hide.
    bool show;
    const auto home = cameHome (away);
    if (away)
    {
        if (! panel.isShowing())
        {
            onScreenHere = false;
            onScreenSinceNs = 0;
            show = false;
        }
        else
        {
            if (now - lastOnScreenCheckNs >= 200 * msNs)
            {
                onScreenHere = panel.onScreenHere (hostPid);
                lastOnScreenCheckNs = now;
            }
            if (! onScreenHere)
            {
                onScreenSinceNs = 0; // it stays on its own desktop, out of view
                show = true;
            }
            else
            {
                // The system carried it to the desktop in view: let it go after a moment there.
                if (onScreenSinceNs == 0)
                    onScreenSinceNs = now;
                show = now - onScreenSinceNs < 300 * msNs;
            }
        }
    }
    else
    {
        onScreenHere = false;
        onScreenSinceNs = 0;
        if (home && panel.isShowing() && floating)
            raiseTicks = 4;
        show = wanted && ! dialog;
    }

    // 11.
    if (show != panel.isShowing())
    {
        trace (show     ? (hostInFront ? "full screen: back, with MainStage in front"
                                       : "full screen: back, its desktop in view again")
               : away   ? "full screen: aside, carried to another desktop"
               : dialog ? "full screen: aside, for a dialog of MainStage's"
                        : "full screen: aside, another app in front");
        if (show)
        {
            panel.show();
            levelChecks = floating ? 0 : 8;
            raiseTicks = floating ? 4 : 0;
        }
        else
            panel.hide();
    }

    // 12.
    if (away || ! panel.isShowing())
    {
        hostWindowOver = dialog;
        shortcuts.setWanted (false, hostPid);
        return;
    }

    // 13. A file dialog or a panel of the host over the view.
    const auto frame = panel.getFrame();
    hostWindowOver = fileDialogShowing() || appWindowOnLayers (hostPid, 4, 25, frame);
    shortcuts.setWanted (inAuHelper() && ! hostWindowOver, hostPid);

    // 14. Floating among the host's own floating windows.
    if (floating)
    {
        if (raiseTicks > 0)
        {
            --raiseTicks;
            panel.raise();
        }
        return;
    }

    // 15. Level.
    panel.setLevel (hostWindowOver ? FloatingPanel::normalLevel : FloatingPanel::topLevel);
    if (levelChecks == 0 || hostWindowOver)
        return;

    // 16. Did the level take? Eight checks at 4 Hz give the window server two seconds.
    if (coverOnScreen (hostPid, frame))
    {
        levelChecks = 0;
        if (betweenBars)
        {
            betweenBars = false;
            place (displayArea);
            vlm::log::write ("Full screen: the whole screen, over the menu bar and the Dock");
        }
    }
    else if (--levelChecks == 0 && ! betweenBars && inAuHelper() && menuBarOrDockShowing (frameOf (displayArea)))
    {
        betweenBars = true;
        place (userArea);
        vlm::log::write ("Full screen: between the menu bar and the Dock, as its level didn't take");
    }
}

} // namespace vlm::ui
