/*
 * Keeps the voices' storage, active masks, control claims and tempo in step with the host between
 * the passes that render them. Within a block, beginBlock fixes the sample position and
 * setTransport the musical one, and followTempo reads both, so it has to come after them. Stops go
 * through stopVoice, which notes a handed-off move for the block to cancel before the voice leaves
 * the masks. Two further masks narrow a pass to the voices that may wait or follow the tempo; they
 * may hold stale bits, which the walk filters against the active mask.
 */
#include "engine/Scheduler.h"

#include "engine/HandoffPool.h"

#include <algorithm>
#include <cmath>

namespace vlm
{

// One share more than there are voices: the last belongs to the hand-off's scratch voice. Voices
// are built without storage, so it is lent here, before one can start.
Scheduler::Scheduler (std::size_t nodes, std::size_t knots)
    : memory (kVoices + 1, nodes, knots)
{
    for (int i = 0; i < kVoices; ++i)
    {
        auto& v = voices[static_cast<size_t> (i)];
        v.ownIndex = i;
        v.active = false;
        v.slotIndex = -1;
    }

    lendVoices (memory.first());
}

//==============================================================================
void Scheduler::lendVoices (const VoiceMemory::Block& block) noexcept
{
    for (size_t i = 0; i < voices.size(); ++i)
        voices[i].lendStorage (block.nodesOf (i), block.nodes, block.knotsOf (i), block.knots);

    handoffVoice.lendStorage (block.nodesOf (voices.size()), block.nodes, block.knotsOf (voices.size()), block.knots);
    nodeRoom = block.nodes;
    knotRoom = block.knots;
}

void Scheduler::adoptVoiceMemory() noexcept
{
    if (const auto* block = memory.takeNewer())
    {
        // All voices, the scratch voice included, move to the new block before it is reported as
        // adopted, so by then none is still lent the former one.
        lendVoices (*block);
        memory.adopted (*block);
    }
}

void Scheduler::makeRoom (std::size_t nodes, std::size_t knots) noexcept
{
    // The message thread posted the room a published drawing or map needs before publishing it.
    if (nodes > nodeRoom || knots > knotRoom)
        adoptVoiceMemory();
}

//==============================================================================
void Scheduler::beginBlock (int length) noexcept
{
    context.blockStart = context.runningCount;
    // A negative length counts as 0, so endBlock never moves the running count backwards.
    context.blockLength = std::max (0, length);
    context.renderedUntil = 0;
}

void Scheduler::setTransport (const HostTransport& t) noexcept
{
    // The same rules as hostTransportOf, for callers that fill a transport themselves: an
    // unusable tempo, position or bar start counts as absent.
    const bool hasPosition = std::isfinite (t.position);
    // Falling back to 4 also keeps the division for the bar start below away from zero.
    const auto perBar = t.quartersPerBar > 0.0 && std::isfinite (t.quartersPerBar) ? t.quartersPerBar : 4.0;

    context.hostTempo = std::isfinite (t.tempo) && t.tempo >= 1.0 ? t.tempo : 0.0;
    context.playing = t.playing && hasPosition;
    context.position = hasPosition ? t.position : 0.0;
    context.quartersPerBar = perBar;
    // Without a usable bar start, bars are counted from position 0: at position 9.5 with 4
    // quarters per bar, floor(2.375) * 4 puts the start at 8. It reads the position stored just
    // above, already cleaned.
    context.barStart = std::isfinite (t.barStart) ? t.barStart : std::floor (context.position / perBar) * perBar;
}

//==============================================================================
void Scheduler::markActive (Voice& v) noexcept
{
    const auto i = static_cast<size_t> (v.ownIndex & (kVoices - 1));
    // Voice 70 is bit 6 of word 1.
    const auto bit = uint64_t { 1 } << (i & 63);
    activeBits[i >> 6] |= bit;
    byControl.add (v.controlKey, static_cast<int> (i));

    // A voice waits for its grid line and follows the host tempo only from its start on.
    if (v.waiting)
        waitingBits[i >> 6] |= bit;

    if (v.waiting || v.followsHost)
        tempoBits[i >> 6] |= bit;
}

void Scheduler::forget (std::array<uint64_t, 2>& mask, const Voice& v) noexcept
{
    const auto i = static_cast<size_t> (v.ownIndex & (kVoices - 1));
    mask[i >> 6] &= ~(uint64_t { 1 } << (i & 63));
}

void Scheduler::markInactive (Voice& v) noexcept
{
    v.active = false;

    if (&v == &handoffVoice)
        return; // the scratch copy of a voice that still plays
    const auto i = static_cast<size_t> (v.ownIndex & (kVoices - 1));
    activeBits[i >> 6] &= ~(uint64_t { 1 } << (i & 63));
    // Removal looks under the current key, so the key must not change while the voice is active.
    // The waiting and tempo bits stay set; they do no harm without the active bit.
    byControl.remove (v.controlKey, static_cast<int> (i));
}

int Scheduler::activeCount() const noexcept
{
    return __builtin_popcountll (activeBits[0]) + __builtin_popcountll (activeBits[1]);
}

void Scheduler::release (Voice& v) noexcept
{
    // The start stamp goes along because the index alone may soon belong to a newer voice.
    if (v.handedOff && numReleased < kMaxReleased)
        releasedList[static_cast<size_t> (numReleased++)] = { v.ownIndex, v.startStamp };
}

void Scheduler::stopVoice (Voice& v) noexcept
{
    // The slot token is left in place after a stop, which is why belongsTo tests `active` first.
    release (v);
    markInactive (v);
    v.slotIndex = -1;
}

void Scheduler::stopAll() noexcept
{
    forEachActive ([this] (Voice& v) { stopVoice (v); });
}

void Scheduler::stopToken (uint32_t token) noexcept
{
    // Voices whose slot has no token carry 0, so a match on 0 would stop them all.
    if (token == 0)
        return;

    forEachActive (
        [this, token] (Voice& v)
        {
            if (v.slotToken == token)
                stopVoice (v);
        });
}

void Scheduler::clearHandOffs() noexcept
{
    for (auto& v : voices)
    {
        v.handedOff = false;
        v.handOffTried = false;
    }
}

bool Scheduler::belongsTo (const Voice& v, int slot, uint32_t token) const noexcept
{
    return v.active && (token != 0 ? v.slotToken == token : v.slotIndex == slot);
}

void Scheduler::cancelMoves (Voice& v) noexcept
{
    if (pool != nullptr)
        pool->cancelVoice (v.ownIndex, v.startStamp);
}

//==============================================================================
void Scheduler::takeClaims (Voice& v, bool start, bool playing) noexcept
{
    if (claims == nullptr || v.kind == 31)
        return;

    const auto key = claimKeyOf (v.controlKey, keySpace);

    if (start)
        v.startClaim = claims->takeStart (key);

    if (playing)
        v.playingClaim = claims->takePlaying (key);
}

void Scheduler::setClaims (ControlClaims* table, uint64_t space) noexcept
{
    if (table == claims && space == keySpace)
        return;

    claims = table;
    keySpace = space;

    // Claims taken from the former table or key space mean nothing in the new one. A waiting voice
    // takes only its start claim, a playing one only its playing claim.
    for (auto& v : voices)
    {
        v.playingClaim = {};
        v.startClaim = {};

        if (v.active)
            takeClaims (v, v.waiting, ! v.waiting);
    }
}

void Scheduler::checkClaims() noexcept
{
    // Reset even without a table, so that losses of an earlier check are not read again.
    numLost = 0;

    if (claims == nullptr)
        return;

    for (auto& v : voices)
    {
        if (v.active && v.waiting)
        {
            // A voice stopped while waiting is not listed as lost.
            if (v.startClaim.index >= 0 && ! claims->holdsStart (v.startClaim))
                stopVoice (v);

            continue;
        }

        // Ended voices are checked too, since they may still hold a playing claim. Clearing it
        // below reports each loss once and keeps the list to one entry per voice.
        if (v.playingClaim.index >= 0 && ! claims->holdsPlaying (v.playingClaim))
        {
            if (v.active)
                stopVoice (v);

            v.playingClaim = {};
            lostList[static_cast<size_t> (numLost++)] = { v.ownIndex, v.controlKey };
        }
    }
}

//==============================================================================
void Scheduler::followTempo() noexcept
{
    const auto tempo = context.hostTempo;
    const bool valid = tempo > 0.0 && tempo < 10000.0;
    const auto blockStart = context.blockStart;
    const auto rate = context.sampleRate > 0.0 ? context.sampleRate : 48000.0;

    const auto follow = [&] (Voice& v)
    {
        // Tempo bits are cleared here, on the first pass that finds the voice neither waits nor
        // follows.
        if (! v.waiting && ! v.followsHost)
        {
            forget (tempoBits, v);
            return;
        }

        if (v.waiting)
        {
            if (context.playing)
            {
                // Anchor and wait stay untouched, so the elapsed time is still counted once a
                // valid tempo returns.
                if (! valid)
                    return;

                // The grid line keeps its place in the music: what is left of the wait, in
                // quarter notes, is counted at the tempo that has been playing since the anchor.
                v.wait -= static_cast<double> (blockStart - v.waitAnchor) * v.waitTempo / (rate * 60.0);
                v.waitAnchor = blockStart;
                v.waitTempo = tempo;

                if (v.sentLevel == fwk::dsp::ClipPlayer::kNoLevel)
                {
                    const auto offset = v.wait * 60.0 * rate / tempo;
                    // A grid line already passed, or an offset out of range, starts the clip at
                    // the block start.
                    const auto n = offset > 0.0 && offset < fwk::dsp::ClipPlayer::kMaxSamples
                                       ? blockStart + static_cast<int64_t> (std::llround (offset))
                                       : blockStart;
                    v.restartAt (n);
                }
            }
            else if (v.sentLevel == fwk::dsp::ClipPlayer::kNoLevel)
            {
                v.restartAt (blockStart); // the host stopped: no grid to wait for
            }
        }

        if (! v.followsHost || ! valid || tempo == v.tempoLastSeen)
            return;

        // Measured against the tempo at the voice's start, not the last one seen, so repeated
        // changes do not add up rounding errors. From 120 to 60 the factor is 2.
        const auto factor = v.baseTempo / tempo;

        if (factor > 0.0 && std::isfinite (factor) && factor != v.scale)
            v.rescaleAt (blockStart, factor);

        v.tempoLastSeen = tempo;

        if (! v.waiting && v.handedOff)
        {
            // The rest of the move was rendered at the old tempo: take it back.
            cancelMoves (v);
            v.handedOff = false;
            v.handOffTried = false;
        }
    };

    forEachActiveOf (tempoBits, follow);
}

} // namespace vlm
