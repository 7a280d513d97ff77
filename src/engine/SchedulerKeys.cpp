// The key rules on the scheduler's side: chord presses, key pressed again, key released.

#include "engine/KeyRules.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace vlm
{

namespace
{
// A press's notes are one bit each in two 64-bit words: note 69 is word 1, bit 5. Numbers outside
// 0 to 127 count as not held, so the lastNote of -1 in a free record is never found.
bool holds (const std::array<uint64_t, 2>& notes, int note) noexcept
{
    return note >= 0 && note < 128 && ((notes[static_cast<size_t> (note >> 6)] >> (note & 63)) & 1u) != 0;
}

void setNote (std::array<uint64_t, 2>& notes, int note, bool on) noexcept
{
    if (note < 0 || note >= 128)
        return;

    const auto bit = uint64_t { 1 } << (note & 63);
    auto& word = notes[static_cast<size_t> (note >> 6)];
    word = on ? (word | bit) : (word & ~bit);
}

// A key of 0 is what marks a record as free. The counts numPresses and pressesByByte are left
// alone here, so the caller has to keep them in step.
void freeRecord (Scheduler::PressRecord& r) noexcept
{
    r.key = 0;
    r.notes = {};
    r.time = 0;
    r.lastNote = -1;
}

constexpr auto kKeepsGoing = static_cast<int> (PressAgainAction::keepsGoing);
constexpr auto kStops = static_cast<int> (PressAgainAction::stops);
constexpr auto kStopsAndResets = static_cast<int> (NoteOffAction::stopsAndResets);
} // namespace

// A nonzero token is the key itself. Without one the key is made from the slot, with the upper 16
// bits set: slot 5 gives 0xFFFF0005. Neither way yields 0, which is kept for free records.
int32_t Scheduler::pressKeyOf (int slot, uint32_t token) noexcept
{
    if (token != 0)
        return static_cast<int32_t> (token);

    return static_cast<int32_t> (static_cast<uint32_t> (std::clamp (slot, 0, 255)) | 0xFFFF0000u);
}

// Rounds the curve's first value against its direction: a start at 100.5 gives 101 when the curve
// falls and 100 when it rises, is flat or has a single node.
int64_t Scheduler::resetLevelOf (const Voice& v) noexcept
{
    if (v.count == 0)
        return 0;

    const auto first = v.nodes[0].value;
    const bool falls = v.count >= 2 && first > v.nodes[1].value;
    return static_cast<int64_t> (falls ? std::ceil (first) : std::floor (first));
}

//==============================================================================
bool Scheduler::joinsPress (int slot, uint32_t token, int note, int64_t stamp) noexcept
{
    const auto key = pressKeyOf (slot, token);
    const auto home = static_cast<size_t> (std::clamp (slot, 0, 255));
    PressRecord* record = presses[home].key == key ? &presses[home] : nullptr;

    // Elsewhere only when its slot moved since: look among the records in use, and no further
    // than the last of them; not at all when no record holds a key of the same low byte (the
    // first press of a slot then finds none at once).
    const bool mayBeElsewhere = record == nullptr && pressesByByte[byteOf (key)] != 0;

    // The search ends once it has passed numPresses used records, so that count must match the
    // nonzero keys exactly. Were it too low, a record further on would be missed and a second one
    // made for the same key.
    for (int32_t i = 0, inUse = 0; mayBeElsewhere && record == nullptr && inUse < numPresses && i < kPressRecords; ++i)
    {
        const auto k = presses[static_cast<size_t> (i)].key;
        inUse += k != 0 ? 1 : 0;

        if (k == key)
            record = &presses[static_cast<size_t> (i)];
    }

    if (record == nullptr)
    {
        if (presses[home].key == 0)
            record = &presses[home];

        for (size_t i = 0; record == nullptr && i < presses.size(); ++i)
            if (presses[i].key == 0)
                record = &presses[i];

        if (record == nullptr)
            return false; // too many presses at once: this one starts untracked

        // With no notes and no last note, the test below fails, so the first note of a new press
        // never joins.
        freeRecord (*record);
        record->key = key;
        ++numPresses;
        ++pressesByByte[byteOf (key)];
    }

    bool joins = false;

    // The window runs from the previous note, not the first, and includes its end: at 48 kHz it is
    // 1920 samples, so notes at 0, 1500 and 3000 form one press. Once the last note is released, a
    // further note does not join even while others are held.
    if (holds (record->notes, record->lastNote))
    {
        // Another note of a chord still being played: it belongs to the press when it follows
        // the previous note within 40 ms.
        const auto window =
            static_cast<int64_t> (std::llround ((context.sampleRate > 0.0 ? context.sampleRate : 48000.0) * 0.04));
        joins = note != record->lastNote && ! holds (record->notes, note) && stamp - record->time <= window;
    }

    // Recorded whether or not the note joins, since the press lasts until all its notes are
    // released.
    setNote (record->notes, note, true);
    record->time = stamp;
    record->lastNote = note;
    return joins;
}

// Under the stopping rule this also stops the running voices it finds, so the answer is not a mere
// query: ask once per press.
bool Scheduler::pressStarts (int slot, uint32_t token) noexcept
{
    const int rule = context.keyPressedAgain;

    if (rule == kKeepsGoing)
    {
        bool running = false;
        forEachActive ([&] (Voice& v) { running = running || belongsTo (v, slot, token); });
        return ! running;
    }

    if (rule == kStops)
    {
        bool found = false;
        forEachActive (
            [&] (Voice& v)
            {
                if (belongsTo (v, slot, token))
                {
                    stopVoice (v);
                    found = true;
                }
            });
        return ! found;
    }

    return true;
}

void Scheduler::noteOnSlots (int note, int sample, const TriggerSnapshot& snapshot, MessageSink& sink) noexcept
{
    // A sample already rendered moves up to renderedUntil: with 64 rendered of a block of 256, 10
    // becomes 64 and 300 becomes 256. The inner max keeps the upper bound from falling below the
    // lower one, as std::clamp requires.
    const int at = std::clamp (sample, context.renderedUntil, std::max (context.renderedUntil, context.blockLength));
    renderTo (at, sink);
    const auto stamp = context.blockStart + at;

    const int count = std::clamp (snapshot.count, 0, TriggerSnapshot::kMaxSlots);

    for (int i = 0; i < count; ++i)
    {
        const int slot = std::clamp (snapshot.slots[static_cast<size_t> (i)], 0, 255);
        const auto token = snapshot.tokens[static_cast<size_t> (i)];

        // joinsPress has to come first: a chord's second note would otherwise reach pressStarts
        // and could stop the voices its first note had just started.
        if (joinsPress (slot, token, note, stamp) || ! pressStarts (slot, token))
            continue;

        const auto& settings = snapshot.settings[static_cast<size_t> (slot)];
        const auto* clip = snapshot.clips[static_cast<size_t> (slot)];
        const auto* map = snapshot.timeMaps[static_cast<size_t> (slot)];
        const auto revision = snapshot.revisions[static_cast<size_t> (slot)];
        const auto* nodes = snapshot.drawnNodes[static_cast<size_t> (slot)];

        start (slot, token, settings, clip, map, revision, stamp, nodes);

        // Each target gets a further voice with the same slot, token, curve and stamp; only the
        // two control numbers differ.
        if (const auto* fan = snapshot.fans[static_cast<size_t> (slot)])
        {
            const int targets = std::clamp (fan->count, 0, Fan::kMaxTargets);

            for (int t = 0; t < targets; ++t)
            {
                auto target = settings;
                target.ccNumber = fan->targets[static_cast<size_t> (t)].number;
                target.nrpnNumber = fan->targets[static_cast<size_t> (t)].second;
                start (slot, token, target, clip, map, revision, stamp, nodes);
            }
        }
    }
}

//==============================================================================
void Scheduler::releaseNote (int note, int sample, MessageSink& sink) noexcept
{
    // A negative note forgets every press and leaves the voices as they are.
    if (note < 0)
    {
        clearPresses();
        return;
    }

    if (numPresses == 0)
        return;

    bool rendered = false;
    int at = 0;

    for (auto& record : presses)
    {
        if (record.key == 0 || ! holds (record.notes, note))
            continue;

        setNote (record.notes, note, false);

        if (record.notes[0] != 0 || record.notes[1] != 0)
            continue; // other notes of the press are still held

        // Copied before the record is freed, because the count by byte and the voice match below
        // still need it.
        const auto key = record.key;
        freeRecord (record);
        --numPresses;
        --pressesByByte[byteOf (key)];

        // The record is given up before this test, so presses are tracked alike whichever release
        // rule is set.
        if (context.keyReleased == 0)
            continue;

        const auto pressed = [key] (const Voice& v) { return pressKeyOf (v.slotIndex, v.slotToken) == key; };

        bool any = false;
        forEachActive ([&] (Voice& v) { any = any || pressed (v); });

        if (! any)
            continue;

        // One note may end several presses; rendering happens once, and later records reuse the
        // same position.
        if (! rendered)
        {
            // Values due before the release still go out.
            at = std::clamp (sample, context.renderedUntil, std::max (context.renderedUntil, context.blockLength));
            renderTo (at, sink);
            rendered = true;
        }

        forEachActive (
            [&] (Voice& v)
            {
                if (! pressed (v))
                    return;

                release (v);

                // A handed-off voice would only note the value, so the flag is cleared to make
                // emit send it. The forced flag keeps the gap from holding it back, as the voice
                // ends here and could not send it later.
                if (context.keyReleased == kStopsAndResets && ! v.waiting)
                {
                    v.handedOff = false;
                    emit (v, at, resetLevelOf (v), sink, true);
                }

                markInactive (v);
                v.slotIndex = -1;
            });
    }
}

void Scheduler::clearPresses() noexcept
{
    for (auto& r : presses)
        freeRecord (r);

    numPresses = 0;
    pressesByByte = {};
}

// Key 0 is turned away because it would match the free records and count each of them down.
void Scheduler::clearPressesOf (int32_t key) noexcept
{
    if (numPresses == 0 || key == 0)
        return;

    for (auto& r : presses)
    {
        if (r.key == key)
        {
            freeRecord (r);
            --numPresses;
            --pressesByByte[byteOf (key)];
        }
    }
}

} // namespace vlm
