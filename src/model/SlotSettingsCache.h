#pragma once

#include "model/Fields.h"
#include "model/SlotSettings.h"

#include <array>
#include <cstdint>

namespace vlm
{

/** The render thread's reading of slot settings at a key: a slot whose 16 fields hold, bit for
    bit, what they held at its last reading gives the settings decoded then instead of rounding
    and decoding every field again (a key that restarts 128 slots reads 128 of them). The fields
    are read once; the settings are decoded from exactly what was read, so that a write racing
    with the read never leaves settings behind that the kept bits do not stand for.

    One reader thread; never allocates, locks or waits. */
class SlotSettingsCache
{
public:
    /** What `readSlotSettings (fields)` gives, for the slot at `slot` (0 to 255, else clamped). */
    const SlotSettings& read (int slot, const SlotFields& fields) noexcept;

private:
    struct Entry
    {
        SlotValues values {};
        SlotSettings settings;
        bool valid = false;
    };

    std::array<Entry, kMaxSlots> entries {};
};

} // namespace vlm
