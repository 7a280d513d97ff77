/*
 * Builds a tooltip window that takes its background, text and outline colours from the current
 * theme once, at construction, and does not look them up again.
 */
#include "ui_kit/TooltipHost.h"

#include "ui_kit/Theme.h"

namespace fwk::ui
{

TooltipHost::TooltipHost (juce::Component* parent, int delayMs)
    : juce::TooltipWindow (parent, delayMs)
{
    const auto theme = theme::current();
    setColour (juce::TooltipWindow::backgroundColourId, theme->tooltipBackground);
    setColour (juce::TooltipWindow::textColourId, theme->text);
    setColour (juce::TooltipWindow::outlineColourId, theme->controlOutline);
}

TooltipHost::~TooltipHost() = default;

} // namespace fwk::ui
