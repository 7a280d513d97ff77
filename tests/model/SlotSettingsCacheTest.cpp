// A key reads the settings of every slot it restarts through the render thread's cache: whatever
// changed in a slot's fields since its last reading, and however little, the cache must give
// exactly what decoding the fields afresh gives.

#include "model/SlotSettingsCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// Stands in for one slot's parameters: the atomics hold the values and `pointers` is the view that
// the cache and the decoder both read. The table points into the object itself, and the atomics
// keep the struct from being copied, so a copy can't end up pointing at another object's values.
struct Fields
{
    std::array<std::atomic<float>, vlm::kNumFields> values {};
    vlm::SlotFields pointers {};

    Fields()
    {
        // Both arrays share the order of `vlm::Field`, so entry i of the table must point at value
        // i. `set` relies on the same order.
        for (size_t i = 0; i < values.size(); ++i)
            pointers[i] = &values[i];
    }

    void set (vlm::Field field, float v) { values[(size_t) field].store (v); }
};

// Compares the decoded settings through memcmp for the doubles, so a NaN equals an identical NaN,
// where == would report a difference. A member added to `SlotSettings` has to be added here too,
// or a stale value in it would go unnoticed.
bool sameSettings (const vlm::SlotSettings& a, const vlm::SlotSettings& b)
{
    // Field by field and bit for bit: -0 and 0 differ, as they could for a duration.
    return a.enabled == b.enabled && a.triggerNote == b.triggerNote && a.ccNumber == b.ccNumber &&
           a.midiChannel == b.midiChannel && std::memcmp (&a.startValue, &b.startValue, sizeof (double)) == 0 &&
           std::memcmp (&a.endValue, &b.endValue, sizeof (double)) == 0 && a.timeMode == b.timeMode &&
           std::memcmp (&a.duration, &b.duration, sizeof (double)) == 0 &&
           std::memcmp (&a.tempo, &b.tempo, sizeof (double)) == 0 && a.signature == b.signature && a.curve == b.curve &&
           a.followsHostTempo == b.followsHostTempo && a.message == b.message && a.beatUnit == b.beatUnit &&
           a.nrpnNumber == b.nrpnNumber && a.startGrid == b.startGrid;
}

TEST (SlotSettingsCache, EveryChangeOfAFieldReadsAsDecodingAfreshWould)
{
    struct Change
    {
        const char* name;
        vlm::Field field;
        float value;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The changes pile up, since nothing is reset between rows, so their order matters. Length
    // goes from 0.25 to -0 and then to 0: the last step changes only the sign bit, which a float
    // comparison with == would miss. NaN is the opposite case, as it differs from itself under ==
    // although nothing changed.
    const Change changes[] = {
        { "length", vlm::Field::len, 0.25f },
        { "length to -0", vlm::Field::len, -0.0f },
        { "length back to 0", vlm::Field::len, 0.0f },
        { "tempo NaN", vlm::Field::bpm, nan },
        { "end value", vlm::Field::end, 64.0f },
        { "end value, half", vlm::Field::end, 64.5f },
        { "message: scene recall", vlm::Field::msg, 6.0f },
        { "CC 127: a program change", vlm::Field::cc, 127.0f },
        { "curve: drawn, no longer one", vlm::Field::curve, 4.0f },
        { "NRPN number", vlm::Field::nrpn, 20000.0f },
        { "off", vlm::Field::on, 0.0f },
        { "grid", vlm::Field::grid, 3.4f },
        { "host tempo", vlm::Field::tsrc, 1.0f },
        { "beat unit", vlm::Field::beat, 5.0f },
        { "signature", vlm::Field::sig, 700.0f },
        { "channel", vlm::Field::ch, 16.0f },
        { "note", vlm::Field::note, 61.0f },
        { "mode", vlm::Field::mode, 1.0f },
        { "start value", vlm::Field::start, 3.0f },
    };

    auto fields = std::make_unique<Fields>();
    auto other = std::make_unique<Fields>(); // another slot's fields, read between
    auto cache = std::make_unique<vlm::SlotSettingsCache>();
    fields->set (vlm::Field::on, 1.0f);
    fields->set (vlm::Field::len, 1.0f);
    other->set (vlm::Field::end, 99.0f);

    // The first reading of slot 3, with no earlier one to build on.
    EXPECT_TRUE (sameSettings (cache->read (3, fields->pointers), vlm::readSlotSettings (fields->pointers)));

    for (const auto& c : changes)
    {
        // One field changes, then another slot is read before slot 3. A cache that kept a single
        // last reading for all slots would mix the two up here.
        fields->set (c.field, c.value);
        (void) cache->read (4, other->pointers);
        EXPECT_TRUE (sameSettings (cache->read (3, fields->pointers), vlm::readSlotSettings (fields->pointers)))
            << c.name;
        // Nothing has changed since the line above, so this checks the answer for unchanged
        // fields.
        EXPECT_TRUE (sameSettings (cache->read (3, fields->pointers), vlm::readSlotSettings (fields->pointers)))
            << c.name << ", read again";
    }

    // Slot 4 was read in each round with constant fields. Its end value of 99 must have survived
    // all the changes to slot 3.
    EXPECT_TRUE (sameSettings (cache->read (4, other->pointers), vlm::readSlotSettings (other->pointers)));
}

TEST (SlotSettingsCache, SlotsOutsideTheRangeReadAsTheNearestSlot)
{
    auto fields = std::make_unique<Fields>();
    auto cache = std::make_unique<vlm::SlotSettingsCache>();
    fields->set (vlm::Field::cc, 17.0f);
    EXPECT_EQ (cache->read (-5, fields->pointers).ccNumber, 17);
    // The value changes between the readings, so if -5 and 0 share an entry, the second reading
    // must notice the new 18 instead of repeating 17.
    fields->set (vlm::Field::cc, 18.0f);
    EXPECT_EQ (cache->read (0, fields->pointers).ccNumber, 18);
    // Too high an index goes to the other end of the range and must give the current 18 as well.
    EXPECT_EQ (cache->read (300, fields->pointers).ccNumber, 18);
}

} // namespace
