/*
 * Turns the snapshot taken when a drag began and the slot's live data into undo edits, and words
 * the rename steps. Both changeTo methods only read the session and take the slot as an argument,
 * so they still work after stop(), which leaves the snapshots in place. The linked flag must be
 * worked out before stop(), since that clears bpmLink.
 */
#include "state/EditSessions.h"

#include "engine/TempoMap.h"

namespace vlm::undo
{

std::string renameStepName (const std::vector<int32_t>& changedSlots)
{
    if (changedSlots.size() == 1)
        return "Rename Slot " + std::to_string (changedSlots.front() + 1);

    return "Rename " + std::to_string (changedSlots.size()) + " Slots";
}

DrawnClip comparableTempo (const DrawnClip& curve) noexcept
{
    return curve.size() >= 2 ? curve : flatTempoCurve();
}

//==============================================================================
std::optional<CurveEdit> DrawingSession::changeTo (int32_t onSlot, const DrawnClip& current) const
{
    auto before = pointsOf (snapshot);
    if (samePoints (current, before))
        return std::nullopt;

    CurveEdit edit;
    edit.slot = onSlot;
    edit.lane = CurveEdit::kDrawingLane;
    edit.before = std::move (before);
    edit.after = pointsOf (current);
    return edit;
}

//==============================================================================
TempoSession::Outcome TempoSession::changeTo (int32_t onSlot, bool linked, const DrawnClip& curve, float tempo,
                                              TempoRange currentRange) const
{
    Outcome outcome;

    // begin() put the snapshot through the same call, so a curve going from no points to one
    // compares equal and records nothing.
    const auto now = comparableTempo (curve);
    const bool tempoMoved = linked && tempo != bpm;
    auto before = pointsOf (snapshot);

    // A moved Tempo is recorded even when the points are the same, with equal before and after
    // curves.
    if (tempoMoved || ! samePoints (now, before))
    {
        CurveEdit edit;
        edit.slot = onSlot;
        edit.lane = CurveEdit::kTempoLane;
        edit.before = std::move (before);
        edit.after = pointsOf (now);
        if (tempoMoved)
        {
            edit.bpmBefore = bpm;
            edit.bpmAfter = tempo;
        }
        outcome.curve = std::move (edit);

        // A Tempo rewritten with its curve rescales the range with it; undo brings both back.
        if (tempoMoved)
            return outcome;
    }

    if (! (currentRange == range))
        outcome.range = RangeEdit { onSlot, range, currentRange };

    return outcome;
}

} // namespace vlm::undo
