#pragma once

#include "model/ValueTexts.h"
#include "ui_kit/NumberTyping.h"
#include "ui_kit/ParameterEdits.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vlm::ui
{

/** The time-signature field: a caption over two boxes, numerator and denominator, each dragged,
    wheeled or typed into on its own. It writes the bound Time Signature parameter (an index into
    kSignatures) and never a pair missing from that table; every drag, wheel step or typed value is
    one edit bracketed by onEditStart and onEditEnd. Owns no data. Message thread only. */
class SignatureField : public juce::Component, public ParameterEdits
{
public:
    enum Part
    {
        none = 0,
        numerator = 1,
        denominator = 2
    };

    SignatureField();
    ~SignatureField() override;

    juce::String caption { "Signature" };

    // onChange, onEditStart, onEditEnd and writer: see ParameterEdits.
    std::function<void()> onTypingDone;     // Return, Escape, or Tab without onTab
    std::function<void (bool shift)> onTab; // Tab left the field

    /** Points the field at a parameter (null unbinds); ends typing without writing and closes a
        drag's open edit. */
    void bind (juce::RangedAudioParameter* newParameter);
    juce::RangedAudioParameter* boundParameter() const noexcept { return parameter; }

    /** Recomputes the shown index; repaints when it changed. */
    void refresh();

    /** The parameter's index, rounded (2, that is 4/4, when unbound). */
    int index() const;
    Signature getSignature() const;

    /** Writes the pair as one edit; nothing when unbound or the pair is not in the table. */
    void setSignature (int numerator, int denominator);

    /** Opens typing in a box, committing any typing first. */
    void beginEdit (Part part);

    /** Closes typing, writing what was typed when `commit`; then opens typing in `nextPart`, or
        with `notify` calls onTypingDone. */
    void endEdit (bool commit, Part nextPart, bool notify);

    /** Writes a normalised value through `writer`, else to the host. */
    void put (float normalised);

    /** Begins or ends the host's change gesture, unless `writer` is set. */
    void gesture (bool begin);

    juce::Rectangle<float> topBox() const;
    juce::Rectangle<float> bottomBox() const;
    juce::Rectangle<float> boxFor (Part part) const;
    Part partAt (juce::Point<float> point) const;

    int shownIndex() const noexcept { return shown; }
    Part typingPart() const noexcept { return typedPart; }
    NumberTyping* typingEditor() const noexcept { return typing.get(); }
    bool isDragging() const noexcept { return dragging; }

    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    void recompute();
    void showWritten() override { recompute(); }
    void writeTyped (const juce::String& text, Part part);
    void tabPressed (bool shift);
    void closeDragEdit();

    juce::RangedAudioParameter* parameter = nullptr;
    int shown = -1;
    Part hoveredPart = none, pressedPart = none, typedPart = none;
    bool dragging = false, gestureOpen = false;
    Signature dragStart { 4, 4 };
    std::unique_ptr<NumberTyping> typing;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SignatureField)
    JUCE_DECLARE_NON_COPYABLE (SignatureField)
};

} // namespace vlm::ui
