/*
 * Creates the gallery's pages and lists their short names. The two functions are separate lists
 * kept in the same order by hand.
 */
#include "WidgetPages.h"

#include "CardsPage.h"
#include "ControlsPage.h"
#include "FieldsPage.h"
#include "HeaderPage.h"
#include "SegmentedPage.h"

namespace vlm::gallery
{

// Hands ownership to the caller. The order here is the order from top to bottom in the gallery.
std::vector<std::unique_ptr<juce::Component>> widgetPages()
{
    std::vector<std::unique_ptr<juce::Component>> pages;
    pages.push_back (std::make_unique<HeaderPage>());
    pages.push_back (std::make_unique<SegmentedPage>());
    pages.push_back (std::make_unique<ControlsPage>());
    pages.push_back (std::make_unique<CardsPage>());
    pages.push_back (makeFieldsPage());
    return pages;
}

std::vector<juce::String> widgetPageNames()
{
    return { "header", "segmented", "controls", "cards", "fields" };
}

} // namespace vlm::gallery
