#include "curve_view/TempoCard.h"

#include "ui_kit/Theme.h"

namespace vlm::ui
{

TempoCard::TempoCard (VlmProcessor& processor)
    : editor (processor, GridEditor::Layer::tempo)
{
    addAndMakeVisible (editor);
}

void TempoCard::close (bool commit)
{
    editor.endTyping (commit);
    setVisible (false);
    if (onClosed)
        onClosed();
}

void TempoCard::place (juce::Rectangle<int> cardArea)
{
    card = cardArea;
    resized();
}

void TempoCard::follow (int slot, bool keepView)
{
    if (keepView)
        editor.followSlot (slot);
    else
        editor.setSlot (slot);
}

void TempoCard::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    g.setColour (theme->panelBackground);
    g.fillRoundedRectangle (card.toFloat(), 8.0f);
}

void TempoCard::visibilityChanged()
{
    if (isVisible())
        startTimerHz (30);
    else
        stopTimer();
}

void TempoCard::timerCallback()
{
    editor.refresh();
}

void TempoCard::resized()
{
    editor.setBounds (card.reduced (16));
}

} // namespace vlm::ui
