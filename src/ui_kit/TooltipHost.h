#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui
{

/** The tooltip window of the kit, in the theme's colours. */
class TooltipHost : public juce::TooltipWindow
{
public:
    TooltipHost (juce::Component* parent, int delayMs);
    ~TooltipHost() override;
};

} // namespace fwk::ui
