#pragma once

#include "curve_view/GridEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VlmProcessor;

namespace vlm::ui
{

/** The tempo window: a card over the main view with the slot's tempo curve editor (layer 1).
    This plain form holds the editor and its place; the tempo controls join it later. */
class TempoCard : public juce::Component, private juce::Timer
{
public:
    explicit TempoCard (VlmProcessor& processor);

    /** Ends the editor's typing (kept when `commit`), hides the card and calls onClosed. */
    void close (bool commit);
    /** Stores the card's area inside this component and lays it out again. */
    void place (juce::Rectangle<int> cardArea);
    /** Follows a slot like the lane: keeping the view, or showing the whole curve. */
    void follow (int slot, bool keepView);

    GridEditor& tempoEditor() noexcept { return editor; }
    juce::Rectangle<int> cardArea() const noexcept { return card; }

    std::function<void()> onClosed;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Polls the tempo editor at 30 Hz while the card shows, so that it follows the slot and its
        status line expires. */
    void visibilityChanged() override;

private:
    void timerCallback() override;

    GridEditor editor;
    juce::Rectangle<int> card;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoCard)
};

} // namespace vlm::ui
