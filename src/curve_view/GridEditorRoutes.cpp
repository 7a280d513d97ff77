/*
 * Passes an edited clip to the processor and reads the result back, so the editor shows what was
 * really stored. A one-shot edit goes through apply, which closes an open gesture first; a drag is
 * bracketed by beginGesture and endGesture, and commit stores dragClip without closing the
 * session. Undo and redo share stepHistory, and the selection is a set of point indices.
 */
#include "curve_view/GridEditor.h"

#include "processor/VlmProcessor.h"

// How an edit reaches the processor (a gesture session, a one-shot edit or a named step), undo
// and redo, and the selection.
namespace vlm::ui
{

void GridEditor::apply (const vlm::DrawnClip& clip)
{
    endGesture();
    // A clip over the limit is refused whole before anything is stored, though an open gesture has
    // already been ended by then.
    if (clip.size() > maxPoints() || clip.count > vlm::DrawnClip::kMaxPoints)
    {
        say ("Not changed: " + fullText(), true);
        return;
    }
    storeEdit (clip);
    readBack();
}

void GridEditor::commit()
{
    if (dragClip.size() > maxPoints() || dragClip.count > vlm::DrawnClip::kMaxPoints)
    {
        say ("Not changed: " + fullText(), true);
        return;
    }
    store (dragClip);
    readBack();
}

void GridEditor::beginGesture()
{
    endGesture();
    if (layer == Layer::tempo)
    {
        gestureFrame = tempoFrame();
        processor.beginTempoEdit (slot);
    }
    else
        processor.beginDrawnEdit (slot);
    gestureOpen = true;
}

void GridEditor::endGesture()
{
    if (! gestureOpen)
        return;
    // Clearing the flag before calling the processor makes a nested call return at the guard
    // above.
    gestureOpen = false;
    gestureFrame.reset();
    // The layer picks which session is closed, so it must still be the one beginGesture saw.
    if (layer == Layer::tempo)
        processor.endTempoEdit();
    else
        processor.endDrawnEdit();
}

void GridEditor::endRampStep()
{
    if (! rampStepOpen)
        return;
    rampStepOpen = false;
    processor.endStep();
}

//==============================================================================
void GridEditor::undo()
{
    stepHistory (true);
}

void GridEditor::redo()
{
    stepHistory (false);
}

void GridEditor::stepHistory (bool back)
{
    endGesture();
    // A hook takes over the whole step: the selection, message and refresh below are then skipped.
    if (historyHook)
    {
        historyHook (back);
        return;
    }
    if (const auto done = back ? processor.undo() : processor.redo())
    {
        // The indices belong to the points before the step and could mark different ones after it.
        selection.reset();
        say ((back ? "Undone: " : "Redone: ") + done->name, false);
        refresh();
        redraw();
    }
    else
        say (back ? "Nothing to undo" : "Nothing to redo", false);
}

bool GridEditor::canUndo() const
{
    return processor.canUndo();
}

bool GridEditor::canRedo() const
{
    return processor.canRedo();
}

//==============================================================================
void GridEditor::select (int first, int last)
{
    selection.reset();
    // Clamping means select (-1, -1), as after a paste that gives no points, runs no pass and
    // leaves nothing selected.
    for (int i = std::max (first, 0); i <= std::min (last, 255); ++i)
        selection.set ((std::size_t) i);
    redraw();
}

void GridEditor::selectAll()
{
    if (layer == Layer::lane && ! editable())
        return;
    const auto count = displayed().size();
    selection.reset();
    // A pinned first point is left out: of five points, 1 to 4 are selected.
    for (std::size_t i = pinned (0) ? 1 : 0; i < count; ++i)
        selection.set (i);
    redraw();
}

void GridEditor::deselectAll()
{
    selection.reset();
    redraw();
}

int GridEditor::numSelected() const
{
    if (! editable())
        return 0;
    return (int) vlm::edits::detail::within (displayed(), selection).count();
}

} // namespace vlm::ui
