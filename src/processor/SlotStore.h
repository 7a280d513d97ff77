#pragma once

#include "engine/ClipTimeMap.h"
#include "engine/DrawnNodes.h"
#include "model/DrawnClip.h"
#include "model/Fields.h"
#include "model/SlotTypes.h"
#include "model/TripleBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace vlm
{

class VoiceMemory;

/** What a slot without a drawing, fan or tempo store reads. */
inline const DrawnClip kNoDrawing {};
inline const Fan kNoFan {};
inline const fwk::dsp::ClipTimeMap kFlatMap {};

/** A drawing as the render thread receives it: the clip and its nodes, prepared when it was
    published so that a voice starting on it only times them, as it plays. */
struct PublishedDrawing
{
    DrawnClip clip;
    DrawnNodes nodes;

    /** Set by the render thread once it has left the record and no voice reads its nodes any
        more; the message thread then takes it back and may write it again. */
    std::atomic<bool> returned { false };
    bool withRender = false;              ///< message thread: taken by the render thread, not returned yet
    PublishedDrawing* nextLeft = nullptr; ///< render thread: the next record it left while voices read it
};

/** A slot's drawing: the message thread's working copy and the records that carry it to the
    render thread.

    A voice reads the nodes it started on for as long as it plays, so a record is never written
    again while the render thread may read it: the message thread offers each publication in
    `offered` and writes only records that were never taken from there or that the render
    thread has returned. It makes a record when none is free; records live as long as the store.
*/
struct DrawnStore
{
    DrawnClip working;
    std::vector<std::unique_ptr<PublishedDrawing>> records; ///< message thread
    std::atomic<PublishedDrawing*> offered { nullptr };     ///< the newest publication, until taken
    PublishedDrawing* lastOffered = nullptr;                ///< message thread: what it put in `offered` last
    PublishedDrawing* held = nullptr;                       ///< render thread: the newest it took
    std::uint64_t publications = 0;                         ///< the number of the newest publication's nodes
};

/** A slot's fan of extra targets, kept like a drawing. */
struct FanStore
{
    Fan working;
    TripleBuffer<Fan> buffers;
};

/** A slot's tempo curve. Only its time map reaches the render thread. */
struct TempoStore
{
    DrawnClip working;
    fwk::dsp::ClipTimeMap workingMap;
    /** The map was built from the working curve as it is now: publishing it again need not
        rebuild it (a restore puts back the same curves on every slot). */
    bool mapFromWorking = false;
    TripleBuffer<fwk::dsp::ClipTimeMap> buffers;
};

/** The data a copy keeps for each slot beside its host parameters: drawings, fans, tempo curves
    with their ranges, trigger-note sets, and the drawing revisions.

    The message thread is the only writer; it holds the copy's slot mutex for every member whose
    name ends in `Locked` and for the working-copy getters. A store is made the first time a slot
    receives non-empty data of its kind and lives as long as this object; its audio pointer is
    set only once the store is complete. When a store cannot be allocated the slot goes on
    without one and the failure is logged; nothing throws.

    The render thread reads through the `...ForAudio` members and `audioNotesOf`: no lock, no
    wait, no allocation; each triple buffer has one reader. */
class SlotStore
{
public:
    SlotStore();
    ~SlotStore();

    /** The copy's voice memory, made large enough to play a drawing or time map before it is
        published to the render thread (none: nothing to grow, as for a store tested alone). */
    void setVoiceMemory (VoiceMemory* memory) noexcept { voiceMemory = memory; }

    //==============================================================================
    // Working copies (message thread, slot mutex held; slot 0 to 255)

    const DrawnClip& drawnOf (int slot) const noexcept;
    const Fan& fanOf (int slot) const noexcept;
    const DrawnClip& tempoOf (int slot) const noexcept;
    const fwk::dsp::ClipTimeMap& tempoMapOf (int slot) const noexcept;
    const NoteSet& notesOf (int slot) const noexcept { return notes[at (slot)]; }
    TempoRange tempoRangeOf (int slot) const noexcept { return tempoRanges[at (slot)]; }

    bool hasDrawnStore (int slot) const noexcept { return drawnStores[at (slot)] != nullptr; }
    bool hasFanStore (int slot) const noexcept { return fanStores[at (slot)] != nullptr; }
    bool hasTempoStore (int slot) const noexcept { return tempoStores[at (slot)] != nullptr; }

    /** How many records the slot's drawing has made so far to carry publications. */
    std::size_t drawnRecordsOf (int slot) const noexcept
    {
        const auto& store = drawnStores[at (slot)];
        return store != nullptr ? store->records.size() : 0;
    }

    //==============================================================================
    // Writers (message thread, slot mutex held; slot 0 to 255)

    /** Copies a clip into the working drawing, making the store when the clip is not empty.
        Publishes nothing. False when a store was needed and could not be made. */
    bool putDrawnLocked (int slot, const DrawnClip& clip) noexcept;

    /** Publishes the working drawing, with its nodes prepared for playing, when there is a store;
        in every case gives the slot a new drawing revision. The revision moves after the
        publication, so a reader that reads the revision before the buffer never holds a revision
        newer than its drawing.

        `preparedIn` (another slot, or -1) names where the same drawing may have been published
        already, as for a slot that changes place: when that slot's last publication carries the
        very drawing, its nodes are copied instead of prepared again. */
    void publishDrawnLocked (int slot, int preparedIn = -1) noexcept;

    /** Gives the slot a fresh revision without publishing anything. */
    void advanceRevisionLocked (int slot) noexcept;

    /** Sets the slot's drawing revision (a slot moved by copying keeps its own). */
    void setDrawnRevisionLocked (int slot, int32_t revision) noexcept;

    /** Copies a fan into the working fan with its count held to 0..127, making the store when the
        fan has targets. Publishes nothing. False when a store was needed and could not be made. */
    bool putFanLocked (int slot, const Fan& fan) noexcept;

    /** Publishes the working fan when there is a store; sets and returns the published size. */
    int publishFanLocked (int slot) noexcept;

    /** Copies a tempo curve into the working curve, making the store when the curve is not
        empty. Neither rebuilds nor publishes the map. False when a store could not be made. */
    bool putTempoLocked (int slot, const DrawnClip& curve) noexcept;

    /** When the slot has a tempo store: rebuilds its working time map from the working curve
        (an empty map when the curve has none) and publishes it. */
    void publishTempoLocked (int slot) noexcept;

    /** When the slot has a tempo store: takes over a time map already built from the curve the
        slot now holds (a slot moved by copying) and publishes it, instead of building it again. */
    void publishTempoMapLocked (int slot, const fwk::dsp::ClipTimeMap& map) noexcept;

    void putTempoRangeLocked (int slot, TempoRange range) noexcept
    {
        tempoRanges[at (slot)] = range;
        ++changes;
    }

    /** Stores a trigger-note set (fewer than 2 notes store the empty set) in both the message
        thread's and the render thread's copy. Returns true when the set changed; the caller then
        counts a parameter write, which tells the render thread to rebuild its trigger table. */
    bool putNotesLocked (int slot, const NoteSet& set) noexcept;

    /** Moves with every write of a working drawing, fan, tempo curve, tempo range or note set:
        a copy whose count has not moved since a moment holds the slot data it held then. */
    uint64_t changeCountLocked() const noexcept { return changes; }

    //==============================================================================
    // Lock-free reads (any thread)

    int32_t drawnRevisionOf (int slot) const noexcept
    {
        return drawnRevisions[at (slot)].load (std::memory_order_acquire);
    }

    /** Moves after every change of a drawing revision, so a reader that saw it unchanged since a
        moment holds every revision as it was then. */
    uint32_t revisionMoveCount() const noexcept { return revisionMoves.load (std::memory_order_acquire); }

    /** The published fan size; the editor may see the size just before or just after a change. */
    int fanSizeOf (int slot) const noexcept { return fanSizes[at (slot)].load (std::memory_order_acquire); }

    /** The render thread's copy of the slot's trigger-note set. */
    NoteSet audioNotesOf (int slot) const noexcept
    {
        NoteSet set;
        set.words[0] = audioNotes[at (slot)][0].load (std::memory_order_acquire);
        set.words[1] = audioNotes[at (slot)][1].load (std::memory_order_acquire);
        return set;
    }

    //==============================================================================
    // The render thread's reads (one reader thread per store; no lock, no wait)

    /** The newest published drawing, or kNoDrawing without a store. Valid until the next read. */
    const DrawnClip& readDrawnForAudio (int slot) noexcept;

    /** The newest published drawing with its prepared nodes, or nullptr without a store. Stays
        unchanged until `returnUnread` finds, after a newer one was read, that no voice reads it. */
    const PublishedDrawing* readPublishedForAudio (int slot) noexcept;

    /** Hands back to the message thread the drawings the render thread has left for newer ones
        and whose nodes `reads` (called with `DrawnNodes::shaped`) says no voice reads any more.
        Once a block, before the block reads drawings. */
    template <typename Reads> void returnUnread (Reads&& reads) noexcept
    {
        for (auto** link = &left; *link != nullptr;)
        {
            auto* record = *link;

            if (reads (record->nodes.shaped()))
            {
                link = &record->nextLeft;
                continue;
            }

            *link = record->nextLeft;
            record->nextLeft = nullptr;
            record->returned.store (true, std::memory_order_release);
        }
    }
    const Fan& readFanForAudio (int slot) noexcept;
    const fwk::dsp::ClipTimeMap& readTempoMapForAudio (int slot) noexcept;

private:
    static size_t at (int slot) noexcept
    {
        return (size_t) (slot < 0 ? 0 : (slot >= kMaxSlots ? kMaxSlots - 1 : slot));
    }

    /** Grows the voice memory for a clip of `nodes` points and a map of `knots` knots, before
        they are published. */
    void makeRoom (int slot, std::size_t nodes, std::size_t knots) noexcept;

    template <typename Store>
    static Store* storeFor (std::unique_ptr<Store>& owner, std::atomic<Store*>& forAudio, const char* kind,
                            int slot) noexcept;

    std::array<std::atomic<int32_t>, kMaxSlots> drawnRevisions {};
    int32_t drawRevision = 0;
    std::atomic<uint32_t> revisionMoves { 0 };

    std::array<std::unique_ptr<FanStore>, kMaxSlots> fanStores;
    std::array<std::atomic<FanStore*>, kMaxSlots> fanForAudio {};
    std::array<std::atomic<int32_t>, kMaxSlots> fanSizes {};

    std::array<NoteSet, kMaxSlots> notes {};
    std::array<std::array<std::atomic<uint64_t>, 2>, kMaxSlots> audioNotes {};

    /** Takes a record for the next publication of `store`: one never taken by the render thread or
        returned by it, else a new one. Nullptr when none can be made. */
    static PublishedDrawing* freeRecord (DrawnStore& store) noexcept;

    /** A record of `other` (none: nullptr) that carries the drawing `store` is about to publish,
        whose nodes it may copy; nullptr when none does. */
    static const PublishedDrawing* publishedAlike (const DrawnStore& store, const DrawnStore* other) noexcept;

    std::array<std::unique_ptr<DrawnStore>, kMaxSlots> drawnStores;
    PublishedDrawing* left = nullptr; ///< render thread: records left for newer ones, voices may still read them
    std::array<std::unique_ptr<TempoStore>, kMaxSlots> tempoStores;
    std::array<std::atomic<DrawnStore*>, kMaxSlots> drawnForAudio {};
    std::array<std::atomic<TempoStore*>, kMaxSlots> tempoForAudio {};

    std::array<TempoRange, kMaxSlots> tempoRanges {};
    uint64_t changes = 0;
    VoiceMemory* voiceMemory = nullptr;

    SlotStore (const SlotStore&) = delete;
    SlotStore& operator= (const SlotStore&) = delete;
};

} // namespace vlm
