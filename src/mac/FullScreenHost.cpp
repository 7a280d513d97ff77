/*
 * Holds one borrowed view and fits it to the host's size, using the size and zoom from
 * fullScreenLayout. A view that leaves, by replacement or destruction, loses its scale so it can
 * be used elsewhere at its own size. Key presses that reach the host are consumed unless another
 * native window holds the keys.
 */
#include "mac/FullScreenWindow.h"

#include "platform/KeyboardFocus.h"
#include "platform/WindowLayer.h"

namespace vlm::ui
{

FullScreenWindow::Host::Host (juce::Component& v, int width, int height, juce::Colour colour)
    : view (&v)
    , nominalWidth (width)
    , nominalHeight (height)
    , background (colour)
{
    setOpaque (true);
    addAndMakeVisible (v);
}

FullScreenWindow::Host::~Host()
{
    // The view may already have been moved to another parent, whose transform must not be
    // disturbed.
    if (view != nullptr && view->getParentComponent() == this)
    {
        removeChildComponent (view);
        view->setTransform ({});
    }
}

void FullScreenWindow::Host::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void FullScreenWindow::Host::setView (juce::Component& next)
{
    if (view == &next)
        return;
    if (view != nullptr && view->getParentComponent() == this)
    {
        removeChildComponent (view);
        view->setTransform ({});
    }
    view = &next;
    addAndMakeVisible (next);
    // The host's own size has not changed, so the new view must be laid out explicitly.
    resized();
}

void FullScreenWindow::Host::resized()
{
    // Also keeps zero sizes out of the layout's divisions.
    if (getWidth() < 1 || getHeight() < 1 || view == nullptr || nominalWidth < 1 || nominalHeight < 1)
        return;
    const auto layout = fullScreenLayout (getWidth(), getHeight(), nominalWidth, nominalHeight, zoom);
    view->setTransform ({});
    view->setBounds (0, 0, layout.width, layout.height);
    view->setTransform (juce::AffineTransform::scale (layout.zoom));
}

bool FullScreenWindow::Host::keyPressed (const juce::KeyPress& key)
{
    // A key meant for another native window (a dialog of the host over the panel) goes there.
    if (auto* peer = getPeer())
        if (auto* keyWindow = keyEventWindow();
            keyWindow != nullptr && keyWindow != windowOfView (peer->getNativeHandle()))
            return false;

    if (key.getModifiers().isCommandDown() && onCommandKey)
    {
        platform::keyboardFocus().commitFocusedText(); // what is being typed counts before the warning
        onCommandKey (key);
    }
    // Runs for command keys too, after onCommandKey.
    if (onUnusedKey)
        onUnusedKey();
    return true;
}

} // namespace vlm::ui
