/*
 * Stacks the pages it is given, in their order, and sizes itself to hold them. Pages must be
 * non-null and already sized, since their heights set the positions.
 */
#include "GalleryContent.h"

#include "ui_kit/Theme.h"

namespace vlm::gallery
{

GalleryContent::GalleryContent (std::vector<std::unique_ptr<juce::Component>> shown)
    : pages (std::move (shown))
{
    int width = 0, y = 0;
    for (auto& page : pages)
    {
        page->setTopLeftPosition (0, y);
        addAndMakeVisible (*page);
        y += page->getHeight();
        width = std::max (width, page->getWidth());
    }
    setSize (width, y);
}

GalleryContent::~GalleryContent() = default;

void GalleryContent::paint (juce::Graphics& g)
{
    // Shows beside pages narrower than the widest.
    g.fillAll (fwk::ui::theme::current()->panelBackground);
}

} // namespace vlm::gallery
