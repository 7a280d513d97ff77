#include "curve_view/LaneTools.h"

#include "ui_kit/PlaceText.h"

namespace vlm::ui
{

LaneTools::LaneTools (GridEditor& e, juce::Component& p)
    : editor (e)
    , parent (p)
{
}

void LaneTools::setMusical (bool isMusical)
{
    musical = isMusical;
}

void LaneTools::refresh()
{
    ++refreshes;
}

void LaneTools::layOutToolbar (juce::Rectangle<int> area)
{
    toolbar = area;
}

void LaneTools::layOutSnapRow (juce::Rectangle<int> area)
{
    snapRow = area;
}

void LaneTools::paintLabels (juce::Graphics& g)
{
    if (snapRow.isEmpty())
        return;
    const auto half = snapRow.getWidth() / 2;
    drawLabel (g, "Snap", snapRow.withWidth (half).toFloat(), juce::Justification::centredLeft);
    drawLabel (g, "Zoom", snapRow.withTrimmedLeft (half).toFloat(), juce::Justification::centredLeft);
}

} // namespace vlm::ui
