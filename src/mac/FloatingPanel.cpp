#include "mac/FloatingPanel.h"

#include "platform/WatchClocks.h"
#include "platform/WindowQueries.h"

#include <cmath>

namespace vlm::ui
{

struct FloatingPanel::Impl
{
    std::unique_ptr<platform::PanelSurface> panel;
    long level = 3;
};

namespace
{
int roundHalfAway (double v)
{
    return (int) std::lround (v);
}

/** Runs `work` on the message thread after `ms` when the panel still exists. */
template <typename Impl, typename Work> void later (const std::shared_ptr<Impl>& impl, int ms, Work work)
{
    std::weak_ptr<Impl> weak = impl;
    platform::watchClocks().after (ms,
                                   [weak, work]
                                   {
                                       if (auto alive = weak.lock())
                                           work (*alive);
                                   });
}
} // namespace

long FloatingPanel::windowLevelOf (Level level) noexcept
{
    return level == topLevel ? 27 : level == normalLevel ? 0 : 3;
}

FloatingPanel::FloatingPanel (int width, int height, float red, float green, float blue)
    : impl (std::make_shared<Impl>())
{
    impl->panel = platform::panelSystem().makePanel (width, height, red, green, blue);
    impl->level = 27;
    impl->panel->setWindowLevel (27);
}

FloatingPanel::~FloatingPanel()
{
    impl->panel->setBackstop (false);
    impl->panel->orderOut();
}

platform::PanelSurface& FloatingPanel::surface() const
{
    return *impl->panel;
}

void* FloatingPanel::getContentView() const
{
    return impl->panel->contentView();
}

void FloatingPanel::setFrame (int x, int y, int width, int height)
{
    // The window system counts from the bottom of the first screen; no screen counts as height 0.
    const auto h = platform::panelSystem().firstScreenHeight();
    impl->panel->setNativeFrame ({ (double) x, h - y - height, (double) width, (double) height });
}

FloatingPanel::Frame FloatingPanel::getFrame() const
{
    const auto h = platform::panelSystem().firstScreenHeight();
    const auto f = impl->panel->nativeFrame();
    return { roundHalfAway (f.x), roundHalfAway (h - f.y - f.height), roundHalfAway (f.width),
             roundHalfAway (f.height) };
}

void FloatingPanel::setLevel (Level level)
{
    const auto wanted = windowLevelOf (level);
    if (wanted == impl->level)
        return;
    impl->level = wanted;
    impl->panel->setWindowLevel (wanted);
}

long FloatingPanel::windowLevel() const
{
    return impl->level;
}

void FloatingPanel::setLevelAgainSoon()
{
    if (impl->level < 4)
        return;
    // The window server sometimes drops a level set while a window is ordered in: say it again.
    for (const auto ms : { 150, 500, 1000 })
        later (impl, ms,
               [] (Impl& i)
               {
                   if (i.panel->isVisible() && i.level > 3)
                   {
                       i.panel->setWindowLevel (i.level - 1);
                       i.panel->setWindowLevel (i.level);
                   }
               });
}

void FloatingPanel::show()
{
    impl->panel->setWindowLevel (impl->level);
    impl->panel->orderFront();
    setLevelAgainSoon();
}

void FloatingPanel::hide()
{
    impl->panel->orderOut();
}

void FloatingPanel::raise()
{
    if (! impl->panel->isVisible())
        return;
    impl->panel->setWindowLevel (impl->level + 1);
    later (impl, 50, [] (Impl& i) { i.panel->setWindowLevel (i.level); });
}

bool FloatingPanel::isShowing() const
{
    return impl->panel->isVisible();
}

bool FloatingPanel::hasKeys() const
{
    return impl->panel->isKey();
}

bool FloatingPanel::onScreenHere (int32_t hostPid) const
{
    if (! isShowing() || impl->level <= 0)
        return false;
    const auto frame = getFrame();
    const auto self = thisAppId();
    const auto list = platform::windowServer().onScreenWindows();
    if (! list)
        return true;
    for (const auto& w : *list)
        if ((w.ownerPid == hostPid || w.ownerPid == self) && w.layer == impl->level && withinAPointOf (w, frame))
            return true;
    return false;
}

void FloatingPanel::giveKeysBack()
{
    if (! impl->panel->isKey())
        return;
    impl->panel->giveKeysBack();
    if (impl->level < 4)
        return;
    // Ordered back in one level up, then stepped between the two levels until it rests on its own.
    impl->panel->setWindowLevel (impl->level + 1);
    for (int i = 1; i <= 9; ++i)
        later (impl, 20 * i,
               [i] (Impl& p)
               {
                   if (p.panel->isVisible())
                       p.panel->setWindowLevel (i % 2 == 1 ? p.level : p.level + 1);
               });
    setLevelAgainSoon();
}

void FloatingPanel::setBackstop (bool on)
{
    impl->panel->setBackstop (on);
}

void FloatingPanel::setTrace (std::function<void (const std::string&)> trace)
{
    impl->panel->setTrace (std::move (trace));
}

void FloatingPanel::setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted)
{
    impl->panel->setKeysWaitWhile (std::move (wait), std::move (wanted));
}

} // namespace vlm::ui
