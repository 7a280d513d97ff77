/*
 * Draws a one-sentence bar with an exit button at its right. resized() places the button from its
 * measured caption, and wordsArea() derives the sentence's room from the button's position, so
 * paint() relies on the layout being done first.
 */
#include "mac/FullScreenBar.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{

FullScreenBar::FullScreenBar()
{
    exit.onClick = [this]
    {
        if (onExit)
            onExit();
    };
    addAndMakeVisible (exit);
}

FullScreenBar::~FullScreenBar() = default;

juce::Rectangle<float> FullScreenBar::wordsArea() const
{
    const auto left = 16.0f;
    const auto right = (float) exit.getX() - 12.0f;
    // Happens when the bar is too narrow; a zero width is returned, not a negative one.
    if (right < left)
        return { right, 0.0f, 0.0f, (float) getHeight() };
    return { left, 0.0f, right - left, (float) getHeight() };
}

void FullScreenBar::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    g.setGradientFill (
        juce::ColourGradient::vertical (theme->backdropTop, 0.0f, theme->backdropBottom, (float) getHeight()));
    g.fillAll();

    const juce::String words ("Full screen is active.");
    const auto area = wordsArea();
    g.setColour (theme->text);
    g.setFont (
        fittedFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 13.0f, "Semibold"), words, area.getWidth()));
    placeText (g, words, area, juce::Justification::centredLeft, true);
}

void FullScreenBar::resized()
{
    juce::GlyphArrangement caption;
    caption.addLineOfText (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 10.0f, "Bold"), exit.caption, 0.0f,
                           0.0f);
    const auto measured = (int) std::lround (caption.getBoundingBox (0, -1, true).getWidth());
    const auto buttonWidth = juce::jmax (26, measured) + 28;
    const auto inner = juce::jmax (0, getWidth() - 32);
    const auto used = juce::jmin (inner, buttonWidth);
    // The button sits against the right margin: at width 520 with a 100 px caption it is 128 wide,
    // x = 376, ending at 504. When it exceeds the inner width it is centred there and overhangs
    // both sides.
    const auto x = 16 + (inner - used) + (used - buttonWidth) / 2;
    const auto y = (juce::jmax (0, getHeight()) - 26) / 2;
    exit.setBounds (x, y, buttonWidth, 26);
}

} // namespace vlm::ui
