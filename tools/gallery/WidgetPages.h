#pragma once

#include "GalleryPage.h"

#include <functional>
#include <memory>
#include <vector>

namespace vlm::gallery
{

/** Every page of the gallery, in the order it shows them; each call builds fresh pages. Make the
    product's look the default first. Message thread only. */
std::vector<std::unique_ptr<juce::Component>> widgetPages();

/** The pages' names, in the same order, for pictures and benches. */
std::vector<juce::String> widgetPageNames();

} // namespace vlm::gallery
