/*
 * Builds undo steps by comparing slot data before and after a session. The outermost begin opens a
 * step holding the current view, the watch calls copy live data, and the outermost end compares
 * those copies with the live data and passes a step with edits to the history. A watch must
 * therefore come before the change it is to catch. Edits given to record join the open step or
 * form a step of their own.
 */
#include "state/StepSessions.h"

#include <algorithm>

namespace vlm::undo
{

namespace
{
template <typename Pairs> bool listsSlot (const Pairs& pairs, int slot) noexcept
{
    return std::any_of (pairs.begin(), pairs.end(), [slot] (const auto& p) { return p.first == slot; });
}
} // namespace

//==============================================================================
void StepSessions::begin (std::string name)
{
    // An inner begin leaves the open step, its starting view and the voided flag untouched.
    if (nesting++ > 0)
        return;

    // Whatever an earlier session left behind is discarded: this one starts clean.
    open.emplace (std::move (name), std::vector<Edit> {}, view, View {});
    voided = false;
}

void StepSessions::end (const LiveSlots& live)
{
    // A surplus end is ignored, so the depth never goes negative.
    if (nesting <= 0)
        return;

    if (--nesting > 0)
        return;

    // A moved-from optional still holds a value; without the reset, openStep would go on reporting
    // a step.
    auto step = std::move (open);
    open.reset();

    if (step && ! voided && ! applying)
    {
        // Only the first and last values count: 0.2 moved to 0.7 and back to 0.2 leaves no edit.
        for (const auto& w : watchedValues)
        {
            const auto now = live.valueOf (w.slot, (Field) w.field);
            if (! (now == w.value)) // a NaN on either side counts as a change
                step->edits.push_back (ValueEdit { w.slot, (Field) w.field, w.value, now });
        }

        for (const auto& [slot, snapshot] : watchedFans)
        {
            const auto& now = live.fanOf (slot);
            if (! (now == snapshot))
                step->edits.push_back (FanEdit { slot, targetsOf (snapshot), targetsOf (now) });
        }

        for (const auto& [slot, snapshot] : watchedNotes)
        {
            const auto now = live.notesOf (slot);
            if (! (now == snapshot))
                step->edits.push_back (NotesEdit { slot, snapshot, now });
        }

        step->after = view;

        // A changed view alone makes no step.
        if (! step->edits.empty())
            history.record (std::move (*step));
    }

    forgetWatches();
    voided = false;
}

// List and bits are cleared together: a bit left set would make the next session skip that field
// and miss its change.
void StepSessions::forgetWatches() noexcept
{
    watchedValues.clear();
    watchedBits.reset();
    watchedFans.clear();
    watchedNotes.clear();
}

void StepSessions::watchValues (const std::vector<int>& slots, const std::vector<Field>& fields, const LiveSlots& live)
{
    if (! watches())
        return;

    for (const auto slot : slots)
    {
        if (! isSlot (slot))
            continue;

        for (const auto field : fields)
        {
            const auto f = (int) field;
            if (f < 0 || f >= kNumFields)
                continue;

            // One bit per pair, row by row: slot 2, field 5 is bit 2 * kNumFields + 5. The range
            // checks above keep the index inside the bitset.
            const auto bit = (std::size_t) (slot * kNumFields + f);
            if (watchedBits.test (bit))
                continue; // the first watch keeps the value from before the session's changes

            watchedBits.set (bit);
            watchedValues.push_back ({ slot, f, live.valueOf (slot, field) });
        }
    }
}

void StepSessions::watchFans (const std::vector<int>& slots, const LiveSlots& live)
{
    if (! watches())
        return;

    // The fan is stored by value, so later edits to the live one leave the snapshot alone. A slot
    // listed twice keeps its first snapshot.
    for (const auto slot : slots)
        if (isSlot (slot) && ! listsSlot (watchedFans, slot))
            watchedFans.emplace_back (slot, live.fanOf (slot));
}

void StepSessions::watchNotes (const std::vector<int>& slots, const LiveSlots& live)
{
    if (! watches())
        return;

    for (const auto slot : slots)
        if (isSlot (slot) && ! listsSlot (watchedNotes, slot))
            watchedNotes.emplace_back (slot, live.notesOf (slot));
}

//==============================================================================
void StepSessions::record (std::vector<Edit> edits, std::string name, std::optional<View> stepView)
{
    if (! wouldRecord (edits))
        return;

    if (nesting > 0)
    {
        // In a voided session the edits are dropped here, not recorded as a separate step.
        if (open && ! voided)
            for (auto& edit : edits)
                open->edits.push_back (std::move (edit));
        return;
    }

    // These edits are already made, so one view serves as both before and after.
    const auto v = stepView.value_or (view);
    history.record (Step { std::move (name), std::move (edits), v, v });
}

void StepSessions::stateReplaced() noexcept
{
    drawing.stop();
    tempo.stop();
    rename.stop();
    history.clear();

    // The watches hold values from before the restore; comparing them at the end would record the
    // restore itself as edits.
    if (nesting > 0)
    {
        if (open)
            open->edits.clear();
        else
            open.emplace();
        voided = true;
        forgetWatches();
    }
}

void StepSessions::renameMarks (const std::string& from, const std::string& to)
{
    history.renameMarks (from, to);

    // The open step has no size yet; it is measured when it is recorded.
    if (open)
        renameMarksIn (*open, from, to);
}

//==============================================================================
void StepSessions::takeView (const View& newView, const void* newOwner) noexcept
{
    // The latest claim wins, even over a current owner.
    owner = newOwner;
    view = newView;
}

void StepSessions::setView (const View& newView, const void* caller) noexcept
{
    // Without an owner, any caller may update the view, but doing so claims nothing.
    if (owner == nullptr || owner == caller)
        view = newView;
}

void StepSessions::dropView (const void* caller) noexcept
{
    // The view itself stays, so later steps still have a selection to store.
    if (owner == caller)
        owner = nullptr;
}

} // namespace vlm::undo
