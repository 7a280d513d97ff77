#include "mac/FloatingPanel.h"

#include "mac/ReleaseWatch.h"
#include "platform/WatchClocks.h"
#include "platform/WindowQueries.h"

#include <cmath>

namespace vlm::ui
{

struct FloatingPanel::Impl
{
    explicit Impl (std::unique_ptr<platform::PanelSurface> surface)
        : panel (std::move (surface))
        , releases (*panel)
    {
    }

    std::unique_ptr<platform::PanelSurface> panel;
    long level = 3;
    std::unique_ptr<platform::BackstopSurface> backstop;
    /** Snapshots still shown in the backstop. */
    int32_t snapshots = 0;
    ReleaseWatch releases;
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
                                           work (alive);
                                   });
}

using ImplPtr = std::shared_ptr<FloatingPanel::Impl>;

bool sameFrame (platform::NativeFrame a, platform::NativeFrame b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

/** Says the level again soon: the window server sometimes drops a level set while a window is
    ordered in. Levels below 4 are left alone. */
void setLevelAgainSoon (const ImplPtr& impl)
{
    if (impl->level < 4)
        return;
    for (const auto ms : { 150, 500, 1000 })
        later (impl, ms,
               [] (const ImplPtr& i)
               {
                   if (i->panel->isVisible() && i->level > 3)
                   {
                       i->panel->setWindowLevel (i->level - 1);
                       i->panel->setWindowLevel (i->level);
                   }
               });
}

/** The backstop over the panel's frame, one level below it. */
void placeBackstop (FloatingPanel::Impl& i)
{
    const auto frame = i.panel->nativeFrame();
    if (! sameFrame (i.backstop->nativeFrame(), frame))
        i.backstop->setNativeFrame (frame);
    i.backstop->setWindowLevel (i.level - 1);
}

void orderInBackstop (const ImplPtr& impl)
{
    placeBackstop (*impl);
    impl->backstop->orderFront();
    // Its level is said again as the panel's is; not while it shows a snapshot, which must not
    // move a level away from the panel it stands in for.
    for (const auto ms : { 150, 500, 1000 })
        later (impl, ms,
               [] (const ImplPtr& i)
               {
                   auto* b = i->backstop.get();
                   if (b == nullptr || ! b->isVisible() || b->holdsSnapshot())
                       return;
                   const auto own = b->windowLevel();
                   b->setWindowLevel (own - 1);
                   b->setWindowLevel (own);
               });
}

/** Ordered out and in, which hands the keys back; at a raised level it comes back one level up
    and steps between the two levels until it rests on its own. */
void orderOutAndIn (const ImplPtr& impl)
{
    impl->panel->giveKeysBack();
    if (impl->level < 4)
        return;
    impl->panel->setWindowLevel (impl->level + 1);
    for (int i = 1; i <= 9; ++i)
        later (impl, 20 * i,
               [i] (const ImplPtr& p)
               {
                   if (p->panel->isVisible())
                       p->panel->setWindowLevel (i % 2 == 1 ? p->level : p->level + 1);
               });
    setLevelAgainSoon (impl);
}
} // namespace

long FloatingPanel::windowLevelOf (Level level) noexcept
{
    return level == topLevel ? 27 : level == normalLevel ? 0 : 3;
}

FloatingPanel::FloatingPanel (int width, int height, float red, float green, float blue)
    : impl (std::make_shared<Impl> (platform::panelSystem().makePanel (width, height, red, green, blue)))
{
    impl->level = 27;
    impl->panel->setWindowLevel (27);
    // What the window hears of the mouse goes to the release watch while the panel lives.
    std::weak_ptr<Impl> weak = impl;
    platform::PanelMouseWatch watch;
    watch.pressed = [weak] (const platform::PanelPress& press)
    {
        if (auto i = weak.lock())
            i->releases.pressed (press);
    };
    watch.released = [weak]
    {
        if (auto i = weak.lock())
            i->releases.released();
    };
    watch.dragged = [weak]
    {
        if (auto i = weak.lock())
            i->releases.dragged();
    };
    impl->panel->setMouseWatch (std::move (watch));
}

FloatingPanel::~FloatingPanel()
{
    setBackstop (false);
    impl->panel->setMouseWatch ({});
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
    if (impl->backstop != nullptr)
        impl->backstop->setWindowLevel (wanted - 1);
}

long FloatingPanel::windowLevel() const
{
    return impl->level;
}

void FloatingPanel::show()
{
    impl->panel->setWindowLevel (impl->level);
    impl->panel->orderFront();
    if (impl->backstop != nullptr)
        orderInBackstop (impl);
    setLevelAgainSoon (impl);
}

void FloatingPanel::hide()
{
    impl->panel->orderOut();
    if (impl->backstop != nullptr)
        impl->backstop->orderOut();
}

void FloatingPanel::raise()
{
    if (! impl->panel->isVisible())
        return;
    impl->panel->setWindowLevel (impl->level + 1);
    later (impl, 50, [] (const ImplPtr& i) { i->panel->setWindowLevel (i->level); });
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
    auto* backstop = impl->backstop.get();
    if (backstop == nullptr || ! backstop->isVisible())
        return orderOutAndIn (impl);
    auto picture = impl->panel->snapshot();
    if (picture == nullptr)
        return orderOutAndIn (impl);

    // The backstop shows the panel as it is while the panel goes out and comes back in, so the
    // screen does not flash; the picture goes once the panel has had time to draw itself again.
    placeBackstop (*impl);
    backstop->showSnapshot (std::move (picture));
    ++impl->snapshots;
    later (impl, 34,
           [] (const ImplPtr& i)
           {
               if (i->panel->isKey())
                   orderOutAndIn (i);
               later (i, 600,
                      [] (const ImplPtr& j)
                      {
                          if (--j->snapshots <= 0 && j->backstop != nullptr)
                              j->backstop->clearSnapshot();
                      });
           });
}

void FloatingPanel::setBackstop (bool on)
{
    if (on == (impl->backstop != nullptr))
        return;
    if (! on)
    {
        impl->panel->setMoveWatch ({});
        impl->backstop->orderOut();
        impl->backstop.reset();
        return;
    }
    impl->backstop = impl->panel->makeBackstop();
    if (impl->backstop == nullptr)
        return; // this system has none: the keys go back without one
    // A snapshot of the panel where it no longer stands would show a ghost of it.
    std::weak_ptr<Impl> weak = impl;
    impl->panel->setMoveWatch (
        [weak]
        {
            auto i = weak.lock();
            if (i == nullptr || i->backstop == nullptr)
                return;
            i->backstop->clearSnapshot();
            placeBackstop (*i);
        });
    if (impl->panel->isVisible())
        orderInBackstop (impl);
}

bool FloatingPanel::hasBackstop() const
{
    return impl->backstop != nullptr;
}

int32_t FloatingPanel::snapshotsShown() const
{
    return impl->snapshots;
}

std::optional<AwaitedRelease> FloatingPanel::awaitedRelease() const
{
    return impl->releases.awaited();
}

void FloatingPanel::setTrace (std::function<void (const std::string&)> trace)
{
    impl->releases.setTrace (trace);
    impl->panel->setTrace (std::move (trace));
}

void FloatingPanel::setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted)
{
    impl->panel->setKeysWaitWhile (std::move (wait), std::move (wanted));
}

} // namespace vlm::ui
