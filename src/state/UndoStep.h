#pragma once

#include "state/UndoEdits.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vlm::undo
{

/** One named, undoable unit: the edits in the order they were made, with the editor's selection
    before and after.

    A step can be large (whole slots with their curves), so it is move-only: it travels between the
    open step, undo and redo and the two history lists without ever being copied.
*/
struct Step
{
    std::string name;         ///< shown by the editor, UTF-8
    std::vector<Edit> edits;  ///< in the order the changes were made
    View before {};           ///< the selection when the step began
    View after {};            ///< the selection when the step ended
    uint64_t cachedBytes = 0; ///< bytes() as of the last push onto a history list

    Step() = default;
    Step (std::string stepName, std::vector<Edit> stepEdits, View viewBefore = {}, View viewAfter = {})
        : name (std::move (stepName))
        , edits (std::move (stepEdits))
        , before (viewBefore)
        , after (viewAfter)
    {
    }

    Step (Step&&) noexcept = default;
    Step& operator= (Step&&) noexcept = default;
    Step (const Step&) = delete;
    Step& operator= (const Step&) = delete;

    /** The step's estimated size in bytes. The estimate uses fixed charges per record (not what
        the allocator really holds), so the history's limit behaves the same on every platform:
        136 + name bytes, 112 per edit, plus per kind 24 per curve point, 8 per fan target, 4 per
        index or token, the bytes of every text, and per whole slot 208 + its texts' bytes + 24
        per point + 8 per fan target.
    */
    uint64_t bytes() const noexcept;

    /** Calls visitor (std::string&) for every slot mark held inside the edits: for each edit in
        order, a mark edit's `before` then `after`; the marks of an insert edit's slots; the marks
        of a remove edit's slots, then of its reset slot. Other kinds hold no marks.
    */
    template <typename Visitor>
    void forEachMark (Visitor&& visitor)
    {
        for (auto& edit : edits)
        {
            if (auto* mark = std::get_if<MarkEdit> (&edit))
            {
                visitor (mark->before);
                visitor (mark->after);
            }
            else if (auto* insert = std::get_if<InsertEdit> (&edit))
            {
                for (auto& slot : insert->slots)
                    visitor (slot.mark);
            }
            else if (auto* remove = std::get_if<RemoveEdit> (&edit))
            {
                for (auto& slot : remove->slots)
                    visitor (slot.mark);
                for (auto& slot : remove->resetSlot)
                    visitor (slot.mark);
            }
        }
    }
};

static_assert (std::is_nothrow_move_constructible_v<Step>);
static_assert (! std::is_copy_constructible_v<Step>);

/** The size charge of one whole slot inside an edit: 208 + name and mark bytes + 24 per drawing
    or tempo point + 8 per fan target. */
uint64_t slotBytes (const Slot& slot) noexcept;

/** The size charge of one edit: 112 for any kind plus what its kind holds. */
uint64_t editBytes (const Edit& edit) noexcept;

} // namespace vlm::undo
