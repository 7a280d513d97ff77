#pragma once

#include "curve_view/GridEditor.h"
#include "curve_view/TempoPanel.h"
#include "ui_kit/PanelButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VlmProcessor;

namespace vlm::ui
{

/** The tempo window: a card laid over the owner's whole view, dimming it, with a title strip
    (the slot's name for it and DONE) above the tempo panel. The owner gives the card its bounds
    and the area the window is drawn in, opens it for a slot, re-targets it when its focus moves,
    and learns through onClosed that it closed. DONE and a press outside the area close it keeping
    what was typed; Escape closes it dropping what was typed. Message thread only. */
class TempoCard : public juce::Component
{
public:
    explicit TempoCard (VlmProcessor& processor);
    /** Drops any typing, so no field reaches the processor while the card goes. */
    ~TempoCard() override;

    /** Shows the window in `area` for a slot (held to 0..255), with the editor reset to it, in
        front and with the keyboard focus. */
    void open (int slot, juce::Rectangle<int> area);
    /** While open: shows another slot, keeping the editor's selection and view or resetting them. */
    void follow (int slot, bool keepView);
    /** Stores the window's area and lays it out again. */
    void place (juce::Rectangle<int> area);
    /** When open: ends the typing of both boxes and of the editor (kept when `commit`), hides the
        card, then calls onClosed, or gives the parent the keyboard focus without it. */
    void close (bool commit);
    /** Ends the range boxes' and the editor's typing (kept when `commit`). */
    void endTyping (bool commit);

    GridEditor& tempoEditor() noexcept { return panel.tempoEditor(); }
    juce::Rectangle<int> cardArea() const noexcept { return area; }
    /** The window's title: the slot shown, counted from 1, and the word Tempo. */
    juce::String title() const;

    /** Called after the card closed. */
    std::function<void()> onClosed;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    static constexpr int kTitleHeight = 57;

    VlmProcessor& processor;
    TempoPanel panel;
    PanelButton doneButton { "DONE", true };

private:
    /** Shows a slot held to 0..255 in the panel and repaints. */
    void show (int slot, bool keepView);

    juce::Rectangle<int> area;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoCard)
};

} // namespace vlm::ui
