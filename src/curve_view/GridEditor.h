#pragma once

#include "curve_editor/NoteText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

class VlmProcessor;

namespace vlm::ui
{

/** The curve lane of one slot (layer 0) or the tempo curve editor (layer 1). This plain form
    shows which slot it follows and a one-line status; the drawing tools come later behind the
    same members. Message thread. */
class GridEditor : public juce::Component, private juce::Timer
{
public:
    GridEditor (VlmProcessor& processor, int layer);
    ~GridEditor() override;

    /** Switches slot, keeping selection and view window. */
    void followSlot (int slot);
    /** Switches slot and shows the whole clip. */
    void setSlot (int slot);
    /** Re-reads the slot's settings and drawing. */
    void refresh();
    /** Shows a one-line status message for kStatusMs. */
    void say (const juce::String& text, bool warning);
    /** Undo and redo go through historyHook when it is set (true = undo). */
    void undo();
    void redo();
    /** Ends a typed value, keeping it when `commit`. */
    void endTyping (bool commit);

    int getSlot() const noexcept { return slot; }
    int getLayer() const noexcept { return layer; }
    int getViewResets() const noexcept { return viewResets; }
    const juce::String& statusText() const noexcept { return status; }
    bool statusIsWarning() const noexcept { return statusWarning; }
    bool isTyping() const noexcept { return typing; }

    /** The slot's length summary the lane reads out; the lane repaints only when it changed. */
    void setReadout (const NoteText& text);
    const NoteText& getReadout() const noexcept { return readout; }

    std::function<std::vector<int>()> chosenSlots;
    std::function<void (bool undo)> historyHook;
    /** A value when another window took the key (its result); none when the lane handles it. */
    std::function<std::optional<bool> (const juce::KeyPress&)> keyPreHandler;

    static constexpr int kStatusMs = 4000;

    /** Whole curves on the process-wide curve clipboard, for the main view's slot commands.
        copyCurveOf puts any slot's whole automation there (a slot without a drawing gives its ramp);
        pasteCurveInto loads it into each listed slot as one step and returns how many it loaded,
        0 when the clipboard holds no whole automation or the list is empty. Message thread. */
    static void copyCurveOf (VlmProcessor& processor, int slot);
    static int pasteCurveInto (VlmProcessor& processor, const std::vector<int>& slots);
    /** The curve clipboard holds a whole automation. */
    static bool hasCurve();

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void timerCallback() override;

    VlmProcessor& processor;
    int layer;
    int slot = 0;
    int viewResets = 0;
    bool typing = false;
    juce::String status;
    bool statusWarning = false;
    NoteText readout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridEditor)
};

} // namespace vlm::ui
