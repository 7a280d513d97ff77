// How the trigger-note picker follows the pointer: presses on keys, bars, the overview strip and
// the scroll buttons, the drags they start with their edge scrolling, the wheel, the pointer's
// shape, and the timer that also brings in learned notes.

#include "editor/NotePicker.h"

#include <cmath>

namespace vlm::ui
{

namespace
{
// The union of two sets, made by combining the bits of both words.
NoteSet joined (NoteSet a, const NoteSet& b)
{
    a.words[0] |= b.words[0];
    a.words[1] |= b.words[1];
    return a;
}

// Takes its ends in either order, so a drag to the left of the anchor works like one to the right.
// Both ends are included.
NoteSet rangeSet (int low, int high)
{
    NoteSet set;
    for (int n = std::min (low, high); n <= std::max (low, high); ++n)
        set.add (n);
    return set;
}

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

void NotePicker::mouseDown (const juce::MouseEvent& e)
{
    press (e.getEventRelativeTo (this).position, e.mods);
}

void NotePicker::press (juce::Point<float> p, juce::ModifierKeys mods)
{
    // A press that arrives while a drag is open, as from a second button, first finishes that
    // drag.
    if (drag != Drag::none)
        endDrag (true);
    lastMouse = p;

    if (! card.toFloat().contains (p))
    {
        close();
        return;
    }

    if (lowerButton().toFloat().contains (p))
    {
        // Steps to the previous C: from 10 to 7, and from 7 to 0. The small tolerance makes a view
        // that is a rounding error past a C count as being on it, so the press still moves a whole
        // octave.
        setFirstWhite (7.0 * (std::ceil (firstWhite / 7.0 - 1e-6) - 1.0));
        return;
    }

    if (higherButton().toFloat().contains (p))
    {
        // The mirror step, to the next C: from 10 to 14, and from 14 to 21. Near the top, 42 is
        // held to 40.
        setFirstWhite (7.0 * (std::floor (firstWhite / 7.0 + 1e-6) + 1.0));
        return;
    }

    const auto keys = keysArea().toFloat();
    const float y = p.y - (float) card.getY();

    // The strip answers over 16 units, three more above and below than stripArea, which makes the
    // thin strip easier to hit.
    if (y >= 67.0f && y < 83.0f && p.x >= keys.getX() && p.x < keys.getRight())
    {
        const double j = (p.x - keys.getX()) / (keys.getWidth() / kWhiteKeys);
        // A press inside the shown window keeps its distance from the window's left edge, so the
        // view does not jump; one outside centres the window on the pointer. With the view at 20,
        // a press at 25 stores 5 and leaves it at 20, and a press at 60 asks for 42.5 and gets 40.
        stripGrab = (j >= firstWhite && j <= firstWhite + kVisibleWhites) ? j - firstWhite : kVisibleWhites / 2.0;
        drag = Drag::strip;
        dragTo (p);
        return;
    }

    if (y >= 92.0f && y < 114.0f)
    {
        const auto bars = barsShown();
        for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar)
        {
            const auto r = barRect (bar->range);
            if (p.x < r.getX() || p.x >= r.getRight() || y < 94.0f || y >= 112.0f)
                continue;

            startNotes = notes;
            grabbedRange = liveRange = bar->range;
            // The rest of the set is kept apart from the grabbed bar, so the bar can pass over
            // other notes without erasing them.
            previewBase = notes;
            for (int n = bar->range.low; n <= bar->range.high; ++n)
                previewBase.remove (n);
            previewing = true;
            // Each handle takes at most a third of the bar, so a narrow one can still be grabbed
            // by its middle: 12 units split into 4, 4 and 4.
            const float handle = std::min (r.getWidth() / 3.0f, 6.0f);
            drag = p.x < r.getX() + handle       ? Drag::moveLow
                   : p.x > r.getRight() - handle ? Drag::moveHigh
                                                 : Drag::moveBar;
            // Remembers which note of the bar was grabbed, so it does not jump to the pointer. A
            // bar from 60 to 67 grabbed at 63 stores 3; with the pointer at 70 its low end is 67.
            grabOffset = juce::jlimit (0, bar->range.high - bar->range.low, noteAtX (p.x) - bar->range.low);
            lastTick = nowMs();
            runTimer (60);
            return;
        }
        return;
    }

    const int note = noteAt (p);
    if (note < 0)
        return;

    startNotes = notes;
    pressNote = note;

    if (mods.isCommandDown())
    {
        drag = Drag::paint;
        // The first key decides for the whole stroke: pressing a chosen note removes notes,
        // pressing another adds them.
        paintOn = ! notes.contains (note);
        anchor = note;
    }
    else
    {
        drag = Drag::select;
        // Shift keeps the old anchor and the committed notes, so the range stretches from there.
        // Without Shift, or before there is an anchor, the selection starts afresh.
        if (! (mods.isShiftDown() && anchor >= 0))
        {
            anchor = note;
            committed = {};
        }
    }

    lastTick = nowMs();
    runTimer (60);
    // Applies the press at once, so a click without movement already changes the set.
    dragTo (p);
}

void NotePicker::dragTo (juce::Point<float> p)
{
    switch (drag)
    {
    case Drag::none:
        return;
    case Drag::select:
    {
        const int note = noteNearest (p);
        // Built from `committed` rather than from the current notes, so dragging back shrinks the
        // range: out to 67 and back to 64 from anchor 60 leaves 60 to 64.
        choose (joined (committed, rangeSet (anchor, note)));
        return;
    }
    case Drag::paint:
    {
        const auto range = rangeSet (pressNote, noteNearest (p));
        auto next = startNotes;
        for (int n = 0; n < 128; ++n)
            if (range.contains (n))
                paintOn ? next.add (n) : next.remove (n);
        // Removing the last note would leave an empty set, which choose ignores; the notes from
        // before the stroke are shown instead.
        choose (next.empty() ? startNotes : next);
        return;
    }
    case Drag::moveBar:
    case Drag::moveLow:
    case Drag::moveHigh:
    {
        const int note = noteAtX (p.x);
        const int width = grabbedRange.high - grabbedRange.low;
        if (drag == Drag::moveBar)
        {
            // The bar keeps its width and stops at the ends of the keyboard: with a width of 7,
            // the low end stays within 0 to 120.
            const int low = juce::jlimit (0, 127 - width, note - grabOffset);
            liveRange = { low, low + width };
        }
        else if (drag == Drag::moveLow)
            liveRange = { std::min (note, grabbedRange.high), grabbedRange.high };
        else
            liveRange = { grabbedRange.low, std::max (note, grabbedRange.low) };

        // This bypasses choose, which skips equal sets: a bar sliding inside another run leaves
        // the union unchanged but must still be redrawn in its new place.
        notes = joined (previewBase, rangeSet (liveRange.low, liveRange.high));
        writeText (notes);
        repaint (card);
        return;
    }
    case Drag::strip:
    {
        const auto keys = keysArea().toDouble();
        setFirstWhite ((p.x - keys.getX()) / (keys.getWidth() / kWhiteKeys) - stripGrab);
        return;
    }
    }
}

void NotePicker::mouseDrag (const juce::MouseEvent& e)
{
    if (drag == Drag::none)
        return;

    lastMouse = e.getEventRelativeTo (this).position;
    dragTo (lastMouse);
}

void NotePicker::mouseUp (const juce::MouseEvent&)
{
    if (drag != Drag::none)
        endDrag (true);
}

void NotePicker::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).position;
    auto shape = juce::MouseCursor::NormalCursor;
    const float y = p.y - (float) card.getY();
    const auto keys = keysArea().toFloat();

    // The bar limits and handle width here match those in press and must change with them, so that
    // the pointer's shape foretells the drag that a press starts.
    bool onBar = false;
    if (y >= 94.0f && y < 112.0f)
        for (const auto& bar : barsShown())
        {
            const auto r = barRect (bar.range);
            if (p.x >= r.getX() && p.x < r.getRight())
            {
                const float handle = std::min (r.getWidth() / 3.0f, 6.0f);
                const bool end = p.x < r.getX() + handle || p.x > r.getRight() - handle;
                shape = end ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::DraggingHandCursor;
                onBar = true;
            }
        }

    if (! onBar && (noteAt (p) >= 0 || lowerButton().toFloat().contains (p) || higherButton().toFloat().contains (p) ||
                    (y >= 67.0f && y < 83.0f && p.x >= keys.getX() && p.x < keys.getRight())))
        shape = juce::MouseCursor::PointingHandCursor;

    setMouseCursor (shape);
}

void NotePicker::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const float d = std::abs (wheel.deltaY) > std::abs (wheel.deltaX) ? wheel.deltaY : wheel.deltaX;
    if (! std::isnormal (d))
        return;

    const double scale = std::max ((double) juce::Component::getApproximateScaleFactorForComponent (this), 0.1);
    // Dividing by the scale and the key width turns wheel travel into white keys: a delta of 0.1
    // at scale 1 with keys 20 units wide moves 2.56 keys, towards the low notes.
    setFirstWhite (firstWhite - 512.0 * d / (scale * whiteWidth()));

    // The keys have moved under a resting pointer, so an open drag is worked out again.
    if (drag != Drag::none)
        dragTo (lastMouse);
}

void NotePicker::timerCallback()
{
    tick (nowMs());
}

void NotePicker::tick (double now)
{
    if (keyDrag())
    {
        // The cap keeps a late tick from making the view leap: at the top speed of 30 keys a
        // second, one tick moves at most 3 keys.
        const double dt = juce::jlimit (0.0, 0.1, (now - lastTick) / 1000.0);
        lastTick = now;
        const double before = firstWhite;
        setFirstWhite (firstWhite + dt * edgeSpeed());
        if (firstWhite != before)
            dragTo (lastMouse);
        return;
    }

    lastTick = now;

    if (! learning || ! learnedNotes || drag != Drag::none)
        return;

    const auto got = learnedNotes();
    if (got.empty())
        return;

    // The first notes learned replace the set and later ones add to it. Committing the result lets
    // a following Shift selection build on it.
    choose (learnedAny ? joined (got, notes) : got);
    learnedAny = true;
    committed = notes;
    keepInView (got.lowest());
}

} // namespace vlm::ui
