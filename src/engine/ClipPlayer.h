#pragma once

#include "engine/AutomationClip.h"
#include "engine/ClipTimeMap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace fwk::dsp
{

class PreparedNodes;

/** Walks a prepared curve in host samples and finds, for every whole value step, the exact sample
    at which the curve reaches it, by inverting the segment's shape rather than sampling it.

    One player per voice, used on the audio thread only (live voices and the hand-off renderer).
    Nothing here allocates, locks or fails loudly: bad input is clamped or plays nothing.

    Calling order: set the timing fields (`usesTimeMap`, `samplesPerUnit` or `samplesPerMapUnit`
    with a finished `timeMap`, and the time-scale fields), then `begin`. In each block, `catchUp`
    to the block's first sample when `stepSample` lies before it; then, while `playing` and
    `stepSample` lies before the block's end, take `level` and `stepSample`, `advance`, and send the
    taken level at the taken sample when it differs from `sentLevel`.
*/
class ClipPlayer
{
public:
    /** Clip times and sample offsets are limited to 2^52, where doubles still count whole samples. */
    static constexpr double kMaxSamples = 4503599627370496.0;
    static constexpr std::int64_t kNoLevel = std::numeric_limits<std::int64_t>::min();
    static constexpr std::size_t kMaxNodes = AutomationClip::kMaxPoints;

    /** One prepared point and the segment that starts at it.

        A voice may hold 256 of these, so they are packed: the bend and the window ends come from
        a drawing's single-precision point (or are 0 and 1) and are kept in single precision,
        which gives back exactly the double they were read from. 56 bytes instead of 80.
    */
    struct Node
    {
        double time = 0.0;      ///< clip time in samples, never before the previous node's
        double value = 0.0;     ///< clamped to -1e9..1e9
        double fromValue = 0.0; ///< U (from)
        double span = 1.0;      ///< U (to) - U (from)
        double position = 0.0;  ///< x / length, 0..1
        float bend = 0.0f;
        float from = 0.0f, to = 1.0f;
        std::uint8_t shape = 0; ///< 0..7
        bool windowed = false;

        /** The segment's shape (windowed as prepared) at t, 0..1. */
        double curve (double t) const noexcept;

        /** The t at which `curve` reaches y, 0..1. */
        double inverse (double y) const noexcept;
    };

    /** Storage for a player made alone: room for the largest clip and time map. Allocates. */
    ClipPlayer();

    struct Lent
    {
    };

    /** A player without storage until its copy's voice memory lends it some (`lendStorage`).
        Neither allocates nor frees.
    */
    explicit ClipPlayer (Lent) noexcept {}

    /** Moves the nodes and the time map's knots onto storage for `nodeRoom` nodes and
        `knotRoom` knots, taking those in use along. Never shrinks what a clip in use needs (the
        caller lends at least as much). Audio thread safe: neither allocates nor frees.
    */
    void lendStorage (Node* nodeStorage, std::size_t nodeRoom, ClipTimeMap::Knot* knotStorage,
                      std::size_t knotRoom) noexcept;

    LentArray<Node> nodes;          ///< as many nodes as the storage holds; `count` in use
    std::size_t count = 0;          ///< nodes in use; 0 means nothing to play
    std::int64_t startSample = 0;   ///< host sample at which clip time 0 falls
    std::int64_t lengthSamples = 0; ///< clip length in samples, rounded
    bool active = false;            ///< the player holds a clip (the voice-in-use mark)
    bool usesTimeMap = false;       ///< time follows timeMap instead of samplesPerUnit

    // The state of the walk, which every block reads, kept together ahead of the rarely read
    // timing and time map (a block then touches few cache lines of each voice).
    bool rescaled = false;             ///< a later tempo change has rescaled time
    bool playing = false;              ///< a step is known
    bool stepReady = false;            ///< advance has produced a step
    bool steep = false;                ///< the segment has more levels than clip samples
    bool apart = false;                ///< the segment's levels certainly land on distinct host samples
    std::int32_t direction = 0;        ///< 1 rising, -1 falling, 0 segment not yet set up
    std::size_t segment = 0;           ///< node that starts the current segment
    std::int64_t nextLevel = 0;        ///< next whole value the segment will reach
    std::int64_t lastLevel = 0;        ///< last whole value the current segment reaches
    std::int64_t stepSample = 0;       ///< host sample of the current step
    std::int64_t level = 0;            ///< whole value of the current step
    std::int64_t sentLevel = kNoLevel; ///< last value sent (the scheduler's); kNoLevel for none
    std::int64_t soughtLevel = 0;      ///< the level whose sample advance computed first

    // Samples found on the way, kept so that the next search does not evaluate the inverse curve
    // for them again. Forgotten whenever the segment, the levels sought or the timing change.
    bool nextSampleKnown = false; ///< nextSample holds the host sample of nextLevel
    bool endSampleKnown = false;  ///< lastLevelSample holds the host sample of lastLevel
    std::int64_t nextSample = 0;
    std::int64_t lastLevelSample = 0;

    double samplesPerUnit = 0.0;    ///< samples per unit of the clip's length (plain timing)
    double samplesPerMapUnit = 0.0; ///< samples per unit of map time (tempo-curve timing)
    LentTimeMap timeMap;            ///< the slot's time map (tempo-curve timing)
    ClipTimeMap::Hint hint;         ///< look-up cursor for timeMap
    double scale = 1.0;             ///< host samples per clip sample since the anchor
    std::int64_t anchorSample = 0;  ///< host sample of the anchor
    double anchorPosition = 0.0;    ///< clip time (clip samples) at the anchor
    double exactLength = 0.0;       ///< clip length in samples, unrounded

    /** Nodes placed in time so far: all `count` of a clip prepared by `begin`; those the walk or a
        seek has reached of a drawing begun by `beginShaped`, whose nodes are timed only when
        first needed (a start then writes two nodes instead of all of them). The walk keeps the
        current segment's two nodes timed.
    */
    std::size_t timed = 0;

    /** A step ahead of the current one: its furthest level, the host sample it lands on and the
        host sample of the level after it (when that was found on the way).
    */
    struct Reach
    {
        std::int64_t level = kNoLevel;
        std::int64_t sample = 0;
        std::int64_t nextSample = 0;
        bool nextKnown = false;
    };

    /** Prepares the nodes of `clip` and places the player at its start, `startSample`. A clip
        without points or a rate that is not a positive finite number leaves nothing to play. A
        clip larger than the storage plays its first points only: the owner lends enough first.

        With `prepared`, the nodes are copied from it when they were prepared from exactly the same
        inputs, and this player's nodes are kept there otherwise (a time-mapped clip never uses it).
    */
    void begin (const AutomationClip& clip, std::int64_t startSample, PreparedNodes* prepared = nullptr) noexcept;

    /** `begin` for a clip whose `n` nodes `source` (this player or another) already prepared from
        exactly the inputs this begin would prepare them from: its points, its length `clipLength`
        and this player's plain timing. Copies them unless `source` is this player, and places the
        player at `startSample` as `begin` does. Never for tempo-curve timing.
    */
    void beginPrepared (const ClipPlayer& source, std::size_t n, double clipLength, std::int64_t startSample) noexcept;

    /** `begin` for a clip whose `n` nodes were shaped beforehand by `shapeNode` (their shapes,
        bends and windows), so that only their timing is left: node i takes `values[i]` as its
        value and lies at `shares[i]` times `clipLength`, exactly where `begin` would place a point
        at that product. Any timing, tempo curves included. `sharesWithinUnit` says that every
        share is a finite number in 0..1 (a node then needs no clamping to the clip).

        Only the first nodes are timed here; the others when the walk or a seek reaches them, so
        the three arrays must stay unchanged while `readsShared` names `shaped`. The timing
        fields must not change meanwhile either (as for any clip in play).
    */
    void beginShaped (const Node* shaped, const double* shares, const double* values, std::size_t n, double clipLength,
                      std::int64_t startSample, bool sharesWithinUnit = false) noexcept;

    /** The nodes shaped beforehand that this player still reads to time the nodes it has not
        reached (`beginShaped`), or nullptr once every node is timed or the clip came otherwise.
        Whoever published them keeps them unchanged as long as this says so.
    */
    const Node* readsShared() const noexcept { return timed < count ? shared.shaped : nullptr; }

    /** Node `i` (below `count`), timed now when the walk has not reached it yet. */
    const Node& node (std::size_t i) noexcept
    {
        if (i >= timed)
            timeThrough (i);

        return nodes[i];
    }

    /** Prepares everything of a node that does not depend on timing, as `begin` does: its value
        (clamped), shape, bend and window. Pure; any thread.
    */
    static void shapeNode (Node& node, const AutomationClip::Point& point) noexcept;

    /** Places the player at host sample `sample` (also after a jump in time): current segment,
        direction, `level` and the next level to seek. Before the first node only `stepSample`
        and `stepReady` change.
    */
    void catchUp (std::int64_t sample) noexcept;

    /** Finds the next step after the current one, or clears `playing` when the clip has none. One
        step per distinct sample, carrying the furthest level reached by that sample.
    */
    void advance() noexcept;

    /** Host sample at which the current segment reaches `level`. */
    std::int64_t sampleOfLevel (std::int64_t level) const noexcept;

    /** The step of the current segment that carries the furthest level landing at or before host
        sample `sample`, when a step is ready (`stepReady`) at or before it and the segment goes on
        past it; a Reach whose level is `kNoLevel` otherwise (the segment ends by then: walk it
        step by step). The current step when no further step lands by `sample`. Evaluates the
        curve a few times, however many steps lie between.
    */
    Reach reachBy (std::int64_t sample) noexcept;

    /** `reachBy` for a segment that ends by host sample `sample`: the step that carries the
        furthest level landing before the segment's last one does, when that is beyond the
        current step; a Reach whose level is `kNoLevel` otherwise. The walk then finds the last
        step itself, with whatever the next segment's first step brings to the same sample.
    */
    Reach reachBeforeSegmentEnd (std::int64_t sample) noexcept;

    /** The step that carries the current segment's last level, when it lands after the current
        step (`stepReady`) and by host sample `sample`, and the next segment with a level to step
        to goes on in the same direction (or none follows): whatever that segment brings to the
        same sample then lies beyond every level of this one. A Reach whose level is `kNoLevel`
        otherwise. Times at most the node after the next segment.
    */
    Reach segmentEndStep (std::int64_t sample) noexcept;

    /** Where `wanted`, a level of the current segment beyond the current step, lands: a step at
        that sample that carries `wanted` but, unlike `advance`, not the levels after it that land
        there too (a following `advance` finds those). Level `kNoLevel` when the current step lies
        after that sample.
    */
    Reach firstStepAt (std::int64_t wanted) const noexcept;

    /** Makes `step` (from reachBy or firstStepAt) the current step, as if `advance` had walked
        every step up to it.
    */
    void jumpTo (const Reach& step) noexcept;

    /** Makes the first step of a clip just begun (at `startSample`, not yet found by `advance`) a
        step like any other, so that `reachBy` and `firstStepAt` can search from it: `stepReady`
        afterwards, and walking on gives exactly the steps the walk from `begin` gives. False, with
        nothing changed that the walk would notice, when the first segment has no level to step to.
    */
    bool readyFirstStep() noexcept;

    /** What a search from the current step reads: the step, the current segment's two nodes and
        the timing (caches of samples already found aside, which hold the same values whenever
        the rest is equal). Two players with equal keys find the same steps, so voices started
        together on equal curves need search only once. Tempo-curve timing has no key: its map
        is not compared, so such a key never equals another.
    */
    struct SearchKey
    {
        /** The bits of every field read, so that equal keys mean equal inputs to the last bit (a
            NaN equals itself, and 0 and -0 differ, which only costs a search). First word 0: no key.
        */
        std::array<std::uint64_t, 25> words {};

        bool operator== (const SearchKey& other) const noexcept { return words[0] != 0 && words == other.words; }
    };

    SearchKey searchKey() const noexcept;

    /** `searchKey() == other.searchKey()`, told without writing either key out: the fields are
        compared in place, the likeliest to differ first.
    */
    bool searchesAlike (const ClipPlayer& other) const noexcept;

    /** The step and the samples found on the way: all that a search within the current segment
        (readying the first step, finding a window's steps, the next step) changes.
    */
    struct SearchState
    {
        std::size_t segment = 0;
        std::int32_t direction = 0;
        bool steep = false, apart = false, playing = false, stepReady = false, nextSampleKnown = false,
             endSampleKnown = false;
        std::int64_t nextLevel = 0, lastLevel = 0, stepSample = 0, level = 0, soughtLevel = 0;
        std::int64_t nextSample = 0, lastLevelSample = 0;
    };

    SearchState searchState() const noexcept;

    /** Takes over a state found by a player that searched from a key equal to this player's:
        the same search here would end exactly there.
    */
    void takeSearch (const SearchState& found) noexcept;

    /** Host sample at which the clip ends: `startSample` + `lengthSamples`, or the end under the
        current time scale when `rescaled`. Saturates instead of overflowing.
    */
    std::int64_t endSample() const noexcept
    {
        // Unscaled, the end is the rounded length after the start (as begin rounded it).
        std::int64_t end = 0;

        if (rescaled || __builtin_add_overflow (startSample, lengthSamples, &end))
            return scaledEndSample();

        return end;
    }

    /** Clip time (in clip samples) at host sample `sample`, under the current time scale. */
    double clipTimeAt (std::int64_t sample) const noexcept;

    /** Follows a tempo change at host sample `sample`: re-anchors there (or at `startSample` when
        `sample` is not after it), sets the new `newScale` (host samples per clip sample; ignored
        unless a positive finite number) and recomputes a pending step.
    */
    void rescaleAt (std::int64_t sample, double newScale) noexcept;

    /** Starts the prepared clip again from host sample `sample` without preparing it anew (a
        waiting voice whose grid line moved); the time scale returns to the anchor at `sample`.
    */
    void restartAt (std::int64_t sample) noexcept;

private:
    double mapTimeToSamples (double position) const noexcept;
    double clipTimeOfLevel (std::int64_t level) const noexcept;
    std::int64_t hostSampleOf (double clipTime) const noexcept;
    std::int64_t firstLevel() const noexcept;
    void placeAtStart (std::int64_t start) noexcept;
    void prepareNodes (const AutomationClip& clip, double length) noexcept;
    void placeNode (Node& node, double x, double length, double& previous) const noexcept;
    void placePlainNode (Node& node, double x, double length, double& previous) const noexcept;
    void timeThrough (std::size_t last) noexcept;
    void timeShared (std::size_t i) noexcept;
    void timeBeyond (double clipTime) noexcept;
    void measure (double length) noexcept;
    std::int64_t scaledEndSample() const noexcept;
    bool setUpSegment() noexcept;
    bool levelsLandApart() const noexcept;
    std::int64_t levelGuessAt (std::int64_t sample) const noexcept;
    std::int64_t segmentEndSample() noexcept;
    /** The host sample of the current segment's last level when it lands after the current step
        and by `sample`; `kNoLevel` otherwise (or with no step ready).
    */
    std::int64_t segmentEndAfterStepBy (std::int64_t sample) noexcept;
    void forgetKnownSamples() noexcept;

    /** Levels lo and hi of the current segment, lo landing by a sample and hi after it, with their
        samples where known.
    */
    struct Bracket
    {
        std::int64_t lo = 0, hi = 0;
        std::int64_t loSample = 0, hiSample = 0;
        bool loKnown = false, hiKnown = false;
    };

    /** What `beginShaped` was given, read again for each node as the walk reaches it. */
    struct SharedNodes
    {
        const Node* shaped = nullptr;
        const double* shares = nullptr;
        const double* values = nullptr;
        double clipLength = 0.0; ///< as given
        double length = 0.0;     ///< the same when a positive finite number, else 0
        double previous = 0.0;   ///< time of the last node timed
        bool withinUnit = false;
    };

    SharedNodes shared;

    void narrow (Bracket& b, std::int64_t sample, bool fromHigh) const noexcept;
    void narrowFromGuess (Bracket& b, std::int64_t sample) const noexcept;
};

} // namespace fwk::dsp
