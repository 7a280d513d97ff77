/*
 * Runs each command along the same path: check that editing is allowed, change a local clip, then
 * apply it and report the outcome. Refusals and edits without effect return before apply, so the
 * stored drawing stays as it was. The selection is a set of point indices, so commands that remove
 * or insert points clear it or select the new range. Paste and duplicate share landPaste, which
 * also moves the marker.
 */
#include "curve_view/GridEditor.h"

#include "engine/TempoMap.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"

// The point commands: delete, duplicate, invert, reverse, quantize, simplify and clear. Each
// reads the displayed clip, edits a copy with the pure edits and stores it as one undo entry.
namespace vlm::ui
{
namespace
{
/** Removes the selected points strictly between the first and the last, from the highest index
    down, as a single removal does. The number removed. */
int removeInner (vlm::DrawnClip& clip, const GridEditor::Points& selection)
{
    int removed = 0;
    // Going down leaves the lower indices valid: with 1 and 3 selected of five points, removing 3
    // doesn't move 1. The signed cast matters for an empty clip, where size - 2 must be -2 and not
    // a huge unsigned number.
    for (int i = (int) clip.size() - 2; i >= 1; --i)
        if (selection.test ((std::size_t) i))
        {
            vlm::edits::removeAt (clip, i);
            ++removed;
        }
    return removed;
}

const char* const kKeepsEnds = "A drawing keeps its first and last points";
} // namespace

juce::String GridEditor::pointsText (int k)
{
    return k == 1 ? juce::String ("1 point") : juce::String (k) + " points";
}

// Changes only the clip it is given. The caller has to apply that clip and clear the selection,
// whose indices no longer match after a removal.
int GridEditor::removeSelectedInner (vlm::DrawnClip& clip) const
{
    return removeInner (clip, vlm::edits::detail::within (clip, selection));
}

void GridEditor::duplicate()
{
    if (! editable())
        return;
    auto clip = displayed();
    const auto chosen = vlm::edits::detail::within (clip, selection);
    const auto n = (int) chosen.count();
    if (n < 2)
    {
        say ("Select two or more points to duplicate", false);
        return;
    }
    const auto fragment = vlm::edits::copySelection (clip, chosen);
    const auto last = vlm::edits::detail::firstAndLast (chosen).second;
    // The copy starts at the x of the last selected point: with points at 0.25 and 0.5 selected,
    // it is pasted from 0.5. The scale of 1.0 keeps its spacing, as source and target are the same
    // slot.
    const auto result = vlm::edits::pasteAt (clip, fragment, clip.points[(std::size_t) last].x, 1.0);
    landPaste (clip, result, "duplicated", "the selection ends at the end of the automation",
               "Duplicated " + juce::String (n) + " points");
}

// Expects a clip that pasteAt has already edited, and decides from the status whether to store or
// discard it. The verb is a lower-case participle such as "pasted", since it is used inside one
// message and capitalised to open another.
void GridEditor::landPaste (const vlm::DrawnClip& clip, const vlm::edits::PasteResult& result, const char* verb,
                            const char* atEnd, const juce::String& done)
{
    const juce::String nothing = juce::String ("Nothing ") + verb + ": ";
    switch (result.status)
    {
    case vlm::edits::PasteStatus::atEnd:
        say (nothing + atEnd, true);
        return;
    case vlm::edits::PasteStatus::full:
        say (nothing + fullText(), true);
        return;
    case vlm::edits::PasteStatus::pasted:
    case vlm::edits::PasteStatus::cut:
        apply (clip);
        // The result's indices belong to the new clip, so the selection has to follow apply.
        select (result.first, result.last);
        // The marker moves to the end of what landed, so repeated pastes follow one another.
        marker = result.end;
        if (result.status == vlm::edits::PasteStatus::cut)
            say (juce::String (verb).substring (0, 1).toUpperCase() + juce::String (verb).substring (1) +
                     ", and cut where it ran past the end of the automation",
                 true);
        else
            say (done, false);
        return;
    case vlm::edits::PasteStatus::none:
        return;
    }
}

void GridEditor::deleteSelected()
{
    if (! editable())
        return;
    auto clip = displayed();
    // Counts selected end points too, while k below counts only what was removed. With points 0, 1
    // and 2 of five selected, n is 3 and k is 2, which adds the sentence about the ends.
    const auto n = (int) vlm::edits::detail::within (clip, selection).count();
    if (n == 0)
    {
        say ("Nothing is selected, so nothing was deleted", false);
        return;
    }
    if (clip.size() < 3)
    {
        deselectAll();
        say (kKeepsEnds, false);
        return;
    }
    const auto k = removeSelectedInner (clip);
    selection.reset();
    if (k == 0)
    {
        // Only end points were selected, so nothing is applied and the cleared selection needs its
        // own redraw.
        redraw();
        say (kKeepsEnds, false);
        return;
    }
    apply (clip);
    say ("Deleted " + pointsText (k) + (k < n ? juce::String (". ") + kKeepsEnds : juce::String()), false);
}

void GridEditor::invert()
{
    if (! editable())
        return;
    auto clip = displayed();
    // Serves only to word the message; which points are inverted comes from scope().
    const auto some = numSelected() > 0;
    if (vlm::edits::invertBox (clip, scope()))
    {
        apply (clip);
        say (some ? "Inverted the selection" : "Inverted the drawing", false);
    }
    else
        say (some ? "The selection is flat, so there's nothing to invert"
                  : "The drawing is flat, so there's nothing to invert",
             false);
}

void GridEditor::reverse()
{
    if (! editable())
        return;
    auto clip = displayed();
    // Read before the edit and the new selection, so it still tells whether the user had selected
    // anything.
    const auto some = numSelected() > 0;
    const auto result = vlm::edits::reverseBox (clip, scope());
    if (result.status == vlm::edits::PasteStatus::full)
    {
        say ("Not reversed: " + fullText(), true);
        return;
    }
    if (result.status != vlm::edits::PasteStatus::pasted && result.status != vlm::edits::PasteStatus::cut)
    {
        say ("Reverse works only on a selection that spans some time", false);
        return;
    }
    apply (clip);
    // Reversing can change the point indices, so a selection is set again from the result. Without
    // one, nothing becomes selected.
    if (some)
    {
        select (result.first, result.last);
        say ("Reversed the selection", false);
    }
    else
        say ("Reversed the drawing", false);
}

void GridEditor::quantizeToGrid()
{
    if (! editable())
        return;
    const auto step = snapStepX();
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (! (step > 0.0))
    {
        say ("Quantize moves points to the grid: choose a snap first", false);
        return;
    }
    auto clip = displayed();
    const auto some = numSelected() > 0;
    const auto k = vlm::edits::quantize (clip, scope(), step);
    // Nothing is applied when no point moved, so a second quantize on the same grid leaves no undo
    // entry.
    if (k > 0)
    {
        selection.reset();
        apply (clip);
        say ("Quantized: " + pointsText (k) + " to the grid", false);
    }
    else
        say (some ? "The selected points are on the grid already" : "Every point is on the grid already", false);
}

void GridEditor::simplifyDrawing()
{
    if (! editable())
        return;
    auto clip = displayed();
    const auto some = numSelected() > 0;
    // The tolerance of 2.0, in lane steps of 0 to 127, is repeated in the message below, so the
    // two must change together.
    const auto k = vlm::edits::simplify (clip, scope(), 2.0);
    if (k > 0)
    {
        selection.reset();
        apply (clip);
        say ("Simplified: " + pointsText (k) + " out, and the curve moved less than " + vlm::trimmedNumber (2.0) +
                 " steps",
             false);
    }
    else
        say (some ? "Every selected point shapes the curve" : "Every point shapes the curve", false);
}

void GridEditor::clearDrawing()
{
    if (! editable())
        return;
    // The flat tempo curve has to be converted to lane units for the current tempo view first,
    // because apply takes clips in the units shown.
    if (layer == Layer::tempo)
        apply (laneUnitsOf (vlm::flatTempoCurve(), tempoView().first));
    else
        apply (VlmProcessor::defaultDrawing());
    selection.reset();
    // The marker returns to the start, so the next paste begins at 0.
    marker = 0.0;
    say (layer == Layer::tempo ? "Cleared: the slot's Tempo from start to end"
                               : "Cleared to a straight line from 0 to 127",
         false);
}

} // namespace vlm::ui
