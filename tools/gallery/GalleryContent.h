#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace vlm::gallery
{

/** Every gallery page stacked top to bottom, as wide as the widest. */
class GalleryContent : public juce::Component
{
public:
    explicit GalleryContent (std::vector<std::unique_ptr<juce::Component>> pages);
    ~GalleryContent() override;

    void paint (juce::Graphics& g) override;

private:
    std::vector<std::unique_ptr<juce::Component>> pages;
};

} // namespace vlm::gallery
