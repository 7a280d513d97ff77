#include "processor/VlmProcessor.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The processor's access to slot data: settings read from the parameters, quiet writes, the
// per-slot stores, trigger-note sets, removed tokens, names and marks. The data and their
// protocol live in SlotSettings, SlotStore, SlotWriters and SlotNames; these members add the
// copy's locks, the writers' bracket and the state-changed flag.

namespace
{
bool isSlot (int slot) noexcept { return slot >= 0 && slot < vlm::kMaxSlots; }
size_t clampedSlot (int slot) noexcept { return (size_t) juce::jlimit (0, vlm::kMaxSlots - 1, slot); }
} // namespace

//==============================================================================
vlm::SlotSettings VlmProcessor::getSlotSettings (int slot) const noexcept
{
    return vlm::readSlotSettings (slotValues[clampedSlot (slot)]);
}

vlm::SlotSettings VlmProcessor::getPlayedSettings (int slot) const noexcept
{
    auto settings = getSlotSettings (slot);
    settings.tempo = vlm::playedTempo (settings, getHostTempo());
    return settings;
}

vlm::SlotShape VlmProcessor::getSlotShape (int slot) const noexcept
{
    vlm::SlotSettings settings;
    vlm::readShape (slotValues[clampedSlot (slot)], settings);
    return { settings.curve, settings.startValue, settings.endValue, slotStore.drawnRevisionOf (slot) };
}

juce::RangedAudioParameter* VlmProcessor::globalParam (int which) const noexcept
{
    return which == 0 ? outputParam : (which == 1 ? thruParam : nullptr);
}

vlm::Output VlmProcessor::getOutput() const noexcept
{
    const auto v = outputValue != nullptr ? outputValue->load (std::memory_order_relaxed) : 0.0f;
    return (vlm::Output) juce::jlimit (0, 2, vlm::roundedField (v));
}

vlm::Thru VlmProcessor::getThru() const noexcept
{
    const auto v = thruValue != nullptr ? thruValue->load (std::memory_order_relaxed) : 0.0f;
    return (vlm::Thru) juce::jlimit (0, 2, vlm::roundedField (v));
}

VlmProcessor::LengthSettings VlmProcessor::lengthSettingsOf (int slot) const noexcept
{
    return { rawValue (slot, vlm::Field::mode), rawValue (slot, vlm::Field::len),
             rawValue (slot, vlm::Field::sig), rawValue (slot, vlm::Field::curve) };
}

//==============================================================================
float VlmProcessor::settleRaw (juce::RangedAudioParameter& parameter, std::atomic<float>& raw,
                               float normalised) noexcept
{
    for (;;)
    {
        raw.store (parameter.convertFrom0to1 (normalised));
        const auto now = parameter.getValue();

        if (std::bit_cast<uint32_t> (now) == std::bit_cast<uint32_t> (normalised))
            return normalised;
        normalised = now;
    }
}

float VlmProcessor::storeQuietly (juce::RangedAudioParameter& parameter, std::atomic<float>* raw, float normalised)
{
    // Straight to the parameter object: the host and the parameter's listeners are not told.
    auto& base = static_cast<juce::AudioProcessorParameter&> (parameter);
    base.setValue (juce::jlimit (0.0f, 1.0f, normalised));

    // The tree state mirrors the value only through listeners, so the raw value every reader
    // uses is brought up to date here. The host's thread may write the parameter at any moment
    // (its adapter then stores the raw value too): a store made from a read taken before the
    // host's write would outlive it, and what plays would differ from what the host holds and
    // saves. Settling stores until the parameter held still across a store.
    auto stored = base.getValue();
    if (raw != nullptr)
        stored = settleRaw (parameter, *raw, stored);

    slotWriters.countParamWrite();
    markStateChanged();
    return stored;
}

void VlmProcessor::setParam (int slot, vlm::Field field, float plain)
{
    const auto f = (int) field;
    if (! isSlot (slot) || f < 0 || f >= vlm::kNumFields || ! std::isfinite (plain))
        return;

    auto* parameter = slotParams[(size_t) slot][(size_t) f];
    if (parameter == nullptr)
        return;

    storeQuietly (*parameter, slotValues[(size_t) slot][(size_t) f], parameter->convertTo0to1 (plain));
}

float VlmProcessor::writeQuietly (juce::RangedAudioParameter& parameter, float normalised)
{
    if (! std::isfinite (normalised))
        return parameter.getValue();

    return storeQuietly (parameter, treeState.getRawParameterValue (parameter.paramID), normalised);
}

void VlmProcessor::writeGlobal (int which, float plain, const char* stepName)
{
    auto* parameter = globalParam (which);
    if (parameter == nullptr || ! std::isfinite (plain))
        return;

    // The value after is what the write left stored, not a later read that may be the host's.
    const auto before = parameter->getValue();
    const auto after =
        storeQuietly (*parameter, which == 0 ? outputValue : thruValue, parameter->convertTo0to1 (plain));

    if (before != after || std::isnan (before) || std::isnan (after))
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        recordGlobalEditLocked (which, before, after, stepName);
    }
}

void VlmProcessor::applyLengthSettings (int slot, const LengthSettings& length)
{
    setParam (slot, vlm::Field::mode, length.mode);
    setParam (slot, vlm::Field::len, length.duration);
    setParam (slot, vlm::Field::sig, length.signature);
    setParam (slot, vlm::Field::curve, length.curve);
}

//==============================================================================
vlm::DrawnClip VlmProcessor::rampAsDrawing (const vlm::SlotSettings& settings) noexcept
{
    vlm::DrawnClip clip;
    auto& first = clip.points[0];
    first.x = 0.0f;
    first.value = (float) settings.startValue;
    first.shape = settings.curve <= 3 ? settings.curve : (uint8_t) 0;

    auto& last = clip.points[1];
    last.x = 1.0f;
    last.value = (float) settings.endValue;

    clip.count = 2;
    return clip;
}

vlm::DrawnClip VlmProcessor::defaultDrawing() noexcept
{
    vlm::DrawnClip clip;
    clip.points[1].x = 1.0f;
    clip.points[1].value = 127.0f;
    clip.count = 2;
    return clip;
}

vlm::DrawnClip VlmProcessor::getDrawn (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotStore.drawnOf ((int) clampedSlot (slot));
}

bool VlmProcessor::hasDrawing (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotStore.drawnOf ((int) clampedSlot (slot)).count >= 2;
}

void VlmProcessor::setDrawn (int slot, const vlm::DrawnClip& clip)
{
    if (! isSlot (slot))
        return;

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        auto copy = clip;
        vlm::sanitize (copy);

        // Without memory for a first store the slot stays as it was: no drawing, and nothing to
        // tell the editor or the host (the store logged the failure).
        if (! slotStore.putDrawnLocked (slot, copy))
            return;

        slotStore.publishDrawnLocked (slot);
    }
    markStateChanged();
}

void VlmProcessor::editDrawn (int slot, const vlm::DrawnClip& clip)
{
    if (isSlot (slot))
    {
        beginDrawnEdit (slot);
        setDrawn (slot, clip);
    }
    endDrawnEdit();
}

//==============================================================================
vlm::Fan VlmProcessor::getFan (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotStore.fanOf ((int) clampedSlot (slot));
}

void VlmProcessor::clearFan (int slot)
{
    if (! isSlot (slot) || slotStore.fanSizeOf (slot) == 0)
        return;

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, slot);
        const std::lock_guard<std::mutex> lock (slotLock);
        slotStore.putFanLocked (slot, vlm::kNoFan); // a store exists: the fan is emptied
        slotStore.publishFanLocked (slot);
    }
    markStateChanged();
}

//==============================================================================
void VlmProcessor::putNotesLocked (int slot, const vlm::NoteSet& set) noexcept
{
    if (slotStore.putNotesLocked (slot, set))
        slotWriters.countParamWrite();
}

vlm::NoteSet VlmProcessor::getTriggerNotes (int slot) const
{
    const auto s = (int) clampedSlot (slot);
    const auto note = juce::jlimit (0, 127, vlm::roundedField (rawValue (s, vlm::Field::note)));

    const std::lock_guard<std::mutex> lock (slotLock);
    const auto& stored = slotStore.notesOf (s);
    if (stored.size() >= 2 && stored.lowest() == note)
        return stored;
    return vlm::NoteSet::of (note);
}

void VlmProcessor::setTriggerNotes (int slot, const vlm::NoteSet& set)
{
    if (! isSlot (slot) || set.empty())
        return;

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, slot);
        setParam (slot, vlm::Field::note, (float) set.lowest());

        const std::lock_guard<std::mutex> lock (slotLock);
        putNotesLocked (slot, set); // a one-note set clears a stored set
    }
    markStateChanged();
}

void VlmProcessor::clearTriggerNotes (int slot)
{
    if (! isSlot (slot))
        return;

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        if (slotStore.notesOf (slot).empty())
            return;
    }

    const std::lock_guard<std::recursive_mutex> state (stateLock);
    {
        const vlm::SlotWriters::Bracket bracket (slotWriters, slot);
        const std::lock_guard<std::mutex> lock (slotLock);
        if (! slotStore.notesOf (slot).empty())
            putNotesLocked (slot, {});
    }
    markStateChanged();
}

void VlmProcessor::queueRemovedTokens (const uint32_t* tokens, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        if (! slotWriters.removedTokens().push (tokens[i]))
        {
            // The render thread has not drained the ring: stop every voice instead.
            stopRequest.store (true, std::memory_order_release);
            return;
        }
    }
}

//==============================================================================
juce::String VlmProcessor::getSlotName (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotNames.name (slot);
}

void VlmProcessor::setSlotName (int slot, const juce::String& name)
{
    if (! isSlot (slot))
        return;

    {
        const std::lock_guard<std::mutex> lock (slotLock);
        slotNames.setName (slot, name);
    }
    markStateChanged();
}

juce::String VlmProcessor::getMark (int slot) const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotNames.mark (slot);
}

juce::StringArray VlmProcessor::getMarks() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return slotNames.allMarks();
}

void VlmProcessor::setMark (int slot, const juce::String& mark)
{
    if (! isSlot (slot))
        return;

    const std::lock_guard<std::mutex> lock (slotLock);
    const auto before = slotNames.mark (slot);
    if (before == mark)
        return;

    recordMarkEditLocked (slot, before, mark);
    slotNames.setMark (slot, mark);
}

void VlmProcessor::renameMarks (const juce::String& oldId, const juce::String& newId)
{
    const std::lock_guard<std::mutex> lock (slotLock);
    slotNames.renameMarks (oldId, newId);
    renameMarksInHistoryLocked (oldId, newId);
}
