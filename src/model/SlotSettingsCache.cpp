#include "model/SlotSettingsCache.h"

#include <cstring>

namespace vlm
{

const SlotSettings& SlotSettingsCache::read (int slot, const SlotFields& fields) noexcept
{
    auto& entry = entries[(size_t) (slot < 0 ? 0 : (slot >= kMaxSlots ? kMaxSlots - 1 : slot))];

    const auto values = valuesOf (fields);

    // Bit for bit: -0 is not 0 (a duration keeps its sign), and a NaN is the NaN it was.
    if (entry.valid && std::memcmp (values.data(), entry.values.data(), sizeof (values)) == 0)
        return entry.settings;

    entry.values = values;
    entry.settings = settingsOfValues (values);
    entry.valid = true;
    return entry.settings;
}

} // namespace vlm
