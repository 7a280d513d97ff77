#pragma once

#include "GalleryPage.h"

namespace vlm::gallery
{

/** The small controls: label menu, label toggle, lock, menu chip, mini and sign buttons, each at
    rest, hovered, on or open, and disabled where they can be. */
class ControlsPage : public GalleryPage
{
public:
    ControlsPage();
    void paint (juce::Graphics& g) override;

private:
    std::vector<juce::Rectangle<float>> captions; // under the label menus, drawn by the page as owners do
};

} // namespace vlm::gallery
