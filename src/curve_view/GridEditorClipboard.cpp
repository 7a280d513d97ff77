/*
 * Moves points and curves between the editor and one shared clipboard, whose kind decides which of
 * its fields count. Copied points go through a conversion at both ends: tempo points leave lane
 * units (0 to 127) for real tempos and return to lane units in the target's range. Pasted points
 * are placed at the marker and finished by landPaste, while whole curves replace the slot's curve
 * through the processor, in their own undo step for a tempo curve.
 */
#include "curve_view/Clipboard.h"
#include "curve_view/GridEditor.h"

#include "processor/VlmProcessor.h"

// Copy, cut and paste of points and of whole curves through the process-wide curve clipboard.
// Points keep the source slot's length with them, so that a phrase keeps its musical length (or
// its length in seconds) in a slot of another length; tempo points hold shares, so that they land
// at the same tempos in a tempo window of another range.
namespace vlm::ui
{

// True for any kind of content, whatever the layer, so paste can still refuse with a message when
// the content belongs to the other layer.
bool GridEditor::canPaste()
{
    return clipboard().kind != Clipboard::empty;
}

// Compares this slot's current length with the one stored at copy time, so it has to be asked at
// paste time, after any change of the slot's timing.
double GridEditor::clipboardScale() const
{
    const auto& board = clipboard();
    return vlm::timing::pasteScaleOf (timing(), board.quarters, board.seconds);
}

void GridEditor::copy()
{
    if (! editable())
        return;
    const auto clip = displayed();
    const auto chosen = vlm::edits::detail::within (clip, selection);
    const auto n = (int) chosen.count();
    // Tested before the clipboard is touched, so an empty selection leaves the earlier content in
    // place.
    if (n == 0)
    {
        say ("Nothing is selected, so nothing was copied", false);
        return;
    }
    auto& board = clipboard();
    board.kind = Clipboard::copiedPoints;
    board.points = vlm::edits::copySelection (clip, chosen);
    board.fromTempo = layer == Layer::tempo;
    if (board.fromTempo)
    {
        const auto range = processor.getTempoRange (slot);
        // In a range of 60 to 180, a lane value of 63.5 is stored as 60 + 120 * 63.5 / 127 = 120.
        for (auto& p : board.points)
            p.value = (float) (range.low + ((double) range.high - range.low) * p.value / 127.0);
    }
    const auto t = timing();
    board.quarters = t.quarters;
    board.seconds = t.seconds;
    say ("Copied " + pointsText (n), false);
}

void GridEditor::cut()
{
    if (! editable())
        return;
    auto clip = displayed();
    const auto n = (int) vlm::edits::detail::within (clip, selection).count();
    if (n == 0)
    {
        say ("Nothing is selected, so nothing was cut", false);
        return;
    }
    // Copies while the selection still stands. The local clip was taken beforehand and is
    // unaffected, and the copied points include selected end points that the cut itself keeps.
    copy();
    // A drawing of two points has no inner point to remove: the cut copies and says so.
    const auto removed = clip.size() < 3 ? 0 : removeSelectedInner (clip);
    if (clip.size() < 3)
        deselectAll();
    else
        selection.reset();
    // The edited clip is stored only if something was removed, so cutting just the end points adds
    // no edit.
    if (removed > 0)
        apply (clip);
    // With points 0, 1 and 2 of five selected, n is 3 and removed is 2, so the sentence about the
    // ends is added.
    say ("Cut " + pointsText (n) + (removed < n ? ". A drawing keeps its first and last points" : ""), false);
}

void GridEditor::paste()
{
    if (! editable())
        return;
    const auto& board = clipboard();
    if (board.kind == Clipboard::wholeAutomation || board.kind == Clipboard::wholeTempoCurve)
    {
        pasteCurve();
        return;
    }
    if (board.kind != Clipboard::copiedPoints || board.points.empty())
    {
        say ("The clipboard is empty, so nothing was pasted", false);
        return;
    }
    // Tempo points and automation points use different value units, so a mismatch is refused
    // before any conversion.
    if (board.fromTempo != (layer == Layer::tempo))
    {
        say (layer == Layer::tempo ? "Those points are an automation's: paste them in its lane"
                                   : "Those points are a tempo curve's: paste them in a tempo window",
             true);
        return;
    }

    // A copy is converted, so the clipboard keeps its tempos and can be pasted again into a window
    // with another range.
    auto fragment = board.points;
    if (layer == Layer::tempo)
    {
        const auto range = processor.getTempoRange (slot);
        const auto width = (double) range.high - range.low;
        // A tempo of 120 in a range of 100 to 200 becomes 20 * 127 / 100 = 25.4. Tempos outside
        // the range are clamped to its edge, and a range without width gives 0 instead of a
        // division by zero.
        for (auto& p : fragment)
            p.value = (float) std::clamp (width > 0.0 ? (p.value - range.low) * 127.0 / width : 0.0, 0.0, 127.0);
    }

    auto clip = displayed();
    const auto result = vlm::edits::pasteAt (clip, fragment, marker, clipboardScale());
    landPaste (clip, result, "pasted", "the marker is at the end of the automation",
               "Pasted " + pointsText ((int) fragment.size()));
}

void GridEditor::copyCurve()
{
    if (! editable())
        return;
    auto& board = clipboard();
    if (layer == Layer::tempo)
    {
        board.kind = Clipboard::wholeTempoCurve;
        board.points.clear();
        board.tempoCurve = processor.getTempo (slot);
        say ("Copied the whole tempo curve", false);
        return;
    }
    copyCurveOf (processor, slot);
    say ("Copied the whole curve, with its length", false);
}

void GridEditor::pasteCurve()
{
    if (! editable())
        return;
    const auto& board = clipboard();
    if (layer == Layer::tempo)
    {
        if (board.kind == Clipboard::wholeTempoCurve)
        {
            // An open gesture is closed first, so the paste gets a step of its own. beginStep and
            // endStep must stay paired around the edit.
            endGesture();
            processor.beginStep ("Paste Tempo Curve");
            processor.editTempo (slot, board.tempoCurve);
            processor.endStep();
            selection.reset();
            refresh();
            say ("Pasted the whole tempo curve", false);
        }
        else if (board.kind == Clipboard::wholeAutomation)
            say ("That's an automation's curve: paste it in its lane", false);
        else
            say ("No whole tempo curve has been copied", false);
        return;
    }

    if (board.kind == Clipboard::wholeAutomation)
    {
        endGesture();
        // Without a chosenSlots callback only this editor's slot receives the curve.
        const auto slots = chosenSlots ? chosenSlots() : std::vector<int> { slot };
        const auto c = pasteCurveInto (processor, slots);
        // The selection holds point indices of the replaced curve, so it is dropped before the
        // refresh.
        selection.reset();
        refresh();
        say (c < 2 ? juce::String ("Pasted the whole curve, with its length")
                   : "Pasted the whole curve into " + juce::String (c) + " slots, with its length",
             false);
    }
    else if (board.kind == Clipboard::wholeTempoCurve)
        say ("That's a tempo curve: paste it in a tempo window", false);
    else
        say ("No whole curve has been copied", false);
}

} // namespace vlm::ui
