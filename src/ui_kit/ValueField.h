#pragma once

#include "ui_kit/NumberTyping.h"
#include "ui_kit/ParameterEdits.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vlm::ui
{

/** A numeric field: a caption over a rounded box that edits one host parameter by vertical drag,
    by the wheel, by typing, or (in menu mode) from a menu of every step. It owns no data: it reads
    and writes the bound parameter (or the owner's `writer`) and reports every edit through the
    callbacks, each drag, wheel step, typed value or menu choice bracketed once by onEditStart and
    onEditEnd so the owner can make it one undo step. Message thread only. */
class ValueField : public juce::Component, public ParameterEdits
{
public:
    explicit ValueField (juce::String caption);
    ~ValueField() override;

    //==============================================================================
    // What the owner sets.
    juce::String caption;
    juce::String suffix;           // appended to the value's text, never typed
    float textInset = 0.0f;        // extra left indent of the value and typed text, px
    float fixedTextReserve = 0.0f; // kept free at the right while a fixed text shows, px
    bool typingOnly = false;       // drag and wheel do nothing; bind clears it

    // onChange, onEditStart, onEditEnd and writer: see ParameterEdits.
    std::function<void (bool backwards)> onTab; // Tab while typing, after the commit
    std::function<void()> onTypingDone;         // Return, Escape, or Tab without onTab
    /** Accepts typed text; startsWithNumber decides when empty. bind clears it. */
    std::function<bool (const juce::String&)> validator;
    std::function<void()> fixedClick; // set it through setFixedClick

    //==============================================================================
    // State the owner may read but changes only through the operations below.
    juce::RangedAudioParameter* parameter = nullptr; // null: unbound
    bool menuMode = false;
    juce::String fixedText;
    std::unique_ptr<NumberTyping> typing; // present only while typing

    //==============================================================================
    /** Points the field at a parameter (null unbinds) in drag or menu mode. Closes typing without
        writing and closes a drag's open edit on the old parameter. */
    void bind (juce::RangedAudioParameter* newParameter, bool menu);

    /** Recomputes the shown text; repaints when it changed or when forced. */
    void refresh (bool force);

    /** Shows the text instead of the value; an empty text shows the value again. */
    void setFixedText (juce::String text);
    void setFixedClick (std::function<void()> fn);

    /** Opens typing; only on a bound field. */
    void beginEdit();

    /** Closes typing, writing the typed text when `commit` and it was changed and accepted;
        `notify` calls onTypingDone. */
    void endEdit (bool commit, bool notify);

    /** Writes one value as a whole edit: onEditStart, gesture, write, gesture end, onChange,
        onEditEnd. */
    void writeWhole (float normalised);

    /** Opens the menu of every step asynchronously; the choice arrives through a weak reference. */
    void showMenu();

    /** The step menu as showMenu builds it; item i + 1 stands for the i-th step. */
    juce::PopupMenu stepMenu() const;

    /** What the menu's result does when it arrives: 0 (dismissed) or an id outside the items of
        the parameter bound now writes nothing. */
    void menuChosen (int id);

    const juce::String& shownText() const noexcept { return shown; }
    bool isDragging() const noexcept { return dragging; }
    bool isHovered() const noexcept { return hovered; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

private:
    void showWritten() override { refresh (false); }
    void closeDragEdit();
    void updateCursor();
    void tabPressed (bool shift);

    juce::String shown;
    bool hovered = false;
    bool armed = false;
    bool dragging = false;
    bool editOpen = false;
    float pressValue = 0.0f;
    float dragAmount = 0.0f;
    int lastOffset = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ValueField)
    JUCE_DECLARE_NON_COPYABLE (ValueField)
};

} // namespace vlm::ui
