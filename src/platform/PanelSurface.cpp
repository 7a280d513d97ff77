#include "platform/PanelSurface.h"
#include "platform/InForce.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::platform
{
namespace
{

double firstScreenHeightOfDesktop()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    return displays.isEmpty() ? 0.0 : (double) displays.getReference (0).totalArea.getHeight();
}

/** A borderless top-level window; the host component is embedded in its native window. */
class LinuxPanel : public PanelSurface
{
public:
    LinuxPanel (int width, int height, juce::Colour background)
    {
        window.colour = background;
        window.setOpaque (true);
        window.setSize (width, height);
    }

    ~LinuxPanel() override
    {
        if (window.content != nullptr)
            window.content->removeMouseListener (&presses);
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    void setNativeFrame (NativeFrame f) override
    {
        // The same first-screen height turns the frame back, so the round trip is exact.
        const auto h = firstScreenHeightOfDesktop();
        window.setBounds (juce::roundToInt (f.x), juce::roundToInt (h - f.y - f.height), juce::roundToInt (f.width),
                          juce::roundToInt (f.height));
    }

    NativeFrame nativeFrame() const override
    {
        const auto h = firstScreenHeightOfDesktop();
        const auto b = window.getBounds();
        return { (double) b.getX(), h - b.getY() - b.getHeight(), (double) b.getWidth(), (double) b.getHeight() };
    }

    void setWindowLevel (long newLevel) override
    {
        level = newLevel;
        // JUCE can only change a Linux window's stacking by making the window again, which would
        // take the embedded view with it: the level counts until the window is first shown.
        if (! window.isOnDesktop())
            window.setAlwaysOnTop (newLevel > 0);
    }
    long windowLevel() const override { return level; }

    void orderFront() override
    {
        ensureOnDesktop();
        window.setVisible (true);
        window.toFront (false);
    }
    void orderOut() override { window.setVisible (false); }
    bool isVisible() const override { return window.isVisible() && window.isOnDesktop(); }

    // No host application waits for the keyboard here, so the panel never counts as holding it:
    // the watch then never takes the focus from the view to hand the keys back.
    bool isKey() const override { return false; }

    void* contentView() override
    {
        ensureOnDesktop();
        return window.getWindowHandle();
    }

    void contentPlaced (juce::Component& c) override
    {
        // Both stay in JUCE's always-on-top group, where the embedded one is kept in front.
        c.setAlwaysOnTop (true);
        if (window.content != nullptr)
            window.content->removeMouseListener (&presses);
        window.content = &c;
        // The content is a window of its own inside the panel's, so its presses are the panel's.
        c.addMouseListener (&presses, true);
    }

    // Linux has no application in front to hand the keyboard to; the focus stays where it is.
    void giveKeysBack() override {}
    void setTrace (std::function<void (const std::string&)> t) override { trace = std::move (t); }
    void setKeysWaitWhile (std::function<bool()>, std::function<bool()>) override {}

    void setMouseWatch (PanelMouseWatch watch) override { presses.watch = std::move (watch); }

    bool buttonHeld (long button) const override
    {
        // Asks the X server, not the last event JUCE saw.
        const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
        return button == 0   ? mods.isLeftButtonDown()
               : button == 1 ? mods.isRightButtonDown()
                             : mods.isMiddleButtonDown();
    }

    PanelPoint mouseInWindow() const override
    {
        const auto at =
            window.getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition());
        return { (double) at.x, (double) at.y };
    }

    std::function<void()> makeRelease (const PanelRelease& release) override
    {
        // JUCE's own mouse-up path: the peer of the content, with the buttons as the server has
        // them. Only while JUCE still counts the press as held: a release it saw went elsewhere
        // (to a menu the press opened), and one sent now would only move its pointer back.
        juce::Component::SafePointer<juce::Component> content = window.content.getComponent();
        if (content == nullptr || content->getPeer() == nullptr ||
            ! juce::Desktop::getInstance().getMainMouseSource().isDragging())
            return {};
        return [content, release]
        {
            if (content == nullptr)
                return;
            if (auto* peer = content->getPeer())
                peer->handleMouseEvent (
                    juce::MouseInputSource::InputSourceType::mouse, { (float) release.at.x, (float) release.at.y },
                    juce::ModifierKeys::getCurrentModifiersRealtime(), juce::MouseInputSource::defaultPressure,
                    juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        };
    }

    // A backstop would need a snapshot of the window shown under it without a flash, which an
    // X11 window without a compositor cannot give; and the keys never go back here anyway.
    std::unique_ptr<BackstopSurface> makeBackstop() override { return nullptr; }
    std::shared_ptr<const PanelSnapshot> snapshot() override { return nullptr; }
    void setMoveWatch (std::function<void()>) override {}

private:
    struct Window : juce::Component
    {
        juce::Colour colour;
        juce::Component::SafePointer<juce::Component> content;
        void paint (juce::Graphics& g) override { g.fillAll (colour); }

        // JUCE hands a press to the front-most of its desktop windows that holds the point. The
        // panel's own window is brought to that front each time it is mapped or raised, which would
        // put it before the component embedded in it: the embedded one goes back in front.
        void broughtToFront() override
        {
            if (content != nullptr && content->isOnDesktop())
                content->toFront (false);
        }
    };

    /** Hears the presses, drags and releases anywhere in the content, in the content's
        coordinates (the content fills the panel, so they are the window's). */
    struct Presses : juce::MouseListener
    {
        PanelMouseWatch watch;

        void mouseDown (const juce::MouseEvent& e) override
        {
            if (! watch.pressed || e.originalComponent == nullptr)
                return;
            const auto button = e.mods.isLeftButtonDown() ? 0L : e.mods.isRightButtonDown() ? 1L : 2L;
            const auto at = e.getEventRelativeTo (e.originalComponent->getTopLevelComponent()).position;
            watch.pressed ({ button, (long) e.getNumberOfClicks(), { (double) at.x, (double) at.y } });
        }
        void mouseDrag (const juce::MouseEvent&) override
        {
            if (watch.dragged)
                watch.dragged();
        }
        void mouseUp (const juce::MouseEvent&) override
        {
            if (watch.released)
                watch.released();
        }
    };

    void ensureOnDesktop()
    {
        if (! window.isOnDesktop())
            window.addToDesktop (0); // no title bar, no border
    }

    Window window;
    Presses presses;
    long level = 0;
    std::function<void (const std::string&)> trace;
};
} // namespace

std::unique_ptr<PanelSurface> SystemPanelSystem::makePanel (int width, int height, float red, float green, float blue)
{
    return std::make_unique<LinuxPanel> (width, height, juce::Colour::fromFloatRGBA (red, green, blue, 1.0f));
}

double SystemPanelSystem::firstScreenHeight()
{
    return firstScreenHeightOfDesktop();
}

PanelSystem& panelSystem()
{
    return InForce<PanelSystem, SystemPanelSystem>::get();
}

void setPanelSystem (PanelSystem* panels)
{
    InForce<PanelSystem, SystemPanelSystem>::set (panels);
}

} // namespace vlm::platform
