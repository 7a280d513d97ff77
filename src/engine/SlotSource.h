#pragma once

#include "engine/ClipTimeMap.h"
#include "engine/DrawnNodes.h"
#include "model/DrawnClip.h"
#include "model/SlotSettings.h"
#include "model/SlotTypes.h"

#include <array>
#include <cstdint>

namespace vlm
{

/** What the key rules read for one trigger note: the triggered slots in list order, and per slot
    index the settings, drawing (with the nodes prepared beside it), tempo time map, fan and
    drawing revision taken at that moment.
    The arrays are indexed by slot and overwritten, never cleared. Pointers stay valid until the
    render thread's next read of the same slot's stores.
*/
struct TriggerSnapshot
{
    static constexpr int kMaxSlots = 256;

    std::array<int32_t, kMaxSlots> slots {};
    std::array<uint32_t, kMaxSlots> tokens {};
    int32_t count = 0;

    std::array<SlotSettings, kMaxSlots> settings {};
    std::array<const DrawnClip*, kMaxSlots> clips {};
    std::array<const DrawnNodes*, kMaxSlots> drawnNodes {}; ///< published with the clip; may be null
    std::array<const fwk::dsp::ClipTimeMap*, kMaxSlots> timeMaps {};
    std::array<const Fan*, kMaxSlots> fans {};
    std::array<uint32_t, kMaxSlots> revisions {};
};

/** Where the slots stand as far as playing voices are concerned: counters that the writers move
    after every change of what a voice follows (a slot's token, write counter, Enabled, curve,
    start and end values, message kind and number, drawing revision). Equal edits read at two
    moments mean nothing a voice follows changed in between. Unknown edits always count as
    changed.
*/
struct SlotEdits
{
    std::array<uint32_t, 4> counters {};
    bool known = false;

    bool sameAs (const SlotEdits& other) const noexcept { return known && other.known && counters == other.counters; }
};

/** The slot data the scheduler reads while voices play, so that a voice can follow its slot's
    edits. The processor implements it over its parameters and stores; tests use a table.
    Render thread only; no call may allocate, lock or wait.
*/
class SlotSource
{
public:
    virtual ~SlotSource() = default;

    /** The identity token of the slot at this position (0: none). */
    virtual uint32_t slotToken (int slot) const noexcept = 0;

    /** The slot's write counter: odd while the message thread writes the slot. */
    virtual int32_t slotWriteCount (int slot) const noexcept = 0;

    virtual bool slotEnabled (int slot) const noexcept = 0;

    /** Curve kind, start and end value (a stored program change decoded) and drawing revision. */
    virtual SlotShape slotShape (int slot) const noexcept = 0;

    virtual SlotSettings slotSettings (int slot) const noexcept = 0;

    /** The newest published drawing (an empty clip without one). */
    virtual const DrawnClip& newestDrawing (int slot) noexcept = 0;

    /** The edit counters, read before the slots they vouch for; a source that cannot tell leaves
        them unknown, and every voice then looks at its slot in every block. */
    virtual SlotEdits edits() const noexcept { return {}; }
};

} // namespace vlm
