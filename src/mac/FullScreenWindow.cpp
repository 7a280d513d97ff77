#include "mac/FullScreenWindow.h"

namespace vlm::ui
{

FullScreenWindow::FullScreenWindow (juce::Component& view, int width, int height, juce::Colour background)
    : shown (&view)
    , nominalWidth (width)
    , nominalHeight (height)
{
    host.background = background;
    host.setOpaque (true);
    host.addAndMakeVisible (view);
}

FullScreenWindow::~FullScreenWindow()
{
    if (shown != nullptr && shown->getParentComponent() == &host)
    {
        host.removeChildComponent (shown);
        shown->setTransform ({});
    }
    if (host.isOnDesktop())
        host.removeFromDesktop();
}

void FullScreenWindow::enter (juce::Rectangle<int> wholeArea, juce::Rectangle<int>)
{
    host.setBounds (wholeArea);
    if (! host.isOnDesktop())
        host.addToDesktop (0); // borderless, no title bar
    host.setVisible (true);
    on = true;
    placeView();
    trace ("entered");
}

void FullScreenWindow::leave()
{
    if (! on)
        return;
    on = false;
    host.setVisible (false);
    if (host.isOnDesktop())
        host.removeFromDesktop();
    trace ("left");
    if (onLeft)
        onLeft();
}

void FullScreenWindow::setZoom (float newZoom)
{
    zoom = newZoom;
    placeView();
}

void FullScreenWindow::setView (juce::Component& view)
{
    if (shown == &view)
        return;
    if (shown != nullptr && shown->getParentComponent() == &host)
    {
        host.removeChildComponent (shown);
        shown->setTransform ({});
    }
    shown = &view;
    host.addAndMakeVisible (view);
    placeView();
}

float FullScreenWindow::fitZoom() const
{
    if (nominalWidth <= 0 || nominalHeight <= 0)
        return 1.0f;
    return juce::jmin ((float) host.getWidth() / (float) nominalWidth,
                       (float) host.getHeight() / (float) nominalHeight);
}

void FullScreenWindow::placeView()
{
    if (shown == nullptr)
        return;
    shown->setBounds (0, 0, nominalWidth, nominalHeight);
    // Centred in the window at the zoom, like a picture on a wall.
    const auto x = ((float) host.getWidth() - (float) nominalWidth * zoom) * 0.5f;
    const auto y = ((float) host.getHeight() - (float) nominalHeight * zoom) * 0.5f;
    shown->setTransform (juce::AffineTransform::scale (zoom).translated (juce::jmax (0.0f, x), juce::jmax (0.0f, y)));
}

void FullScreenWindow::trace (const juce::String& text)
{
    if (onTrace)
        onTrace (text);
}

} // namespace vlm::ui
