#include "ui_kit/VlmLookAndFeel.h"

#include "platform/MenuWindowLayer.h"

namespace vlm::ui
{
namespace
{
bool modalComponentShown()
{
    return juce::Component::getCurrentlyModalComponent() != nullptr;
}
} // namespace

VlmLookAndFeel::VlmLookAndFeel() = default;
VlmLookAndFeel::~VlmLookAndFeel() = default;

void VlmLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    if (auto* peer = window.getPeer())
        passKeyUpsPastMenus (peer->getNativeHandle(), &modalComponentShown);

    if (! window.isOnDesktop())
        return;

    auto& layer = platform::menuWindowLayer();
    if (auto* peer = window.getPeer(); peer != nullptr && layer.isTiedToParent (peer->getNativeHandle()))
    {
        // A menu tied to its parent window would close with it and take the host's keys; shown as
        // a free top-level window it behaves like the host's own menus.
        const int flags = peer->getStyleFlags();
        const auto bounds = window.getBounds();
        window.removeFromDesktop();
        window.addToDesktop (flags, nullptr);
        window.setBounds (bounds);
    }

    if (auto* peer = window.getPeer())
        holdMenuLevel (peer->getNativeHandle());
}

} // namespace vlm::ui
