#pragma once

#include "engine/AutomationClip.h"
#include "engine/BlockOutput.h"
#include "engine/ClipPlayer.h"
#include "engine/ControlClaims.h"
#include "engine/ControlKey.h"
#include "engine/DrawnNodes.h"
#include "engine/HostTransport.h"
#include "engine/PreparedNodes.h"
#include "engine/SlotSource.h"
#include "engine/VoiceMemory.h"
#include "engine/VoicesByControl.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vlm
{

class HandoffPool;

/** The real-time voice engine of one copy: up to 128 voices, each one slot target playing its
    curve as whole value steps at the exact samples where the curve reaches them.

    A block sets the context (`beginBlock`, `setTransport` and the context's other fields), lets
    voices follow the host tempo and slot edits, feeds key events through `noteOnSlots` and
    `releaseNote` (each first renders every voice up to the key's sample), and finally renders to
    the end of the block with `renderTo`. Messages go to a `MessageSink`.

    Built once; afterwards nothing allocates, locks or waits. The voices keep their prepared nodes
    and time maps in the copy's voice memory, which the message thread grows before it publishes a
    drawing or time map that needs more room (see `voiceMemory`). Audio thread only, apart from
    the claims table it shares with other copies and the voice memory's message-thread side.
*/
class Scheduler
{
public:
    static constexpr int kVoices = 128;
    static constexpr int kPressRecords = 288;
    static constexpr int kMaxReleased = 128;

    /** One playing slot target: the clip player with its slot, target, timing, grid wait,
        pacing, hand-off and claim state. The player's `active` is the voice's in-use mark and its
        `sentLevel` the last level the voice stepped to.
    */
    struct Voice : fwk::dsp::ClipPlayer
    {
        // What a block reads of every voice first, together (few cache lines per voice).
        int32_t lastValue = -1;   ///< in the kind's range; -1 before the first
        int32_t lastValue7 = -1;  ///< the shaped 7-bit value last let through
        int32_t lastValue14 = -1; ///< the value last sent; -1 before the first
        int32_t ownIndex = 0;
        uint8_t kind = 0;  ///< vlm::SlotMessage
        bool owes = false; ///< a value held back by pacing
        bool handedOff = false;
        bool waiting = false; ///< for its start grid
        bool followsHost = false;
        int32_t number = 0;  ///< 0 to 127
        int32_t second = 0;  ///< 0 to 16383 (0 to 65535 for a program change's bank word)
        int32_t channel = 1; ///< 1 to 16
        int64_t lastSendSample = 0;
        uint64_t controlKey = 0;
        CcEvent head;           ///< its messages' channel, numbers, kind and voice, fixed when it starts
        int32_t slotIndex = -1; ///< -1 when stopped or its slot is gone
        uint32_t slotToken = 0; ///< 0 when the slot has none
        int64_t startStamp = 0; ///< the press, in samples of the running count

        int64_t owedSample = 0;
        int32_t owedValue = 0;
        int32_t owedValue7 = 0;

        bool handOffTried = false;
        bool beats = false;       ///< time mode beats or bars
        double length = 0.0;      ///< in quarter notes (beats, bars) or seconds
        double unitSamples = 0.0; ///< samples per second or per quarter note
        double lengthSeconds = 0.0;
        double lengthQuarters = 0.0; ///< 0 in seconds mode

        uint8_t curveKind = 0;
        double startValue = 0.0;
        double endValue = 0.0;
        uint32_t revision = 0; ///< the drawing revision the clip was laid out from

        double baseTempo = 0.0; ///< quarter notes per minute at the start
        double tempoLastSeen = 0.0;

        double wait = 0.0; ///< quarter notes from the anchor to the grid line
        int64_t waitAnchor = 0;
        double waitTempo = 0.0;

        Claim playingClaim;
        Claim startClaim;

        /** What the voice's nodes were prepared from when that was a drawing under plain timing:
            the drawing's nodes as the slot published them (where they lie and the number of
            their publication, which the store wrote with them, so that a drawing published
            again in the same place never passes for the old one), their count, whether the
            values are the 14-bit ones, the clip's length and the rate (both compared bit for
            bit). A start from the same inputs takes these nodes instead of timing the drawing's
            nodes again. No drawing: the nodes came from anything else.
        */
        struct DrawnInputs
        {
            const DrawnNodes* drawing = nullptr;
            uint64_t publication = 0;
            size_t points = 0;
            bool wide = false;
            double length = 0.0;
            double rate = 0.0;

            bool sameAs (const DrawnInputs& other) const noexcept;
        };

        DrawnInputs preparedFrom;

        /** Holds no storage until the scheduler lends it its share of the voice memory. */
        Voice() noexcept
            : ClipPlayer (Lent {})
        {
        }
    };

    /** One chord press of a slot: the notes still held, the stamp and note of its newest key. */
    struct PressRecord
    {
        int32_t key = 0; ///< the slot's press key; 0 marks a free record
        std::array<uint64_t, 2> notes {};
        int64_t time = 0;
        int32_t lastNote = -1;
    };

    /** A voice stopped while its move was handed off: the block cancels that move. */
    struct Released
    {
        int32_t voice = 0;
        int64_t stamp = 0;
    };

    /** A voice whose playing claim another voice has taken: its index and the control it lost. */
    struct LostControl
    {
        int32_t voice = 0;
        uint64_t controlKey = 0;
    };

    /** Rewritten by every block. */
    struct BlockContext
    {
        double hostTempo = 0.0; ///< quarter notes per minute, 0 when unknown
        bool playing = false;
        double position = 0.0; ///< of the block start, in quarter notes
        double barStart = 0.0;
        double quartersPerBar = 4.0;
        uint8_t keyReleased = 0;     ///< vlm::NoteOffAction
        uint8_t keyPressedAgain = 0; ///< vlm::PressAgainAction
        double sampleRate = 48000.0;
        int64_t gap = 0;           ///< samples between messages to one control
        int32_t reservedNrpn = -1; ///< never sent to the chosen console; -1 for none
        int64_t blockStart = 0;    ///< in samples of the running count
        int32_t blockLength = 0;
        int32_t renderedUntil = 0; ///< block sample up to which every voice is rendered
        int64_t runningCount = 0;
    };

    /** Where a voice's clip starts and whether it first waits for its grid line. */
    struct GridStart
    {
        int64_t startSample = 0;
        bool waits = false;
        double wait = 0.0; ///< quarter notes from the block start to the grid line
    };

    /** Voice memory with room for `nodeRoom` nodes and `knotRoom` knots per voice to begin with.
        The default holds the largest clip and time map (a scheduler made alone, in tests and
        benches); a copy starts with room for ramps and grows it as its slots need. Allocates.
    */
    explicit Scheduler (std::size_t nodeRoom = VoiceMemory::kMaxNodes, std::size_t knotRoom = VoiceMemory::kMaxKnots);

    /** The storage of the voices' nodes and time maps. Its `reserve` is for the message thread,
        before it publishes a drawing or time map to the render thread.
    */
    VoiceMemory& voiceMemory() noexcept { return memory; }
    const VoiceMemory& voiceMemory() const noexcept { return memory; }

    /** Moves every voice onto the larger voice memory posted since, if any (at the start of a
        block, and whenever a voice starts on a clip larger than its room). Copies the nodes and
        knots in use along; frees nothing.
    */
    void adoptVoiceMemory() noexcept;

    //==============================================================================
    // Block framing

    BlockContext context;

    /** Starts a block of `length` samples at the running count: block start, length, nothing
        rendered yet.
    */
    void beginBlock (int length) noexcept;

    /** Empties the released-voice list (at the very start of a block, before any stop). */
    void clearReleased() noexcept { numReleased = 0; }

    /** Copies the host transport into the context. */
    void setTransport (const HostTransport& transport) noexcept;

    /** Adds the block's length to the running count. */
    void endBlock() noexcept { context.runningCount += context.blockLength; }

    /** Uses `table` (none: the copy writes only down the channel strip) in `keySpace`; when
        either changed, every voice takes its claims anew.
    */
    void setClaims (ControlClaims* table, uint64_t keySpace) noexcept;

    /** Stops the voices whose claim another voice has taken since (only with a table). The
        voices whose playing claim was lost, stopped or already ended, are listed in `lostCount`
        and `lost` until the next check: what they still hold back for the port must not go out.
    */
    void checkClaims() noexcept;

    void setHandoffPool (HandoffPool* handoffs) noexcept { pool = handoffs; }

    //==============================================================================
    // Voices

    /** Starts one voice of a slot target pressed at `stamp`; returns its index, or -1 when it
        does not play (a tempo map that cannot be finished, or a clip with nothing to play).
        `drawnNodes`, when given, are the nodes prepared beside `drawing` when it was published
        (`DrawnNodes`); without them a drawing is laid out and prepared here.
    */
    int start (int slot, uint32_t token, const SlotSettings& s, const DrawnClip* drawing,
               const fwk::dsp::ClipTimeMap* timeMap, uint32_t revision, int64_t stamp,
               const DrawnNodes* drawnNodes = nullptr) noexcept;

    GridStart gridStartOf (const SlotSettings& s, int64_t stamp) const noexcept;

    /** Renders every voice up to block sample `sample` (at most the block length). */
    void renderTo (int sample, MessageSink& sink) noexcept;

    /** Lets one value of the voice through the kind's filters, the reserved NRPN and pacing. */
    void emit (Voice& voice, int sample, int64_t value, MessageSink& sink, bool forced) noexcept;

    /** `emit`, inline where the voices render: once per step a voice sends. Defined and used in
        the render's own file only.
    */
    inline void emitInline (Voice& voice, int sample, int64_t value, MessageSink& sink, bool forced) noexcept;

    /** Sends one value now, at block sample `sample`. */
    void send (Voice& voice, int sample, int value, int value7, MessageSink& sink) noexcept;

    /** The fields of every message the voice sends that its start fixes: channel 0 to 15, the
        numbers clamped to their kind's range, the kind and the voice's index.
    */
    static CcEvent messageHeadOf (const Voice& voice) noexcept;

    /** A waiting voice reached its grid sample. */
    void takeOver (Voice& voice) noexcept;

    /** Follows the host tempo of the context (block step 16). */
    void followTempo() noexcept;

    /** Moves a playing voice onto its slot's edited curve; false when nothing changed. */
    bool followShape (int voice, const SlotSettings& s, uint32_t revision, const DrawnClip* drawing) noexcept;

    /** Lets every active voice follow its slot among the first `count` slots: disabled slots
        stop, edited curves are taken up. Nothing to look at when the slots' edit counters and
        the count are as they were at the last look and no voice started since.
    */
    void followShapes (int count, SlotSource& slots) noexcept;

    /** Copies voice `index` into the hand-off's scratch voice, which then renders ahead. */
    Voice& beginHandOff (int index) noexcept;

    /** Renders the scratch voice over [windowStart, windowEnd) (samples of the running count)
        into `sink`; false once it has ended. */
    bool renderHandOff (int64_t windowStart, int64_t windowEnd, MessageSink& sink) noexcept;

    /** True while a voice (or the hand-off's scratch voice) still times nodes from the shaped
        nodes at `shaped` (`DrawnNodes::shaped`): their publisher must keep them unchanged until
        this turns false. Audio thread. */
    bool readsShared (const fwk::dsp::ClipPlayer::Node* shaped) const noexcept;

    /** Forgets every voice's hand-off (the route changed: its moves were cancelled). */
    void clearHandOffs() noexcept;

    void stopVoice (Voice& voice) noexcept;
    void stopAll() noexcept;
    /** Stops every active voice of a slot token (token 0 stops nothing). */
    void stopToken (uint32_t token) noexcept;

    Voice& voice (int index) noexcept { return voices[static_cast<size_t> (index & (kVoices - 1))]; }
    const Voice& voice (int index) const noexcept { return voices[static_cast<size_t> (index & (kVoices - 1))]; }
    int activeCount() const noexcept;
    bool anyActive() const noexcept { return (activeBits[0] | activeBits[1]) != 0; }
    /** One bit per voice, set while the voice is active. */
    const std::array<uint64_t, 2>& activeMask() const noexcept { return activeBits; }

    int lostCount() const noexcept { return numLost; }
    const LostControl& lost (int i) const noexcept { return lostList[static_cast<size_t> (i & (kVoices - 1))]; }

    int releasedCount() const noexcept { return numReleased; }
    const Released& released (int i) const noexcept
    {
        return releasedList[static_cast<size_t> (i & (kMaxReleased - 1))];
    }

    //==============================================================================
    // Key rules

    /** The press key of a slot: its token, or its index with the upper 16 bits set. */
    static int32_t pressKeyOf (int slot, uint32_t token) noexcept;

    /** Starts the slots a key at block sample `sample` triggers, under the chord and
        key-pressed-again rules. With no slots it only renders up to the key.
    */
    void noteOnSlots (int note, int sample, const TriggerSnapshot& snapshot, MessageSink& sink) noexcept;

    bool joinsPress (int slot, uint32_t token, int note, int64_t stamp) noexcept;
    bool pressStarts (int slot, uint32_t token) noexcept;

    /** A released key at block sample `sample` (note -1: all notes off, which only forgets the
        presses). A press whose last note is released ends, and the key-released rule acts on the
        voices it started.
    */
    void releaseNote (int note, int sample, MessageSink& sink) noexcept;

    /** Forgets every press record. */
    void clearPresses() noexcept;
    /** Forgets the press records of one key. */
    void clearPressesOf (int32_t key) noexcept;

    int pressCount() const noexcept { return numPresses; }

private:
    void lendVoices (const VoiceMemory::Block& block) noexcept;
    /** Takes up a larger voice memory when a clip of `nodes` points or a time map of `knots`
        knots does not fit the voices' room. */
    void makeRoom (std::size_t nodes, std::size_t knots) noexcept;
    bool belongsTo (const Voice& v, int slot, uint32_t token) const noexcept;
    void markActive (Voice& v) noexcept;
    void markInactive (Voice& v) noexcept;
    /** Clears `v`'s bit in `mask`. */
    static void forget (std::array<uint64_t, 2>& mask, const Voice& v) noexcept;
    void release (Voice& v) noexcept;
    void cancelMoves (Voice& v) noexcept;
    void stopControl (uint64_t key, bool waitingOnly, const Voice* except, int slot, uint32_t token, int kind) noexcept;
    int takeVoice() noexcept;
    void buildClip (const Voice& v, const SlotSettings& s, const DrawnClip* drawing) noexcept;
    /** `v` itself when it holds `n` nodes prepared from `inputs` (started again on the same
        drawing); nullptr otherwise. */
    const Voice* preparedFrom (const Voice& v, const Voice::DrawnInputs& inputs, size_t n) const noexcept;
    struct Skip;
    void renderVoice (Voice& v, int64_t windowStart, int64_t windowEnd, MessageSink& sink,
                      const Skip* planned) noexcept;
    /** Where a voice whose older values the strip drops can jump within a window: `first` is the
        step whose message is kept, `last` the window's last step, reached after `first` when
        `thenLast` (Yamaha levels, whose value holds over 16 levels).
    */
    struct Skip
    {
        fwk::dsp::ClipPlayer::Reach first, last;
        bool thenLast = false;
        bool leaps = false;      ///< planned before the render: the walk leaps over the current step
        bool shortOfEnd = false; ///< `last` is short of the window's last step: a segment ends first
    };

    /** Where a walk that sends the current step stands in the window's plan: search for one, take
        its first or last step, or walk on to the next step (a search from here would find none).
    */
    enum class SkipStage : uint8_t
    {
        search,
        first,
        last,
        advance
    };

    bool planSkip (Voice& v, int64_t lastSample, Skip& plan) noexcept;
    /** `planSkip`; with `throughSegmentEnd`, a segment that ends by `lastSample` is left at its
        last step instead of the furthest one before it, where that later value certainly goes out
        too (for a walk that sends the current step before it, whatever the plan). A template, so
        that the plain plan pays nothing for the choice.
    */
    template <bool throughSegmentEnd> bool planSkipWith (Voice& v, int64_t lastSample, Skip& plan) noexcept;
    /** The plan to a segment's last step, where the kind allows it (see planSkip). */
    [[gnu::noinline]] bool planSegmentEnd (Voice& v, int64_t lastSample, Skip& plan) noexcept;
    /** Moves the walk on from the current step: straight to a later step whose older values the
        strip drops, or to the next step.
    */
    void skipOrAdvance (Voice& v, int64_t lastSample, Skip& plan, SkipStage& stage, bool shared) noexcept;
    /** Finds the voice's next step; when `shared`, takes the one found by the last voice that
        stood on an equal step of an equal segment, if any.
    */
    void advance (Voice& v, bool shared) noexcept;
    bool leapsCurrent (const Voice& v, const Skip& plan) const noexcept;
    /** The value a level sends for the kind (clamped to its range; Yamaha levels in steps of 16). */
    static int valueSent (int kind, int64_t level) noexcept
    {
        const int val = static_cast<int> (std::clamp<int64_t> (level, 0, isFourteenBitKind (kind) ? 16383 : 127));
        return kind == 24 ? (val & ~15) : val;
    }

    // Proving a window over the strip budget before its voices render (SchedulerOverBudget.cpp).
    void proveOver (int64_t windowStart, int64_t windowEnd, MessageSink& sink) noexcept;
    /** A search one voice made: the key it searched from, what it found and whether that was
        a plan. Another voice with an equal key takes it instead of searching.
    */
    struct Searched
    {
        fwk::dsp::ClipPlayer::SearchKey key;
        fwk::dsp::ClipPlayer::SearchState state;
        bool found = false;
        int32_t voice = -1;   ///< whose plan it was
        bool leaps = false;   ///< that voice leaps over its current step
        int32_t certain = -1; ///< the messages that voice certainly sends; -1 before they are counted
    };

    bool countable (const Voice& v, int64_t windowStart, int64_t windowEnd) const noexcept;
    /** `v` would find the plan `planner` found (planning changes nothing a search key holds). */
    static bool samePlan (const Voice& planner, const Voice& v) noexcept;
    static bool beyondSent (const Voice& v, int64_t level) noexcept;
    int certainMessages (const Voice& v, const Skip& plan) const noexcept;
    int probedMessages (Voice& v, const Skip& plan, int probes) const noexcept;
    const Skip* plannedSkip (const Voice& v) const noexcept;
    void takeClaims (Voice& v, bool start, bool playing) noexcept;
    static int64_t resetLevelOf (const Voice& v) noexcept;

    template <typename Fn> void forEachActive (Fn&& fn) noexcept { forEachActiveOf (activeBits, fn); }
    /** Visits the active voices among those of `mask`, in voice order. */
    template <typename Fn> void forEachActiveOf (const std::array<uint64_t, 2>& mask, Fn&& fn) noexcept;

    VoiceMemory memory;
    std::size_t nodeRoom = 0, knotRoom = 0; // of the block the voices are lent

    ControlClaims* claims = nullptr;
    uint64_t keySpace = 0;
    HandoffPool* pool = nullptr;

    std::array<Voice, kVoices> voices;
    std::array<uint64_t, 2> activeBits {}; // mirrors each voice's `active`
    // The voices that may wait for their grid line, and those that may also follow the host
    // tempo: set when a voice starts so, cleared by the pass that finds it no longer does.
    std::array<uint64_t, 2> waitingBits {};
    std::array<uint64_t, 2> tempoBits {};
    VoicesByControl byControl; // the active voices, filed by their control key

    std::array<PressRecord, kPressRecords> presses {};
    int32_t numPresses = 0;

    // Records in use by the low byte of their key: a press whose count is 0 has no record
    // anywhere, and its first key needs no look among the others.
    std::array<uint16_t, 256> pressesByByte {};
    static size_t byteOf (int32_t key) noexcept { return static_cast<size_t> (key) & 255u; }

    fwk::dsp::AutomationClip scratchClip;
    fwk::dsp::PreparedNodes lastPrepared; // the nodes of the last voice begun, for the next one

    // The hand-off renders a copy of a voice ahead into its move.
    Voice handoffVoice;
    int32_t handoffEvents = 0;

    // The jumps found while proving the current window over the strip budget, one per voice
    // marked in plannedBits; valid for that window only.
    std::array<Skip, kVoices> plans {};
    std::array<uint64_t, 2> plannedBits {};
    Skip walkPlan; // the plan the voice being rendered walks by, when it does not leap

    // The last next step found for a voice just started, for the next one on an equal curve.
    Searched lastAdvance;

    std::array<Released, kMaxReleased> releasedList {};
    int32_t numReleased = 0;

    // The slots' edits and the slot count at the last time every voice looked at its slot, and
    // whether a voice started since (it may have started from older settings than those).
    SlotEdits followedEdits;
    int32_t followedCount = -1;
    bool startedSinceFollow = true;

    std::array<LostControl, kVoices> lostList {}; // at most one entry per voice
    int32_t numLost = 0;
};

//==============================================================================
template <typename Fn> void Scheduler::forEachActiveOf (const std::array<uint64_t, 2>& mask, Fn&& fn) noexcept
{
    // A snapshot of the mask: voices stopped on the way are skipped by their own flag.
    for (size_t w = 0; w < activeBits.size(); ++w)
    {
        for (auto bits = activeBits[w] & mask[w]; bits != 0; bits &= bits - 1)
        {
            auto& v = voices[w * 64 + static_cast<size_t> (__builtin_ctzll (bits))];

            if (v.active)
                fn (v);
        }
    }
}

} // namespace vlm
