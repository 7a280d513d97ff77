#pragma once

#include "curve_view/GridEditor.h"
#include "curve_view/LaneTools.h"
#include "ui_kit/MiniButton.h"
#include "ui_kit/NumberBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VlmProcessor;

namespace vlm::ui
{

/** The tempo window's body, 800 x 380: the slot's tempo curve editor with its own toolbar, the
    lowest and highest tempo shown in BPM, and FIT. The range lives in the processor as tempo
    shares; the panel converts with the editor's base tempo and reports in the editor's status
    line when the processor kept another range than the one asked for. A slot timed in seconds
    has no tempo: everything is disabled and faded, with a message over the editor.
    Message thread only; it polls the slot at 30 Hz while showing and writes only what changed. */
class TempoPanel : public juce::Component, private juce::Timer
{
public:
    explicit TempoPanel (VlmProcessor& processor);
    /** Stops the poll before any member goes. */
    ~TempoPanel() override;

    /** Shows a slot (clamped to the slot count): keeping the editor's selection and view, or
        resetting them; then refreshes. */
    void setSlot (int slotIndex, bool keepView);
    /** The poll: the slot's timing, the editor and toolbar, the headline, the boxes, FIT and the
        message, each written only when it changed. */
    void refresh();
    /** Asks for a range in BPM; only the end that differs from its box is converted, typed values
        stay within 10..600 BPM, and the status line says why the stored range differs. */
    void setRange (double lowBpm, double highBpm);
    /** A range around the whole curve and the base tempo, padded a tenth (at least 0.05). */
    void fit();

    GridEditor& tempoEditor() noexcept { return editor; }
    LaneTools& toolbar() noexcept { return tools; }
    int getSlot() const noexcept { return slot; }
    bool isSecondsTimed() const noexcept { return secondsTimed; }
    const juce::String& getMessage() const noexcept { return message; }
    juce::Rectangle<int> getRangeLabelArea() const noexcept { return rangeLabelArea; }
    juce::Rectangle<int> getNoteArea() const noexcept { return noteArea; }
    juce::Rectangle<int> getDashArea() const noexcept { return dashArea; }

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 380;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;

public:
    VlmProcessor& processor;
    GridEditor editor;
    LaneTools tools;
    NumberBox lowBox;
    NumberBox highBox;
    MiniButton fitButton;

private:
    /** Enables or greys out every child after the slot's timing changed. */
    void showTiming();

    int slot = 0;
    juce::String message;
    bool secondsTimed = false;
    uint8_t beatUnit = 2;
    juce::Rectangle<int> rangeLabelArea, noteArea, dashArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoPanel)
};

} // namespace vlm::ui
