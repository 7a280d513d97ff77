#pragma once

#include "state/UndoStep.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace vlm::undo
{

/** The undo and redo lists of one copy of the plug-in.

    The undo list runs from the oldest step (front) to the next one to undo (back); the redo list's
    back is the most recently undone step, the next one to redo. Two limits bound memory: at most
    kMaxUndoSteps steps are kept for undo, and both lists together hold at most kMaxBytes by the
    steps' size estimates. When the byte limit bites, the oldest undo steps go first, then the far
    end of the redo chain, never the step just pushed; dropping from the fronts keeps both chains
    consistent.

    The history has no lock of its own: the processor calls every member on the message thread
    with its slot mutex held. The audio thread never touches it. Members may allocate.
*/
class History
{
public:
    static constexpr std::size_t kMaxUndoSteps = 100;
    static constexpr uint64_t kMaxBytes = 33'554'432; // 32 MiB; exactly this much is allowed

    /** Names one of the two lists. */
    enum class List
    {
        undo,
        redo
    };

    /** A new step made by the user: empties the redo list, then caches the step's size, pushes it
        as the newest undo step, drops the oldest undo steps beyond kMaxUndoSteps and trims with
        the undo list protected. A step without edits is dropped and changes nothing.
    */
    void record (Step step);

    /** A step that undo has just applied: caches its size, pushes it as the next step to redo and
        trims with the redo list protected. No count limit applies.
    */
    void undone (Step step);

    /** A step that redo has just applied: caches its size, pushes it as the next step to undo and
        trims with the undo list protected. No count limit applies (the step came off the undo list
        by an earlier undo).
    */
    void redone (Step step);

    /** Enforces the byte limit. `pushed` names the list just pushed, whose newest step survives
        even when it alone exceeds the limit.
    */
    void trim (List pushed);

    /** Empties both lists (a saved state applied, or the slot count set directly). */
    void clear() noexcept;

    /** Takes the newest step off the back of a list; nothing when the list is empty. */
    std::optional<Step> takeNewest (List which);

    /** The newest step of a list, or nullptr when it is empty. */
    const Step* newest (List which) const noexcept;

    /** The newest step's name (UTF-8), or an empty text when the list is empty. */
    std::string newestName (List which) const;

    bool isEmpty (List which) const noexcept { return steps (which).empty(); }
    std::size_t size (List which) const noexcept { return steps (which).size(); }

    /** A list, oldest (front) to newest (back). */
    const std::deque<Step>& steps (List which) const noexcept { return which == List::undo ? undoList : redoList; }

    /** The sum of the cached sizes over both lists. */
    uint64_t totalBytes() const noexcept;

    /** Replaces every slot mark equal to `from` (byte for byte) by `to` in every step of both
        lists, recomputes the steps' cached sizes and trims with the undo list protected. An
        automation renamed in the library thus comes back under its new name on undo and redo.
    */
    void renameMarks (const std::string& from, const std::string& to);

private:
    std::deque<Step>& listOf (List which) noexcept { return which == List::undo ? undoList : redoList; }

    void push (List which, Step step);

    std::deque<Step> undoList;
    std::deque<Step> redoList;
};

/** Replaces every mark of the step equal to `from` by `to`; returns how many were replaced.
    The cached size is left alone (an open step has none yet).
*/
int renameMarksIn (Step& step, const std::string& from, const std::string& to);

} // namespace vlm::undo
