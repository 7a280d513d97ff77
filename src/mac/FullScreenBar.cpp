#include "mac/FullScreenBar.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

FullScreenBar::FullScreenBar()
{
    exit.setButtonText ("EXIT FULL SCREEN");
    exit.setWantsKeyboardFocus (false);
    exit.onClick = [this]
    {
        if (onExit)
            onExit();
    };
    const auto theme = fwk::ui::theme::current();
    exit.setColour (juce::TextButton::buttonColourId, theme->fieldBackground);
    exit.setColour (juce::TextButton::textColourOffId, theme->text);
    addAndMakeVisible (exit);
}

void FullScreenBar::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    g.fillAll (theme->panelBackground);
    g.setColour (theme->textSecondary);
    g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 12.5f, false));
    placeText (g, "Full screen is active.", getLocalBounds().withTrimmedLeft (16).withWidth (300).toFloat(),
               juce::Justification::centredLeft, true);
}

void FullScreenBar::resized()
{
    const auto h = juce::jmin (getHeight(), 48);
    exit.setBounds (getWidth() - 16 - 150, (getHeight() - juce::jmin (h, 28)) / 2, 150, juce::jmin (h, 28));
}

} // namespace vlm::ui
