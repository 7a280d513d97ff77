/*
 * Carries each slot's drawing, fan, time map and trigger notes from the message thread to the
 * render thread. A put call changes the working copy and the change count, and a later publish
 * call makes the result visible; note sets skip that second step and reach the audio copy at once.
 * Fans and time maps travel through triple buffers, while drawings travel as records that change
 * hands through one atomic pointer and are reused once no voice reads them. An allocation that
 * fails is logged and does not throw.
 */
#include "processor/SlotStore.h"

#include "engine/TempoMap.h"
#include "engine/VoiceMemory.h"
#include "model/VlmLog.h"

#include <algorithm>
#include <new>

namespace vlm
{

namespace
{
// Building the message allocates and may throw again, which would end the program in a noexcept
// function, so everything is caught. The log counts slots from 1: index 0 appears as slot 1.
void logMissingStore (const char* kind, int slot) noexcept
{
    try
    {
        log::write (juce::String ("no memory for the ") + kind + " of slot " + juce::String (slot + 1) +
                    "; the slot goes on without it");
    }
    catch (...)
    {
        // Out of memory for the line as well: nothing more can be done.
    }
}
} // namespace

SlotStore::SlotStore() = default;
SlotStore::~SlotStore() = default;

// Failure here does not stop the publication that follows; it only leaves a log line.
void SlotStore::makeRoom (int slot, std::size_t nodes, std::size_t knots) noexcept
{
    if (voiceMemory == nullptr)
        return;

    bool made = false;

    // A throw and a false result are treated alike: both leave `made` false and lead to the log
    // line below.
    try
    {
        made = voiceMemory->reserve (nodes, knots);
    }
    catch (...)
    {
    }

    if (made)
        return;

    try
    {
        log::write ("no memory for the voices to play the curve of slot " + juce::String (slot + 1) +
                    " in full; its moves play its first points only");
    }
    catch (...)
    {
        // Out of memory for the line as well: nothing more can be done.
    }
}

template <typename Store>
Store* SlotStore::storeFor (std::unique_ptr<Store>& owner, std::atomic<Store*>& forAudio, const char* kind,
                            int slot) noexcept
{
    // A store is made once and not replaced, so the raw pointer the render thread loaded stays
    // valid as long as this object.
    if (owner != nullptr)
        return owner.get();

    try
    {
        owner = std::make_unique<Store>();
    }
    catch (const std::bad_alloc&)
    {
        logMissingStore (kind, slot);
        return nullptr;
    }

    // Only a complete store becomes visible to the render thread.
    forAudio.store (owner.get(), std::memory_order_release);
    return owner.get();
}

//==============================================================================
const DrawnClip& SlotStore::drawnOf (int slot) const noexcept
{
    const auto& store = drawnStores[at (slot)];
    return store != nullptr ? store->working : kNoDrawing;
}

const Fan& SlotStore::fanOf (int slot) const noexcept
{
    const auto& store = fanStores[at (slot)];
    return store != nullptr ? store->working : kNoFan;
}

const DrawnClip& SlotStore::tempoOf (int slot) const noexcept
{
    const auto& store = tempoStores[at (slot)];
    return store != nullptr ? store->working : kNoDrawing;
}

const fwk::dsp::ClipTimeMap& SlotStore::tempoMapOf (int slot) const noexcept
{
    const auto& store = tempoStores[at (slot)];
    return store != nullptr ? store->workingMap : kFlatMap;
}

//==============================================================================
bool SlotStore::putDrawnLocked (int slot, const DrawnClip& clip) noexcept
{
    const auto i = at (slot);
    // A slot without a store already reads as empty, so storing an empty clip there succeeds
    // without allocating. With a store, the empty clip must still overwrite the old drawing.
    if (drawnStores[i] == nullptr && clip.count == 0)
        return true;

    auto* store = storeFor (drawnStores[i], drawnForAudio[i], "drawing", (int) i);
    if (store == nullptr)
        return false;

    store->working = clip;
    ++changes;
    return true;
}

// Fills a record the render thread cannot be reading, then swaps it into `offered`. What the swap
// returns tells where the previous publication went: if A is still there when B is offered, A was
// never taken and can be reused; if the swap returns null, the render thread holds A and it stays
// blocked until returned.
void SlotStore::publishDrawnLocked (int slot, int preparedIn) noexcept
{
    const auto i = at (slot);
    if (auto* store = drawnStores[i].get())
    {
        makeRoom ((int) i, store->working.size(), 0);

        // Prepared here, once, rather than by every voice that starts on the drawing; a drawing
        // that only changes place takes the nodes it was published with.
        const auto* donor = preparedIn >= 0 && preparedIn < kMaxSlots && at (preparedIn) != i
                                ? publishedAlike (*store, drawnStores[at (preparedIn)].get())
                                : nullptr;

        if (auto* record = freeRecord (*store))
        {
            record->clip = store->working;
            if (donor != nullptr)
                record->nodes.copyFrom (donor->nodes, ++store->publications);
            else
                record->nodes.prepare (record->clip, ++store->publications);

            // The one offered before and not taken is free again; taken, it is the render thread's
            // until returned.
            if (auto* untaken = store->offered.exchange (record, std::memory_order_acq_rel))
                untaken->withRender = false;
            else if (store->lastOffered != nullptr)
                store->lastOffered->withRender = true;

            // Changed only after the swap, because the branch above needs it to name the previous
            // publication.
            store->lastOffered = record;
        }
        else
        {
            logMissingStore ("new drawing", (int) i);
        }
    }
    // Runs without a store or a free record too, so the revision moves on every call.
    advanceRevisionLocked ((int) i);
}

const PublishedDrawing* SlotStore::publishedAlike (const DrawnStore& store, const DrawnStore* other) noexcept
{
    if (other == nullptr)
        return nullptr;

    // Every record holds nodes prepared from its own clip. The newest is the likeliest; an older
    // one still holds a drawing its slot published before it was written over (slots moved in
    // turn). The render thread only ever reads a record, so the message thread may read one it
    // has handed over.
    if (other->lastOffered != nullptr && other->lastOffered->clip == store.working)
        return other->lastOffered;
    for (const auto& record : other->records)
        if (record.get() != other->lastOffered && record->clip == store.working)
            return record.get();
    return nullptr;
}

PublishedDrawing* SlotStore::freeRecord (DrawnStore& store) noexcept
{
    for (auto& record : store.records)
    {
        // The acquire pairs with the release in returnUnread, so the voices' last reads are over
        // before the record is written again.
        if (record->withRender && record->returned.load (std::memory_order_acquire))
        {
            record->returned.store (false, std::memory_order_relaxed);
            record->withRender = false;
        }

        // The last offered record is skipped even with `withRender` false: whether it has been
        // taken is only learned at the next swap.
        if (! record->withRender && record.get() != store.lastOffered)
            return record.get();
    }

    try
    {
        store.records.push_back (std::make_unique<PublishedDrawing>());
        return store.records.back().get();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// One counter serves all slots, so a drawing that changes in two slots in turn gets two different
// numbers. The revision is stored before the move count, so a reader that sees the count move
// finds the new revision.
void SlotStore::advanceRevisionLocked (int slot) noexcept
{
    drawnRevisions[at (slot)].store (++drawRevision, std::memory_order_release);
    revisionMoves.fetch_add (1);
}

void SlotStore::setDrawnRevisionLocked (int slot, int32_t revision) noexcept
{
    drawnRevisions[at (slot)].store (revision, std::memory_order_release);
    revisionMoves.fetch_add (1);
}

//==============================================================================
bool SlotStore::putFanLocked (int slot, const Fan& fan) noexcept
{
    const auto i = at (slot);
    if (fanStores[i] == nullptr && fan.count <= 0)
        return true;

    auto* store = storeFor (fanStores[i], fanForAudio[i], "fan", (int) i);
    if (store == nullptr)
        return false;

    store->working = fan;
    // The count is held to range in the copy, not in the caller's fan: -3 becomes 0, and a count
    // above the limit becomes the limit.
    store->working.count = std::clamp (fan.count, 0, Fan::kMaxTargets);
    ++changes;
    return true;
}

int SlotStore::publishFanLocked (int slot) noexcept
{
    const auto i = at (slot);
    int size = 0;
    if (auto* store = fanStores[i].get())
    {
        store->buffers.publish (store->working);
        size = store->working.count;
    }
    // Stored after the buffer is published, so the new size does not show before the fan it
    // belongs to. Without a store the size is 0.
    fanSizes[i].store (size, std::memory_order_release);
    return size;
}

//==============================================================================
bool SlotStore::putTempoLocked (int slot, const DrawnClip& curve) noexcept
{
    const auto i = at (slot);
    if (tempoStores[i] == nullptr && curve.count == 0)
        return true;

    auto* store = storeFor (tempoStores[i], tempoForAudio[i], "tempo curve", (int) i);
    if (store == nullptr)
        return false;

    // The time map depends only on the points in use, which is what equality compares.
    store->mapFromWorking = store->mapFromWorking && store->working == curve;
    // The comparison above needs the old curve, so the copy must come after it.
    store->working = curve;
    ++changes;
    return true;
}

void SlotStore::publishTempoLocked (int slot) noexcept
{
    if (auto* store = tempoStores[at (slot)].get())
    {
        if (! store->mapFromWorking)
        {
            buildTempoMap (store->working, store->workingMap); // leaves an empty map when it fails
            store->mapFromWorking = true;
        }
        // The map's knot count is known only once it is built, so room is made here, just before
        // publishing.
        makeRoom ((int) at (slot), 0, store->workingMap.count);
        store->buffers.publish (store->workingMap);
    }
}

void SlotStore::publishTempoMapLocked (int slot, const fwk::dsp::ClipTimeMap& map) noexcept
{
    if (auto* store = tempoStores[at (slot)].get())
    {
        // This map came from the caller, not from a build here, so the next publishTempoLocked
        // builds it afresh from the working curve.
        store->mapFromWorking = false;
        store->workingMap = map;
        makeRoom ((int) at (slot), 0, store->workingMap.count);
        store->buffers.publish (store->workingMap);
    }
}

//==============================================================================
bool SlotStore::putNotesLocked (int slot, const NoteSet& set) noexcept
{
    const auto i = at (slot);
    // A single note is stored as no notes at all. If the slot was already empty, that counts as no
    // change and the result is false.
    const auto stored = set.size() >= 2 ? set : NoteSet {};
    if (stored == notes[i])
        return false;

    notes[i] = stored;
    ++changes;
    audioNotes[i][0].store (stored.words[0], std::memory_order_release);
    audioNotes[i][1].store (stored.words[1], std::memory_order_release);
    return true;
}

//==============================================================================
const DrawnClip& SlotStore::readDrawnForAudio (int slot) noexcept
{
    // Null covers both a slot without a store and a store whose drawing has not been published
    // yet.
    const auto* published = readPublishedForAudio (slot);
    return published != nullptr ? published->clip : kNoDrawing;
}

const PublishedDrawing* SlotStore::readPublishedForAudio (int slot) noexcept
{
    auto* store = drawnForAudio[at (slot)].load (std::memory_order_acquire);

    if (store == nullptr)
        return nullptr;

    // A cheap look first, so that a read with nothing new avoids the atomic exchange.
    if (store->offered.load (std::memory_order_relaxed) != nullptr)
    {
        // The message thread may swap in a newer record after the look above; the exchange then
        // takes that one.
        if (auto* taken = store->offered.exchange (nullptr, std::memory_order_acq_rel))
        {
            // Voices may still read the one left: it goes back once none does (returnUnread).
            if (store->held != nullptr)
            {
                // The list links through the records themselves, so leaving one allocates nothing.
                // It is shared by all slots, and returnUnread walks it.
                store->held->nextLeft = left;
                left = store->held;
            }

            store->held = taken;
        }
    }

    return store->held;
}

const Fan& SlotStore::readFanForAudio (int slot) noexcept
{
    auto* store = fanForAudio[at (slot)].load (std::memory_order_acquire);
    return store != nullptr ? store->buffers.read() : kNoFan;
}

const fwk::dsp::ClipTimeMap& SlotStore::readTempoMapForAudio (int slot) noexcept
{
    auto* store = tempoForAudio[at (slot)].load (std::memory_order_acquire);
    return store != nullptr ? store->buffers.read() : kFlatMap;
}

} // namespace vlm
