// The block's keys: host MIDI input, the trigger table, the snapshot of triggered slots and the
// key step that hands keys to the scheduler's rules. Render thread only.

#include "processor/VlmProcessor.h"

#include <algorithm>

namespace
{
constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kAllSoundOff = 120;
constexpr uint8_t kAllNotesOff = 123;
} // namespace

//==============================================================================
void VlmProcessor::readTriggerTable() noexcept
{
    // The callback gives a slot's trigger byte and note set. A slot that is on gives its Trigger
    // Note limited to 0..127; one that is off gives kOff, whatever note it holds.
    triggerTable.read (slotWriters, getSlotCount(),
                       [this] (int slot, uint8_t& byte, vlm::NoteSet& notes)
                       {
                           if (rawValue (slot, vlm::Field::on) > 0.5f)
                               byte = (uint8_t) juce::jlimit (0, 127,
                                                              vlm::roundedField (rawValue (slot, vlm::Field::note)));
                           else
                               byte = vlm::TriggerTable::kOff;

                           notes = slotStore.audioNotesOf (slot);
                       });
}

bool VlmProcessor::triggers (int note) noexcept
{
    if (! triggerTable.isChecked())
        readTriggerTable();

    return triggerTable.triggers (note);
}

// Fills triggerSnapshot with the slots this note starts and returns their number, 0 when there are
// none. A result of -1 means a slot was changing; the snapshot may then be half filled and must
// not be played.
int VlmProcessor::prepareTrigger (int note) noexcept
{
    if (! triggerTable.isChecked())
        readTriggerTable();

    const auto& mask = triggerTable.maskOf (note);
    auto& snap = triggerSnapshot;
    snap.count = 0;

    for (size_t w = 0; w < mask.size(); ++w)
    {
        // Each pass takes the lowest set bit, then clears it, so slots come out in rising order:
        // bit 3 of word 1 is slot 64 + 3 = 67. The loop test also keeps zero away from
        // __builtin_ctzll, which is undefined for it.
        for (auto bits = mask[w]; bits != 0; bits &= bits - 1)
        {
            const int slot = (int) (w * 64) + __builtin_ctzll (bits);
            // The write count is taken before the slot's data and compared after it. A writer in
            // between could leave old and new values mixed, so the whole key is given up, not just
            // this slot.
            const auto writes = slotWriters.slotWriteCount (slot);

            if (! vlm::SlotWriters::isSteady (writes))
                return -1; // being written: the key waits for the next block

            const auto settings = keySettings.read (slot, slotValues[(size_t) slot]);
            const auto notes = slotStore.audioNotesOf (slot);
            const auto token = slotWriters.tokenOf (slot);
            const auto revision = (uint32_t) slotStore.drawnRevisionOf (slot);
            const auto* drawn = slotStore.readPublishedForAudio (slot);
            const auto& map = slotStore.readTempoMapForAudio (slot);
            const auto& fan = slotStore.readFanForAudio (slot);

            if (! slotWriters.unchangedSince (slot, writes))
                return -1;

            const auto byte =
                settings.enabled ? (uint8_t) juce::jlimit (0, 127, settings.triggerNote) : vlm::TriggerTable::kOff;

            // The mask can be older than the values just read, so the note is tested again against
            // them; a slot switched off or given another note meanwhile is passed over.
            if (! vlm::TriggerTable::isTriggerNote (byte, notes, note))
                continue;

            const auto i = (size_t) slot;
            // These arrays are indexed by slot number, while slots and tokens are packed from 0:
            // if slots 5 and 9 start, entries 5 and 9 are filled here and slots[0] and slots[1]
            // hold 5 and 9.
            snap.settings[i] = settings;
            snap.clips[i] = drawn != nullptr ? &drawn->clip : &vlm::kNoDrawing;
            snap.drawnNodes[i] = drawn != nullptr ? &drawn->nodes : nullptr;
            snap.timeMaps[i] = map.count >= 2 ? &map : nullptr;
            snap.fans[i] = fan.count >= 1 ? &fan : nullptr;
            snap.revisions[i] = revision;
            snap.slots[(size_t) snap.count] = slot;
            snap.tokens[(size_t) snap.count] = token;
            ++snap.count;
        }
    }

    return snap.count;
}

//==============================================================================
int VlmProcessor::readHostMidi (const juce::MidiBuffer& midi, int length, bool& anyNoteOn) noexcept
{
    keyEvents.clear();
    midiThru.startBlock();

    const auto thru = (vlm::ThruMode) getThru();
    // A block of length 0 would give -1; the floor of 0 keeps the limits below in order.
    const int lastSample = std::max (length - 1, 0);
    int inputBytes = 0;

    for (const auto event : midi)
    {
        const int size = event.numBytes;

        if (size <= 0 || event.data == nullptr)
            continue;

        const uint8_t* data = event.data;
        const int sample = juce::jlimit (0, lastSample, event.samplePosition);
        const auto status = (uint8_t) (data[0] & 0xF0);
        const int channel = data[0] & 0x0F;

        const bool noteOn = size >= 3 && status == kNoteOn && data[2] != 0;
        // By MIDI convention a note-on with velocity 0 is a release.
        const bool noteOff = size >= 3 && (status == kNoteOff || (status == kNoteOn && data[2] == 0));
        const int note = size >= 2 ? (data[1] & 0x7F) : 0;

        if (blockLearning && noteOn)
            learnNote (note);

        if (noteOn || noteOff)
        {
            keyEvents.add ({ sample, note, noteOn });
            midiThru.noteHeld (channel, note, noteOn);
        }
        else if (size >= 3 && status == kControlChange && (data[1] == kAllSoundOff || data[1] == kAllNotesOff))
        {
            midiThru.allNotesOff (channel);
            // Note -1 names no single key; playKey hands it to releaseNote unchanged.
            keyEvents.add ({ sample, -1, false });
        }

        const bool startsSlot = noteOn && triggers (note);
        inputBytes += size + 6;
        anyNoteOn = anyNoteOn || noteOn;

        if (midiThru.decide (thru, data, size, noteOn, noteOff, startsSlot))
            midiThru.keep (data, size, sample);
    }

    return inputBytes;
}

void VlmProcessor::playKey (const vlm::KeyEvent& key, int sample) noexcept
{
    // Once one key waits for the next block, every later one does too: keys keep their order.
    if (deferredKeys.count() > 0)
    {
        deferredKeys.add (key);
        return;
    }

    // Releases read no slot data, so they go through while slots are being written or a trigger
    // note is being learned.
    if (! key.on)
    {
        scheduler.releaseNote (key.note, sample, blockOutput);
        return;
    }

    if (blockLearning)
        return; // the trigger-note picker is listening: keys start nothing

    if (slotWriters.busy() != 0)
    {
        deferredKeys.add (key);
        return;
    }

    // The generation is read before the lookup and compared after it, so a slot write that ends in
    // between defers the key.
    const auto generation = slotWriters.generation();

    if (generation != triggerTable.builtFromGeneration())
        triggerTable.markUnchecked();

    const int triggered = prepareTrigger (key.note);

    if (triggered < 0 || slotWriters.generation() != generation)
    {
        deferredKeys.add (key); // a slot was being written: play it from the next block
        return;
    }

    scheduler.noteOnSlots (key.note, sample, triggerSnapshot, blockOutput);
}
