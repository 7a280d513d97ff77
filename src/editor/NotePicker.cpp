/*
 * Runs one edit of a slot's notes from opening to closing. Once open has loaded a set, typed text,
 * pointer drags and learned notes all change `notes`, and pressDone hands the result to the
 * callback, while close drops the callback uncalled. `anchor` is the fixed end of a range
 * selection and `committed` the notes that selection is added to. The view is the single number
 * `firstWhite`, counted in white keys. One timer serves both edge scrolling and learning, so
 * starting and stopping it depends on `drag` and `learning` together.
 */
#include "editor/NotePicker.h"

#include "editor/PickerCard.h"

#include <cmath>

namespace vlm::ui
{

NotePicker::NotePicker()
{
    setVisible (false);
    setWantsKeyboardFocus (true);
    // The field gets its font when the card opens: the owner's look may not be in place yet.
    quickEntry.addListener (this);
    addAndMakeVisible (quickEntry);
    addAndMakeVisible (learn);
    addAndMakeVisible (done);
    done.onClick = [this] { pressDone(); };
    learn.onClick = [this] { setLearning (! learning); };
}

NotePicker::~NotePicker()
{
    quickEntry.removeListener (this);
    // Learning that is still on is reported as off, so the owner is not left feeding a picker that
    // is gone.
    if (learning && onLearn)
        onLearn (false);
}

void NotePicker::open (const NoteSet& given, juce::Rectangle<int> bounds, std::function<void (NoteSet)> onDone)
{
    card = bounds;
    doneFunction = std::move (onDone);
    drag = Drag::none;
    previewing = false;

    notes = given.empty() ? NoteSet::of (60) : given;
    anchor = notes.lowest();
    // With nothing committed, a Shift press straight after opening selects just the range from the
    // anchor to the pressed key.
    committed = {};
    // Starts the view at the C of the anchor's octave: note 60 gives 7 * 5 = 35, while note 100
    // gives 56 and is held to 40.
    firstWhite = juce::jlimit (0.0, kLastFirstWhite, 7.0 * (anchor / 12));

    pickerCard::styleField (quickEntry, "Quick Entry: C1 to G5, C3, E3");
    // Called directly because the card's rectangle changes even when the component's own size does
    // not.
    resized();
    writeText (notes);
    setVisible (true);
    toFront (true);
    if (isShowing())
        quickEntry.grabKeyboardFocus();
    quickEntry.selectAll();
    repaint();
}

void NotePicker::place (juce::Rectangle<int> bounds)
{
    card = bounds;
    resized();
    repaint();
}

void NotePicker::resized()
{
    pickerCard::placeField (quickEntry, { card.getX() + 16, card.getY() + 12, 300, 32 });
    learn.setBounds (card.getX() + 326, card.getY() + 12, 76, 32);
    done.setBounds (card.getRight() - 126, card.getBottom() - 44, 110, 32);
}

void NotePicker::writeText (const NoteSet& set)
{
    const juce::ScopedValueSetter<bool> writing (updatingText, true);
    quickEntry.setText (vlm::notes::longText (set), true);
}

void NotePicker::showInBox()
{
    writeText (notes);
}

void NotePicker::search (const juce::String& text)
{
    // The text is set without a change message and read by the direct call below, so the set is up
    // to date on return.
    quickEntry.setText (text, false);
    textEditorTextChanged (quickEntry);
}

void NotePicker::choose (const NoteSet& set)
{
    if (set.empty() || set == notes)
        return;

    notes = set;
    writeText (set);
    repaint (card);
}

void NotePicker::setFirstWhite (double value)
{
    const double next = juce::jlimit (0.0, kLastFirstWhite, value);
    if (next == firstWhite)
        return;

    firstWhite = next;
    repaint (card);
}

void NotePicker::setViewFrom (double whiteKey)
{
    setFirstWhite (whiteKey);
}

void NotePicker::scrollBy (double whiteKeys)
{
    setFirstWhite (firstWhite + whiteKeys);
}

void NotePicker::keepInView (int note)
{
    const auto span = spanOf (juce::jlimit (0, 127, note));

    // Rounding outward brings a black key fully into view. Note 61 spans 35.7 to 36.3: a view from
    // 36 moves to 35, and a view from 0 moves to 37 - 35 = 2.
    if (span.start < firstWhite)
        setFirstWhite (std::floor (span.start));
    else if (span.end > firstWhite + kVisibleWhites)
        setFirstWhite (std::ceil (span.end) - kVisibleWhites);
}

bool NotePicker::keyDrag() const
{
    return drag != Drag::none && drag != Drag::strip;
}

void NotePicker::runTimer (int hz)
{
    timerRate = hz;
    startTimerHz (hz);
}

void NotePicker::setLearning (bool on)
{
    if (on == learning)
        return;

    learning = on;
    learnedAny = false;
    learn.setPrimary (learning);
    if (onLearn)
        onLearn (learning);

    if (learning)
    {
        // During a drag the timer is left alone; endDrag then sets the rate that learning needs.
        if (drag == Drag::none)
            runTimer (30);
    }
    else if (drag == Drag::none)
        stopTimer();

    repaint (card);
}

void NotePicker::endDrag (bool commit)
{
    const auto ended = drag;
    drag = Drag::none;
    previewing = false;

    if (learning)
        runTimer (30);
    else
        stopTimer();

    if (commit)
    {
        // A selection leaves `committed` as it was, so a later Shift press can also shrink the
        // range: after 60 to 64, Shift on 62 gives 60 to 62.
        if (ended != Drag::select && ended != Drag::strip)
            committed = notes;
    }
    else
    {
        notes = startNotes;
        writeText (notes);
    }

    repaint (card);
}

void NotePicker::close()
{
    setLearning (false);
    stopTimer();
    doneFunction = nullptr;
    drag = Drag::none;
    previewing = false;
    setVisible (false);

    if (onClosed)
        onClosed();
    else if (auto* parent = getParentComponent(); parent != nullptr && parent->isShowing())
        parent->grabKeyboardFocus();
}

void NotePicker::pressDone()
{
    if (drag != Drag::none)
        endDrag (true);

    // The callback and the set are taken out before close clears the callback. Calling it last
    // means the card is already closed, and the callback may open it again.
    auto taken = std::move (doneFunction);
    doneFunction = nullptr;
    const auto chosen = notes;
    close();

    if (taken)
        taken (chosen);
}

bool NotePicker::keyPressed (const juce::KeyPress& key)
{
    // Escape first gives up a drag in progress; only without one does it close the card.
    return pickerCard::answerKey (
        key,
        [this]
        {
            if (drag != Drag::none)
                endDrag (false);
            else
                close();
        },
        [this] { pressDone(); });
}

void NotePicker::textEditorTextChanged (juce::TextEditor& editor)
{
    if (updatingText)
        return;

    const auto read = vlm::notes::readNotes (editor.getText());
    // Text that cannot be read keeps the last set. Text that reads as the current set also keeps
    // `anchor` and `committed`, which a real change resets.
    if (! read.has_value() || *read == notes)
        return;

    notes = *read;
    anchor = notes.lowest();
    committed = {};
    keepInView (anchor);
    repaint (card);
}

void NotePicker::textEditorReturnKeyPressed (juce::TextEditor&)
{
    pressDone();
}

void NotePicker::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
}

} // namespace vlm::ui
