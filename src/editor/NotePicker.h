#pragma once

#include "model/NoteTexts.h"
#include "model/SlotTypes.h"
#include "ui_kit/HintField.h"
#include "ui_kit/PanelButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace vlm::ui
{

/** The card on which the user chooses a slot's trigger notes on a keyboard of all 128 notes, 35
    white keys of which show at a time: range bars above the keys (dragged by their body or ends),
    an overview strip of the whole keyboard, quick entry, LEARN (notes played into the copy) and
    DONE. It covers its owner and draws the card inside; a press outside closes it. The set it
    edits is never empty. Message thread only. */
class NotePicker : public juce::Component, public juce::TextEditor::Listener, private juce::Timer
{
public:
    enum class Drag
    {
        none,
        select,
        paint,
        moveBar,
        moveLow,
        moveHigh,
        strip
    };

    /** A run of notes the bar area shows; `live` marks the bar being dragged. */
    struct Bar
    {
        NoteRange range;
        bool live = false;
    };

    /** A key's extent in white keys: [start, end). */
    struct Span
    {
        double start = 0.0, end = 0.0;
    };

    static constexpr int kVisibleWhites = 35;
    static constexpr int kWhiteKeys = 75;
    static constexpr double kLastFirstWhite = 40.0;
    static constexpr juce::uint32 kWhiteKey = 0xffc9d1d9, kBlackKey = 0xff0e1319, kDot = 0xff0e1217,
                                  kButtonGround = 0xff14181e;

    NotePicker();
    ~NotePicker() override;

    std::function<void()> onClosed;
    std::function<void (bool)> onLearn;
    /** Returns and clears the notes learned since the last call. */
    std::function<NoteSet()> learnedNotes;

    static int cardHeight() { return 323; }

    void open (const NoteSet& notes, juce::Rectangle<int> bounds, std::function<void (NoteSet)> onDone);
    void place (juce::Rectangle<int> bounds);
    void close();
    void pressDone();
    void setLearning (bool on);
    /** Takes a set that is not empty and differs from the current one, and shows it. */
    void choose (const NoteSet& set);
    void keepInView (int note);
    void endDrag (bool commit);

    // Geometry, in the picker's coordinates.
    static Span spanOf (int note);
    static bool isBlack (int note);
    static int whiteNote (int whiteKey);
    double whiteWidth() const;
    double toPixel (double whiteKeys) const;
    juce::Rectangle<int> getCard() const { return card; }
    juce::Rectangle<int> keysArea() const;
    juce::Rectangle<int> barArea() const;
    juce::Rectangle<int> stripArea() const;
    juce::Rectangle<int> labelArea() const;
    juce::Rectangle<int> lowerButton() const;
    juce::Rectangle<int> higherButton() const;
    juce::Rectangle<int> foot() const;
    juce::Rectangle<float> keyBounds (int note) const;
    int noteAt (juce::Point<float> p) const;
    int noteAtX (float x) const;
    int noteNearest (juce::Point<float> p) const;
    juce::Rectangle<float> barRect (NoteRange range) const;
    juce::Rectangle<float> barOf (int note) const;
    std::vector<Bar> barsShown() const;
    bool moreBelow() const;
    bool moreAbove() const;
    /** White keys per second of the auto-scroll at the last pointer position. */
    double edgeSpeed() const;

    void setViewFrom (double whiteKey);
    void scrollBy (double whiteKeys);
    /** Rewrites the quick-entry text from the set. */
    void showInBox();
    /** Sets the quick-entry text and reads it as typed. */
    void search (const juce::String& text);

    // State, for the owner and tests.
    const NoteSet& getNotes() const { return notes; }
    const NoteSet& getCommitted() const { return committed; }
    int getAnchor() const { return anchor; }
    double getFirstWhite() const { return firstWhite; }
    Drag getDrag() const { return drag; }
    bool isLearning() const { return learning; }
    bool hasDone() const { return static_cast<bool> (doneFunction); }
    bool isTimerOn() const { return isTimerRunning(); }
    int timerHz() const { return isTimerRunning() ? timerRate : 0; }
    fwk::ui::HintField& quickEntryField() { return quickEntry; }
    PanelButton& doneButton() { return done; }
    PanelButton& learnButton() { return learn; }
    /** The card's title and the overview strip's end labels, by the middle-C setting. */
    static juce::String titleText();
    static std::pair<juce::String, juce::String> stripEndLabels();
    /** One tick of the timer, for tests that move the clock themselves. */
    void tick (double nowMs);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;

private:
    juce::Rectangle<int> card;
    NoteSet notes, startNotes, committed, previewBase;
    int anchor = -1;
    NoteRange grabbedRange, liveRange;
    bool previewing = false;
    Drag drag = Drag::none;
    int pressNote = -1;
    bool paintOn = true;
    int grabOffset = 0;
    double stripGrab = 0.0;
    juce::Point<float> lastMouse;
    double firstWhite = 0.0;
    bool learning = false, learnedAny = false;
    bool updatingText = false;
    double lastTick = 0.0;
    int timerRate = 0;

    fwk::ui::HintField quickEntry;
    PanelButton done { "DONE", true };
    PanelButton learn { "LEARN", false };
    std::function<void (NoteSet)> doneFunction;

    void timerCallback() override;
    void runTimer (int hz);
    void dragTo (juce::Point<float> p);
    void press (juce::Point<float> p, juce::ModifierKeys mods);
    void setFirstWhite (double value);
    void writeText (const NoteSet& set);
    bool keyDrag() const;

    // Painting (NotePickerPaint.cpp).
    void paintStrip (juce::Graphics& g) const;
    void paintButtons (juce::Graphics& g) const;
    void paintKeys (juce::Graphics& g) const;
    void paintLabels (juce::Graphics& g) const;
    void paintBars (juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotePicker)
};

} // namespace vlm::ui
