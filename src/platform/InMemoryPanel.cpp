#include "platform/InMemoryPanel.h"

namespace vlm::platform
{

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
    frame = f;
    log ("frame " + std::to_string ((int) f.x) + " " + std::to_string ((int) f.y) + " " +
         std::to_string ((int) f.width) + " " + std::to_string ((int) f.height));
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

void InMemoryPanel::setBackstop (bool on)
{
    if (backstop == on)
        return;
    backstop = on;
    log (on ? "backstop on" : "backstop off");
}

void InMemoryPanel::setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted)
{
    keysWait = std::move (wait);
    keysWanted = std::move (wanted);
}

void InMemoryPanel::takeKeysIfWanted (const std::string& text)
{
    if (! visible || key || ! keysWanted || ! keysWanted())
        return;
    if (trace)
        trace (text);
    key = true;
    log ("key");
}

void InMemoryPanel::click()
{
    log ("click");
    if (key || (keysWait && keysWait()))
        return;
    takeKeysIfWanted ("a click on the part that has the focus takes the keys");
}

void InMemoryPanel::focusRequest()
{
    log ("focus request");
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
    watchClocks().after (20,
                         [this, living]
                         {
                             const auto still = living.lock();
                             if (still == nullptr || ! *still || ! waitingForLetGo)
                                 return;
                             if (keysWait && keysWait())
                                 return watchLetGo();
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
    for (const auto& c : calls)
        if (c.what.rfind (prefix, 0) == 0)
            found.push_back (c);
    return found;
}

std::unique_ptr<PanelSurface> InMemoryPanelSystem::makePanel (int width, int height, float, float, float)
{
    auto panel = std::make_unique<InMemoryPanel> (width, height);
    last = panel.get();
    ++made;
    return panel;
}

} // namespace vlm::platform
