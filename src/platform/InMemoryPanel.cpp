/*
 * Simulates a window panel and its backstop by keeping their state in plain members and writing
 * the steps taken to one time-stamped log owned by the panel. Tests act as the user through click,
 * press, drag and release, which update the pointer or held buttons before calling the owner's
 * mouse watch. Both a press and a focus request that had to wait end in takeKeysIfWanted, the one
 * place where the panel gains the keys. Backstops, release functions and delayed checks can
 * outlive the panel, so they watch its alive flag before touching it.
 */
#include "platform/InMemoryPanel.h"

#include <sstream>

namespace vlm::platform
{

namespace
{
// Stream output drops trailing zeros, so 8.0 is logged as "8" and 0.5 as "0.5"; std::to_string
// would write "8.000000".
std::string text (double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

/** The button's bit in the held set; none for a button past the set's 32. */
unsigned bitOf (long button)
{
    // Negative numbers are ruled out too, as a shift by a negative amount or by 32 is undefined.
    return button >= 0 && button < 32 ? 1u << button : 0u;
}

std::string text (NativeFrame f)
{
    return text (f.x) + " " + text (f.y) + " " + text (f.width) + " " + text (f.height);
}
} // namespace

//==============================================================================
InMemoryBackstop::InMemoryBackstop (InMemoryPanel& p)
    : panel (&p)
    , panelAlive (p.alive)
{
    // The newest backstop takes over the panel's pointer, even while an older one is still alive.
    panel->backstop = this;
    log ("made");
}

InMemoryBackstop::~InMemoryBackstop()
{
    log ("gone");
    // The flag is tested first because the panel may already be gone. An older backstop must not
    // clear the pointer to its successor.
    if (! panelAlive.expired() && panel->backstop == this)
        panel->backstop = nullptr;
}

void InMemoryBackstop::log (std::string what)
{
    if (! panelAlive.expired())
        panel->log ("backstop " + what);
}

void InMemoryBackstop::setNativeFrame (NativeFrame f)
{
    frame = f;
    log ("frame " + text (f));
}

void InMemoryBackstop::setWindowLevel (long newLevel)
{
    level = newLevel;
    log ("level " + std::to_string (newLevel));
}

void InMemoryBackstop::orderFront()
{
    visible = true;
    log ("front");
}

void InMemoryBackstop::orderOut()
{
    visible = false;
    log ("out");
}

void InMemoryBackstop::showSnapshot (std::shared_ptr<const PanelSnapshot> snapshot)
{
    shown = std::move (snapshot);
    log ("shows snapshot " + std::to_string (shownNumber()));
}

void InMemoryBackstop::clearSnapshot()
{
    shown.reset();
    log ("cleared");
}

int InMemoryBackstop::shownNumber() const
{
    // The cast gives null both for no snapshot and for one of another type, so either counts as 0.
    const auto* picture = dynamic_cast<const InMemorySnapshot*> (shown.get());
    return picture != nullptr ? picture->number : 0;
}

//==============================================================================

InMemoryPanel::InMemoryPanel (int width, int height)
    : frame { 0, 0, (double) width, (double) height }
{
}

InMemoryPanel::~InMemoryPanel()
{
    *alive = false;
}

void InMemoryPanel::log (std::string what)
{
    calls.push_back ({ watchClocks().steadyNs(), std::move (what) });
}

void InMemoryPanel::setNativeFrame (NativeFrame f)
{
    // Both comparisons need the old frame, so they come before the assignment. A changed position
    // and size call the watch twice, an unchanged frame not at all, though it is still logged.
    const auto moved = f.x != frame.x || f.y != frame.y;
    const auto resized = f.width != frame.width || f.height != frame.height;
    frame = f;
    log ("frame " + std::to_string ((int) f.x) + " " + std::to_string ((int) f.y) + " " +
         std::to_string ((int) f.width) + " " + std::to_string ((int) f.height));
    // The system tells of a move and of a resize apart, each once the frame has changed.
    for (const auto changed : { moved, resized })
        if (changed && moveWatch)
            moveWatch();
}

void InMemoryPanel::setWindowLevel (long newLevel)
{
    level = newLevel;
    log ("level " + std::to_string (newLevel));
}

void InMemoryPanel::orderFront()
{
    visible = true;
    log ("front");
}

void InMemoryPanel::orderOut()
{
    visible = false;
    // A hidden panel cannot keep the keys; the log shows just "out" for both changes.
    key = false;
    log ("out");
}

void InMemoryPanel::giveKeysBack()
{
    // Ordered out and in: a panel that does not activate the application comes back without the keys.
    if (! key)
        return;
    key = false;
    log ("keys back");
}

std::unique_ptr<BackstopSurface> InMemoryPanel::makeBackstop()
{
    return std::make_unique<InMemoryBackstop> (*this);
}

std::shared_ptr<const PanelSnapshot> InMemoryPanel::snapshot()
{
    // A refused snapshot is neither logged nor counted, so numbers follow the pictures really
    // made.
    if (! snapshotsCanBeMade || frame.width < 1 || frame.height < 1)
        return nullptr;
    log ("snapshot " + std::to_string (++snapshotsTaken));
    return std::make_shared<InMemorySnapshot> (snapshotsTaken);
}

std::function<void()> InMemoryPanel::makeRelease (const PanelRelease& r)
{
    if (! releasesCanBeMade)
        return {};
    // The returned function may be kept longer than the panel, so it holds a weak reference and
    // does nothing once the panel is gone.
    std::weak_ptr<bool> living = alive;
    return [this, living, r]
    {
        if (living.expired())
            return;
        log ("release sent " + std::to_string (r.upType) + " " + text (r.at.x) + " " + text (r.at.y) + " " +
             std::to_string (r.clicks));
        releaseReached();
    };
}

void InMemoryPanel::setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted)
{
    keysWait = std::move (wait);
    keysWanted = std::move (wanted);
}

void InMemoryPanel::takeKeysIfWanted (const std::string& text)
{
    // keysWanted is asked last, only when the panel is visible and lacks the keys. Without that
    // callback the keys are never taken.
    if (! visible || key || ! keysWanted || ! keysWanted())
        return;
    // Traced before key is set, so a trace callback that asks isKey() still gets false.
    if (trace)
        trace (text);
    key = true;
    log ("key");
}

void InMemoryPanel::pressInside (const PanelPress& p)
{
    // Button and pointer are stored before the watch is called, so it can already read them
    // through buttonHeld and mouseInWindow.
    held |= bitOf (p.button);
    pointer = p.at;
    if (mouse.pressed)
        mouse.pressed (p);
    // A press during a held note is not remembered: unlike focusRequest, it starts no later
    // attempt.
    if (key || (keysWait && keysWait()))
        return;
    takeKeysIfWanted ("a click on the part that has the focus takes the keys");
}

void InMemoryPanel::releaseReached()
{
    if (mouse.released)
        mouse.released();
}

void InMemoryPanel::click()
{
    log ("click");
    // Presses the middle of the panel, 200, 150 for a 400 by 300 frame, and logs "click" without a
    // "press" line.
    pressInside ({ 0, 1, { frame.width / 2, frame.height / 2 } });
    held &= ~1u;
    releaseReached();
}

void InMemoryPanel::press (PanelPress p)
{
    log ("press " + std::to_string (p.button) + " " + text (p.at.x) + " " + text (p.at.y));
    pressInside (p);
}

void InMemoryPanel::drag (PanelPoint to)
{
    pointer = to;
    log ("drag " + text (to.x) + " " + text (to.y));
    if (mouse.dragged)
        mouse.dragged();
}

void InMemoryPanel::release (long button)
{
    held &= ~bitOf (button);
    log ("release " + std::to_string (button));
    releaseReached();
}

void InMemoryPanel::loseRelease (long button)
{
    // The held bit clears as in release, but the watch is not called, so the owner can learn of it
    // only by asking buttonHeld.
    held &= ~bitOf (button);
    log ("lost release " + std::to_string (button));
}

void InMemoryPanel::focusRequest()
{
    log ("focus request");
    // Acts only when the keys have to wait; waitingForLetGo keeps repeated requests from starting
    // a second chain of checks.
    if (! visible || key || ! keysWait || waitingForLetGo || ! keysWait())
        return;
    waitingForLetGo = true;
    if (trace)
        trace ("a note is down, so the keys wait for it");
    watchLetGo();
}

void InMemoryPanel::watchLetGo()
{
    std::weak_ptr<bool> living = alive;
    // Each check schedules the next while the note is down. If it is let go after 50 ms, the
    // checks at 20 and 40 go on waiting and the one at 60 takes the keys.
    watchClocks().after (20,
                         [this, living]
                         {
                             const auto still = living.lock();
                             if (still == nullptr || ! *still || ! waitingForLetGo)
                                 return;
                             if (keysWait && keysWait())
                                 return watchLetGo();
                             // Cleared first, so a later request can wait anew. Visibility and
                             // keysWanted are tested now, as either may have changed during the
                             // wait.
                             waitingForLetGo = false;
                             takeKeysIfWanted ("the note was let go, so it takes the keys");
                         });
}

void InMemoryPanel::loseKeys()
{
    key = false;
    log ("resigned key");
}

std::vector<InMemoryPanel::Call> InMemoryPanel::callsOf (const std::string& prefix) const
{
    std::vector<Call> found;
    // Matches at the start of the text only, so "frame" does not find "backstop frame" lines.
    for (const auto& c : calls)
        if (c.what.rfind (prefix, 0) == 0)
            found.push_back (c);
    return found;
}

std::unique_ptr<PanelSurface> InMemoryPanelSystem::makePanel (int width, int height, float, float, float)
{
    auto panel = std::make_unique<InMemoryPanel> (width, height);
    // The caller owns the panel; last is a plain pointer, valid only while the caller keeps it.
    // The colours are ignored.
    last = panel.get();
    ++made;
    return panel;
}

} // namespace vlm::platform
