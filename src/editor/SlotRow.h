#pragma once

#include "curve_editor/NoteText.h"
#include "model/SlotSettings.h"
#include "ui_kit/PowerDot.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class VlmProcessor;

namespace vlm::ui
{

/** One 38-px row of the slot list: power dot, number, name over a meta line, a right-hand summary,
    a progress bar while the slot plays and a drag grip. The row decides nothing: it reports
    gestures through its hooks (an empty hook ignores the gesture) and shows what `refresh` read.
    The view writes the selection and drag flags. Message thread only. */
class SlotRow : public juce::Component
{
public:
    static constexpr int kHeight = 38;

    /** A press anywhere but the grip, or on the grip with Shift or Command held. */
    std::function<void (int index, juce::ModifierKeys mods)> onClick;
    /** A pop-up-menu press (the right button). */
    std::function<void (int index)> onMenu;
    /** The power dot was clicked; `on` is the dot's new state. The write follows. */
    std::function<void (int index, bool on)> onSwitchStart;
    /** The power dot's write is done. */
    std::function<void (int index)> onSwitchEnd;
    /** A press on the grip without Shift or Command. */
    std::function<void (int index)> onGrab;
    /** The grip is dragged; y is the pointer in list coordinates. */
    std::function<void (int index, float y)> onCarry;
    /** The grip was released: y in list coordinates, whether it was carried, whether it stayed put. */
    std::function<void (int index, float y, bool dragged, bool wasClick)> onDrop;

    /** The row of slot `index` (0 to 255) for its whole life. */
    SlotRow (VlmProcessor& processor, int index);
    ~SlotRow() override;

    int index() const noexcept { return slot; }

    /** Reads the slot and repaints when anything it shows changed. */
    void refresh();

    /** Sets the chosen and focused flags; repaints only on a change. */
    void setSelected (bool isChosen, bool isFocused);

    /** The grip at the right edge: 16 px wide, the row's height less its bottom line. */
    juce::Rectangle<float> gripArea() const;

    struct Meta
    {
        juce::String text;
        float width = 0.0f;
    };
    /** The meta line's text and the width it may take before the right-hand text. */
    Meta meta() const;

    /** The name shown: the slot's name, or "Slot " and its number when it has none. */
    juce::String title() const;

    /** What the row last read of its slot. */
    struct Shown
    {
        vlm::SlotSettings settings; // the tempo is the one shown (the host's when followed)
        juce::String name;
        float progress = -1.0f; // -1 when the slot does not play
        bool waiting = false;
        std::optional<float> endShare;
        juce::String consoleLabel, fanLabel, notesText;

        bool operator== (const Shown& other) const;
    };
    const Shown& shown() const noexcept { return cache; }

    // Flags the view writes (chosen and focused also through setSelected); the view repaints.
    bool chosen = false, focused = false;
    bool lifted = false;       // the slot is being carried: the row is dimmed
    bool snapshotting = false; // a picture is being taken: no progress bar

    bool isHovered() const noexcept { return hovered; }
    bool isGripHovered() const noexcept { return gripHovered; }
    bool isGripPressed() const noexcept { return gripPressed; }
    bool isCarrying() const noexcept { return carrying; }
    fwk::ui::PowerDot& powerDot() noexcept { return dot; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    Shown read() const;
    juce::String waitingText() const;
    void paintBackground (juce::Graphics& g) const;
    void paintTexts (juce::Graphics& g) const;
    void paintProgress (juce::Graphics& g) const;
    void paintGrip (juce::Graphics& g) const;
    void switchPower();

    VlmProcessor& processor;
    const int slot;
    fwk::ui::PowerDot dot;
    std::unique_ptr<juce::ParameterAttachment> onAttachment;

    bool hovered = false, gripHovered = false, gripPressed = false, carrying = false, moved = false;
    float pressY = 0.0f;
    Shown cache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotRow)
};

} // namespace vlm::ui
