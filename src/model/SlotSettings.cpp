#include "model/SlotSettings.h"

#include "model/HostTempo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vlm
{

namespace
{
float raw (const SlotValues& values, Field field) noexcept
{
    return values[(size_t) field];
}

int32_t whole (const SlotValues& fields, Field field) noexcept
{
    return roundedField (raw (fields, field));
}

int32_t wholeIn (const SlotValues& fields, Field field, int32_t low, int32_t high) noexcept
{
    return std::clamp (whole (fields, field), low, high);
}

constexpr int32_t kSceneRecall = 6;
constexpr int32_t kProgramMarkCc = 127;
constexpr int32_t kDrawnCurve = 4;
} // namespace

int32_t roundedField (double value) noexcept
{
    // Every whole field of every slot is rounded each time a trigger reads its settings, so the
    // common case avoids the library call: below 2^30 the truncation and the fraction it leaves
    // are both exact in a double, and one more step up or down cannot leave the int32 range.
    // NaN fails the comparison and takes the careful path below.
    constexpr double kExactBelow = 1073741824.0;
    if (std::fabs (value) < kExactBelow)
    {
        const auto truncated = static_cast<int32_t> (value);
        const auto fraction = value - static_cast<double> (truncated);
        return truncated + static_cast<int32_t> (fraction >= 0.5) - static_cast<int32_t> (fraction <= -0.5);
    }

    if (std::isnan (value))
        return 0;

    const auto r = std::round (value); // halves away from zero
    constexpr auto lo = (double) std::numeric_limits<int32_t>::min();
    constexpr auto hi = (double) std::numeric_limits<int32_t>::max();
    return (int32_t) std::clamp (r, lo, hi);
}

namespace
{
void shapeFrom (const SlotValues& fields, SlotSettings& s) noexcept
{
    const auto start = whole (fields, Field::start);
    const auto end = whole (fields, Field::end);
    const auto curve = whole (fields, Field::curve);
    const auto cc = whole (fields, Field::cc);
    const auto message = whole (fields, Field::msg);
    const auto nrpn = wholeIn (fields, Field::nrpn, 0, 16383);

    // A program change has no Message value of its own: it hides in six ordinary fields.
    const bool programChange = message == kSceneRecall && cc == kProgramMarkCc && curve < kDrawnCurve
                               && start >= 0 && start <= 63 && end >= 0 && end <= 7;

    if (programChange)
    {
        s.message = kProgramChangeKind;
        s.ccNumber = (start & 0x3F) | ((end & 1) << 6);

        int32_t bank = 0;
        if ((end & 2) != 0)
            bank |= 0x8000 | (nrpn & 0x3F80);
        if (end >= 4)
            bank |= 0x4000 | (nrpn & 0x7F);
        s.nrpnNumber = bank;

        s.curve = (uint8_t) kDrawnCurve;
        s.startValue = 0.0;
        s.endValue = 127.0;
        return;
    }

    s.startValue = start;
    s.endValue = end;
    s.curve = (uint8_t) std::clamp (curve, 0, kDrawnCurve);
    s.ccNumber = cc;
    s.message = (uint8_t) std::clamp (message, 0, kNumMessageNames - 1);
    s.nrpnNumber = nrpn;
}
} // namespace

SlotValues valuesOf (const SlotFields& fields) noexcept
{
    SlotValues values;
    for (size_t i = 0; i < fields.size(); ++i)
        values[i] = fields[i] != nullptr ? fields[i]->load (std::memory_order_acquire) : 0.0f;
    return values;
}

void readShape (const SlotFields& fields, SlotSettings& s) noexcept
{
    shapeFrom (valuesOf (fields), s);
}

SlotSettings readSlotSettings (const SlotFields& fields) noexcept
{
    return settingsOfValues (valuesOf (fields));
}

SlotSettings settingsOfValues (const SlotValues& fields) noexcept
{
    SlotSettings s;
    shapeFrom (fields, s);
    s.enabled = raw (fields, Field::on) > 0.5f;
    s.triggerNote = whole (fields, Field::note);
    s.midiChannel = whole (fields, Field::ch);
    s.timeMode = wholeIn (fields, Field::mode, 0, 2);
    s.duration = raw (fields, Field::len);
    s.tempo = raw (fields, Field::bpm);
    s.signature = wholeIn (fields, Field::sig, 0, 692);
    s.followsHostTempo = raw (fields, Field::tsrc) > 0.5f;
    s.beatUnit = (uint8_t) wholeIn (fields, Field::beat, 0, (int32_t) kBeatNotes.size() - 1);
    s.startGrid = wholeIn (fields, Field::grid, 0, 4);
    return s;
}

double playedTempo (const SlotSettings& s, double hostQuarterTempo) noexcept
{
    if (! s.followsHostTempo || ! isUsableHostTempo (hostQuarterTempo))
        return s.tempo;

    const auto& note = kBeatNotes[std::min<size_t> (s.beatUnit, kBeatNotes.size() - 1)];
    const auto quartersPerBeat = (double) note.numerator * 4.0 / (double) note.denominator;
    return hostQuarterTempo / quartersPerBeat;
}

} // namespace vlm
