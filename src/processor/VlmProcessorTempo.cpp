#include "processor/VlmProcessor.h"

#include "engine/TempoMap.h"
#include "engine/TempoCurves.h"
#include "model/ValueTexts.h"

#include <cmath>

// The processor's tempo curves: storing a curve with its fitted range, re-basing a curve on a new
// Tempo, and a slot's length in seconds. The arithmetic is in TempoCurves; these members add the
// slot mutex, the store's publication of the time map and the link to the tempo edit session.
// Message thread.

namespace
{
bool isSlot (int slot) noexcept
{
    return slot >= 0 && slot < vlm::kMaxSlots;
}
int clampedSlot (int slot) noexcept
{
    return juce::jlimit (0, vlm::kMaxSlots - 1, slot);
}

/** Neither 1 nor equal to it: a share that is not a number counts as a change of tempo. */
bool movesTempo (float share) noexcept
{
    return ! (share == 1.0f);
}

bool isUsableBase (double bpm) noexcept
{
    return bpm > 0.0 && std::isfinite (bpm);
}

/** Stores a curve with its fitted range and publishes its time map. The caller holds the slot
    mutex. Whatever the caller handed in, only a repaired curve is stored: the render thread builds
    its timing from the map, the editor draws from the curve.

    False when a first store could not be made: the slot is then left exactly as it was, range
    included, and the caller changes nothing else either (no Tempo, no state change). */
bool storeTempoLocked (vlm::SlotStore& store, int slot, vlm::DrawnClip curve, vlm::TempoRange range) noexcept
{
    vlm::sanitizeTempo (curve);
    if (! store.putTempoLocked (slot, curve))
        return false;

    store.putTempoRangeLocked (slot, vlm::fitTempoRange (range, curve));
    store.publishTempoLocked (slot);
    return true;
}
} // namespace

//==============================================================================
vlm::DrawnClip VlmProcessor::getTempo (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    const auto& curve = slotStore.tempoOf (clampedSlot (slot));
    return curve.size() >= 2 ? curve : vlm::flatTempoCurve();
}

vlm::TempoRange VlmProcessor::getTempoRange (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotStore.tempoRangeOf (clampedSlot (slot));
}

bool VlmProcessor::hasTempoCurve (int slot) const
{
    return getTempoEnd (slot).has_value();
}

std::optional<float> VlmProcessor::getTempoEnd (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    const auto& curve = slotStore.tempoOf (clampedSlot (slot));
    const auto n = curve.size();
    if (n < 2)
        return std::nullopt;

    for (size_t i = 0; i < n; ++i)
        if (movesTempo (curve.points[i].value))
            return curve.points[n - 1].value;

    return std::nullopt;
}

//==============================================================================
void VlmProcessor::setTempo (int slot, const vlm::DrawnClip& curve)
{
    if (! isSlot (slot))
        return;

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        if (! storeTempoLocked (slotStore, slot, curve, slotStore.tempoRangeOf (slot)))
            return;
    }
    markStateChanged();
}

void VlmProcessor::setTempoRange (int slot, vlm::TempoRange range)
{
    if (! isSlot (slot))
        return;

    const std::lock_guard<std::mutex> lock (slotLock);
    const auto& stored = slotStore.tempoOf (slot);
    const auto curve = stored.size() >= 2 ? stored : vlm::flatTempoCurve();
    slotStore.putTempoRangeLocked (slot, vlm::fitTempoRange (range, curve));
}

void VlmProcessor::setTempoFrom (int slot, const vlm::DrawnClip& curve, double base, vlm::TempoRange range, bool rebase)
{
    if (! isSlot (slot))
        return;

    if (! rebase)
    {
        setTempo (slot, curve);
        return;
    }

    const auto rebased = vlm::rebaseTempo (curve, base, range);
    const auto newBase = rebased.base;
    bool writeTempo = false;

    {
        const std::lock_guard<std::mutex> lock (slotLock);

        // A curve that could not be stored must not leave its Tempo behind: the slot would play
        // flat at the first point's tempo.
        if (! storeTempoLocked (slotStore, slot, rebased.curve, rebased.range))
            return;

        auto& session = undoSessions.tempo;
        const bool baseMoved = ! (std::abs (newBase - base) < vlm::kTempoChangeThreshold);

        // A base that is not a usable Tempo (nothing was re-based) never reaches the field.
        if (isUsableBase (newBase) && (baseMoved || session.bpmLink == slot))
        {
            const auto current = (double) rawValue (slot, vlm::Field::bpm);
            writeTempo = ! (std::abs (current - newBase) < vlm::kTempoChangeThreshold);

            // The session records the Tempo before and after together with the curve, so undo
            // brings back both and the absolute tempo along the curve with them.
            if (writeTempo && session.slot == slot && session.bpmLink < 0)
                session.bpmLink = slot;
        }
    }

    if (writeTempo)
        setParam (slot, vlm::Field::bpm, (float) newBase); // clamped to the field's range; marks the state changed
    else
        markStateChanged();
}

void VlmProcessor::editTempo (int slot, const vlm::DrawnClip& curve)
{
    if (isSlot (slot))
    {
        beginTempoEdit (slot);
        setTempo (slot, curve);
    }
    endTempoEdit();
}

void VlmProcessor::editTempoFrom (int slot, const vlm::DrawnClip& curve, double base, vlm::TempoRange range,
                                  bool rebase)
{
    if (isSlot (slot))
    {
        beginTempoEdit (slot);
        setTempoFrom (slot, curve, base, range, rebase);
    }
    endTempoEdit();
}

//==============================================================================
double VlmProcessor::getSlotSeconds (int slot) const
{
    const auto s = clampedSlot (slot);
    const auto settings = getSlotSettings (s);
    const auto& beat =
        vlm::kBeatNotes[(size_t) juce::jlimit (0, (int) vlm::kBeatNotes.size() - 1, (int) settings.beatUnit)];
    const auto& signature = vlm::kSignatures[(size_t) juce::jlimit (0, vlm::kNumSignatures - 1, settings.signature)];

    vlm::SlotLength length;
    length.timeMode = settings.timeMode;
    length.duration = settings.duration;
    length.slotTempo = settings.tempo;
    length.followsHost = settings.followsHostTempo;
    length.hostTempo = getHostTempo();
    length.beatQuarters = (double) beat.numerator * 4.0 / (double) beat.denominator;
    length.barQuarters = (double) signature.numerator * 4.0 / (double) signature.denominator;

    // Seconds ignore the tempo curve; only Beats and Bars read the map.
    if (length.timeMode == (int) vlm::TimeMode::seconds)
        return vlm::slotSeconds (length, vlm::kFlatMap);

    const std::lock_guard<std::mutex> lock (slotLock);
    return vlm::slotSeconds (length, slotStore.tempoMapOf (s));
}
