#pragma once

#include "model/SlotCopy.h"
#include "state/UndoEdits.h"

/** Conversions between a whole slot as the processor copies it and the compact form that insert
    and remove edits hold. Pure functions; any thread; they allocate.
*/
namespace vlm::undo
{

/** The compact form: the 16 values, name and mark as UTF-8, the points in use of the drawing and
    the tempo curve (at most 256 each), the range, the fan's targets (none for a count of 0 or
    less, at most 127) and the trigger-note set. */
Slot slotOf (const SlotCopy& copy);

/** Back to a whole slot: a new copy (values 0, empty texts and data, the default range) filled
    from the compact form, keeping at most 256 points per curve and 127 fan targets. */
SlotCopy copyOf (const Slot& slot);

} // namespace vlm::undo
