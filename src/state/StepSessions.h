#pragma once

#include "state/EditSessions.h"
#include "state/UndoHistory.h"

#include <bitset>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::undo
{

/** The live slot data a step session compares with: the processor's parameters and stores. */
struct LiveSlots
{
    virtual ~LiveSlots() = default;

    /** The normalised (0..1) value of a slot field's parameter. */
    virtual float valueOf (int slot, Field field) const = 0;
    /** The slot's working fan (an empty one without a store). */
    virtual const Fan& fanOf (int slot) const = 0;
    /** The slot's stored trigger-note set. */
    virtual NoteSet notesOf (int slot) const = 0;
};

/** The recording side of one copy's undo: the history, the open step with its nesting depth and
    what it watches, the three edit sessions, the editor's selection and the applying guard.

    A plain object without a lock: the processor holds one and calls every member on the message
    thread with its slot mutex held; the render thread never touches it. Members may allocate.

    A step session gathers everything recorded while it is open into one step named by its
    outermost `begin`; nested pairs only count depth. At the outermost `end` the watched values,
    fans and notes that changed become edits after the ones recorded meanwhile. A state restore
    voids an open session: it then records nothing until its outermost `end`.
*/
class StepSessions
{
public:
    /** A slot field watched by the open step, with its value when first watched. */
    struct Watched
    {
        int32_t slot = 0;
        int32_t field = 0;
        float value = 0.0f;
    };

    StepSessions() = default;

    //==============================================================================
    // Step sessions

    /** Opens a step session or one more nesting level; only the outermost name is used. */
    void begin (std::string name);

    /** Closes one nesting level. The outermost close turns the watched differences into edits and
        records the step when it holds any edit; the watches are forgotten either way. */
    void end (const LiveSlots& live);

    int32_t depth() const noexcept { return nesting; }
    bool isVoided() const noexcept { return voided; }

    /** The open step (nullptr when none): its name and the edits gathered so far. */
    const Step* openStep() const noexcept { return open ? &*open : nullptr; }

    /** Snapshots each (slot, field) once per session; slots outside 0..255 and unknown fields are
        skipped. Nothing happens without an open session or while it is voided. */
    void watchValues (const std::vector<int>& slots, const std::vector<Field>& fields, const LiveSlots& live);
    void watchFans (const std::vector<int>& slots, const LiveSlots& live);
    void watchNotes (const std::vector<int>& slots, const LiveSlots& live);

    //==============================================================================
    // Recording

    /** False while a step is being applied or for an empty list: such edits are never recorded. */
    bool wouldRecord (const std::vector<Edit>& edits) const noexcept { return ! applying && ! edits.empty(); }

    /** Records edits: into the open step while a session is open (dropped when it is voided),
        else as a new step under `name` with `view` (the current undo view when none) before and
        after. A pending rename must be closed by the caller first, so it lands before these. */
    void record (std::vector<Edit> edits, std::string name, std::optional<View> view);

    /** A saved state replaced the copy: the edit sessions end without recording, both lists are
        emptied, and an open step session is voided (its depth stays, so the caller's pairs stay
        balanced). */
    void stateReplaced() noexcept;

    /** Empties both history lists (the slot count was set directly). */
    void clearHistory() noexcept { history.clear(); }

    /** Every mark equal to `from` in the history and the open step becomes `to`; the history's
        sizes are recomputed and its byte limit applied again. */
    void renameMarks (const std::string& from, const std::string& to);

    const History& getHistory() const noexcept { return history; }
    History& getHistory() noexcept { return history; }

    //==============================================================================
    // The applying guard: set while undo or redo applies a step, so that nothing is recorded.

    bool isApplying() const noexcept { return applying; }
    void setApplying (bool isApplyingNow) noexcept { applying = isApplyingNow; }

    //==============================================================================
    // The undo view: the editor's selection, stored with each step. `owner` identifies the
    // editor view that claimed it; with two views of one copy only the owner's updates count.

    const View& currentView() const noexcept { return view; }
    void takeView (const View& newView, const void* owner) noexcept;
    void setView (const View& newView, const void* owner) noexcept;
    void dropView (const void* owner) noexcept;
    const void* viewOwner() const noexcept { return owner; }

    //==============================================================================
    DrawingSession drawing;
    TempoSession tempo;
    RenameSession rename;

private:
    static bool isSlot (int slot) noexcept { return slot >= 0 && slot < kMaxSlots; }
    bool watches() const noexcept { return nesting > 0 && ! voided; }
    void forgetWatches() noexcept;

    History history;
    std::optional<Step> open;
    int32_t nesting = 0;
    bool voided = false;

    std::vector<Watched> watchedValues;
    std::bitset<(std::size_t) kMaxSlots*(std::size_t) kNumFields> watchedBits;
    std::vector<std::pair<int32_t, Fan>> watchedFans;
    std::vector<std::pair<int32_t, NoteSet>> watchedNotes;

    View view {};
    const void* owner = nullptr;
    bool applying = false;

    StepSessions (const StepSessions&) = delete;
    StepSessions& operator= (const StepSessions&) = delete;
};

} // namespace vlm::undo
