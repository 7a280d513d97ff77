#pragma once

#include "state/UndoEdits.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

/** The three edit sessions that turn a run of changes into one undo edit: a drawing session and
    a tempo-curve session (the curve editor brackets a drag with them) and a rename session (the
    slot list brackets typing with it). Each keeps a snapshot when it begins and, when it ends,
    says what changed.

    Plain values: the processor holds them inside its undo sessions, guarded by its slot mutex,
    and supplies the live data. Message thread.
*/
namespace vlm::undo
{

/** Step names the processor records under outside a step session. */
inline constexpr const char* kDrawingEditName = "Drawing Edit";
inline constexpr const char* kTempoCurveEditName = "Tempo Curve Edit";

/** The name of a rename step: "Rename Slot 5" for slot index 4 alone, "Rename 3 Slots" for
    three. `changedSlots` lists the indexes whose names changed (at least one). */
std::string renameStepName (const std::vector<int32_t>& changedSlots);

/** A tempo curve as sessions compare it: the curve itself with 2 or more points, else the flat
    curve (0, 1)-(1, 1). */
DrawnClip comparableTempo (const DrawnClip& curve) noexcept;

//==============================================================================
/** A drag on a slot's drawing. */
struct DrawingSession
{
    int32_t slot = -1; ///< -1 when idle
    DrawnClip snapshot;

    bool isRunning() const noexcept { return slot >= 0; }

    void begin (int32_t newSlot, const DrawnClip& current) noexcept
    {
        slot = newSlot;
        snapshot = current;
    }

    /** Ends the session without recording; returns the slot it ran on (-1 when idle). */
    int32_t stop() noexcept
    {
        const auto was = slot;
        slot = -1;
        return was;
    }

    /** The edit from the snapshot to `current`, or nothing when the two hold the same points. */
    std::optional<CurveEdit> changeTo (int32_t onSlot, const DrawnClip& current) const;
};

//==============================================================================
/** A drag on a slot's tempo curve, which may also move the slot's Tempo and its range. */
struct TempoSession
{
    int32_t slot = -1;    ///< -1 when idle
    DrawnClip snapshot;   ///< as comparableTempo gives it
    float bpm = 0.0f;     ///< the slot's Tempo (BPM) when the session began
    TempoRange range {};  ///< the slot's range when the session began
    int32_t bpmLink = -1; ///< the slot whose Tempo was rewritten with its curve, or -1

    bool isRunning() const noexcept { return slot >= 0; }

    void begin (int32_t newSlot, const DrawnClip& curve, float tempo, TempoRange currentRange) noexcept
    {
        slot = newSlot;
        snapshot = comparableTempo (curve);
        bpm = tempo;
        range = currentRange;
    }

    /** Ends the session without recording; returns the slot it ran on (-1 when idle). */
    int32_t stop() noexcept
    {
        const auto was = slot;
        slot = -1;
        bpmLink = -1;
        return was;
    }

    /** What a finished session records. */
    struct Outcome
    {
        std::optional<CurveEdit> curve; ///< "Tempo Curve Edit"
        std::optional<RangeEdit> range; ///< recorded only inside an open step
    };

    /** The edits from the snapshots to the slot's live data. `linked` says the session's slot
        was the BPM-link slot; the Tempo change counts only when the Tempo really moved. A linked
        change records the curve with both Tempo values and leaves the range alone. */
    Outcome changeTo (int32_t onSlot, bool linked, const DrawnClip& curve, float tempo, TempoRange currentRange) const;
};

//==============================================================================
/** Typing names into the slot list. The names are kept as the framework's text so that the
    comparison at the end is exact. */
struct RenameSession
{
    std::vector<int32_t> slots; ///< empty when no session runs
    std::vector<juce::String> names;
    View view {};

    bool isRunning() const noexcept { return ! slots.empty(); }

    bool isOver (const std::vector<int>& list) const noexcept
    {
        return list.size() == slots.size() && std::equal (list.begin(), list.end(), slots.begin());
    }

    /** Ends the session without recording. */
    void stop() noexcept
    {
        slots.clear();
        names.clear();
    }
};

} // namespace vlm::undo
