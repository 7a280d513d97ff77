/*
 * Hands out a mutable reference to one function-local vector, so callers read and replace the same
 * content.
 */
#include "editor/SlotClipboard.h"

namespace vlm::ui
{

std::vector<vlm::SlotCopy>& slotClipboard()
{
    static std::vector<vlm::SlotCopy> shared;
    return shared;
}

} // namespace vlm::ui
