// Starting voices, their start grid, and taking up a slot's edited curve while a voice plays.

#include "engine/ClipTiming.h"
#include "engine/ControlKey.h"
#include "model/FourteenBit.h"
#include "engine/HandoffPool.h"
#include "engine/Scheduler.h"
#include "model/ValueTexts.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vlm
{

namespace
{
/** What a voice's clip was built from, so that a later change of the slot can be noticed. */
void rememberShape (Scheduler::Voice& v, const SlotSettings& s, uint32_t revision) noexcept
{
    v.curveKind = s.curve;
    v.startValue = s.startValue;
    v.endValue = s.endValue;
    v.revision = revision;
}

bool hasShape (const Scheduler::Voice& v, const SlotSettings& s, uint32_t revision) noexcept
{
    return s.curve == v.curveKind && s.startValue == v.startValue && s.endValue == v.endValue && revision == v.revision;
}

constexpr int kQuarterBeat = 2; // vlm::BeatUnit::quarter

/** Quarter notes per beat of a beat unit (0 to 5, anything else counts as a quarter). */
double beatQuarters (int beatUnit) noexcept
{
    const auto& note = kBeatNotes[static_cast<size_t> (beatUnit >= 0 && beatUnit <= 5 ? beatUnit : kQuarterBeat)];
    return static_cast<double> (note.numerator) * 4.0 / static_cast<double> (note.denominator);
}

double barQuarters (int signature) noexcept
{
    const auto& sig = kSignatures[static_cast<size_t> (std::clamp (signature, 0, kNumSignatures - 1))];
    return static_cast<double> (sig.numerator) * 4.0 / static_cast<double> (sig.denominator);
}

bool isPositiveFinite (double v) noexcept
{
    return v > 0.0 && std::isfinite (v);
}

bool sameBits (double a, double b) noexcept
{
    return std::bit_cast<uint64_t> (a) == std::bit_cast<uint64_t> (b);
}

/** A sample count rounded half away from zero, or nothing when it is too large to count. */
bool roundSamples (double samples, int64_t& out) noexcept
{
    if (! (std::abs (samples) < fwk::dsp::ClipPlayer::kMaxSamples))
        return false;

    out = static_cast<int64_t> (std::llround (samples));
    return true;
}
} // namespace

//==============================================================================
Scheduler::GridStart Scheduler::gridStartOf (const SlotSettings& s, int64_t stamp) const noexcept
{
    const GridStart atKey { stamp, false, 0.0 };

    double f = 0.0;

    switch (s.startGrid)
    {
    case 1:
        f = 0.5;
        break;
    case 2:
        f = beatQuarters (s.beatUnit);
        break;
    case 3:
        f = 2.0;
        break;
    case 4:
        f = context.quartersPerBar;
        break;
    default:
        return atKey;
    }

    const auto e = context.quartersPerBar;
    const auto tempo = context.hostTempo;

    if (! context.playing || ! (tempo > 0.0 && tempo < 10000.0) || ! isPositiveFinite (f) || ! isPositiveFinite (e))
        return atKey;

    const auto rate = context.sampleRate > 0.0 ? context.sampleRate : 48000.0;
    const auto perQuarter = rate * 60.0 / tempo;
    const auto p = static_cast<double> (stamp - context.blockStart) / perQuarter + context.position;
    const auto barStart = context.barStart;

    if (! std::isfinite (p) || ! std::isfinite (barStart) || barStart > p + 1e-9)
        return atKey;

    const auto bar = std::floor ((p - barStart) / e + 1e-9) * e + barStart;
    const auto line = std::floor ((p - bar) / f + 1e-9) * f + bar;

    if (p - line <= 0.125000001)
    {
        // Played a little late: the move starts on the grid line it was meant for.
        int64_t back = 0;
        return roundSamples ((p - line) * perQuarter, back) ? GridStart { stamp - back, false, 0.0 } : atKey;
    }

    const auto w = std::min (bar + e, line + f) - context.position;
    int64_t ahead = 0;

    if (! roundSamples (w * perQuarter, ahead))
        return atKey;

    return { w > 0.0 ? context.blockStart + ahead : context.blockStart, true, w };
}

//==============================================================================
void Scheduler::buildClip (const Voice& v, const SlotSettings& s, const DrawnClip* drawing) noexcept
{
    if (s.curve == 4 && drawing != nullptr && drawing->size() >= 1)
        layOutDrawing (*drawing, v.length, v.beats, scratchClip);
    else
        layOutRamp (s.startValue, s.endValue, s.curve, v.length, v.beats, scratchClip);

    if (isFourteenBitKind (v.kind))
        for (size_t i = 0; i < scratchClip.count; ++i)
            scratchClip.points[i].y = fourteenBitValue (scratchClip.points[i].y);
}

bool Scheduler::Voice::DrawnInputs::sameAs (const DrawnInputs& other) const noexcept
{
    return drawing != nullptr && drawing == other.drawing && publication == other.publication &&
           points == other.points && wide == other.wide && sameBits (length, other.length) &&
           sameBits (rate, other.rate);
}

const Scheduler::Voice* Scheduler::preparedFrom (const Voice& v, const Voice::DrawnInputs& inputs,
                                                 size_t n) const noexcept
{
    // The nodes in use must be all that preparing would give now: a clip cut short by a smaller
    // room before is prepared again.
    const auto holds = [&] (const Voice& other) { return other.preparedFrom.sameAs (inputs) && other.count == n; };

    // Another voice's nodes are not copied: a start times only the first two of the shared ones,
    // which costs less than copying those another voice has timed.
    return holds (v) ? &v : nullptr;
}

void Scheduler::stopControl (uint64_t key, bool waitingOnly, const Voice* except, int slot, uint32_t token,
                             int kind) noexcept
{
    forEachActiveOf (byControl.candidates (key),
                     [&] (Voice& v)
                     {
                         if (&v == except || v.controlKey != key)
                             return;

                         if (waitingOnly ? ! v.waiting : v.waiting && except != nullptr)
                             return;

                         // Program changes on one channel are separate moves unless they come from one slot.
                         if (kind == 31 && ! belongsTo (v, slot, token))
                             return;

                         stopVoice (v);
                     });
}

int Scheduler::takeVoice() noexcept
{
    for (size_t w = 0; w < activeBits.size(); ++w)
        if (activeBits[w] != ~uint64_t { 0 })
            return static_cast<int> (w * 64) + __builtin_ctzll (~activeBits[w]);

    // Every voice plays: the oldest press gives way.
    int oldest = 0;

    for (int i = 1; i < kVoices; ++i)
        if (voices[static_cast<size_t> (i)].startStamp < voices[static_cast<size_t> (oldest)].startStamp)
            oldest = i;

    release (voices[static_cast<size_t> (oldest)]);
    return oldest;
}

int Scheduler::start (int slot, uint32_t token, const SlotSettings& s, const DrawnClip* drawing,
                      const fwk::dsp::ClipTimeMap* timeMap, uint32_t revision, int64_t stamp,
                      const DrawnNodes* drawnNodes) noexcept
{
    const int kind = std::clamp (static_cast<int> (s.message), 0, 31);
    const int number = std::clamp (s.ccNumber, 0, 127);
    const int second = std::clamp (s.nrpnNumber, 0, maxSecondNumber (kind));
    const int channel = std::clamp (s.midiChannel, 1, 16);
    const auto key = controlKeyOf (kind, channel, number, second);

    const auto grid = gridStartOf (s, stamp);

    // A waiting voice leaves the control to the one playing until its grid line comes.
    stopControl (key, grid.waits, nullptr, slot, token, kind);

    auto& v = voices[static_cast<size_t> (takeVoice())];

    // A voice that gave way to this one is still marked: it is filed anew under its new control.
    byControl.remove (v.controlKey, v.ownIndex);

    const auto beat = beatQuarters (s.beatUnit);
    const auto beatTempo = playedBeatTempo (context.hostTempo, s.followsHostTempo, s.tempo, beat);
    const auto mode = static_cast<TimeMode> (std::clamp (static_cast<int> (s.timeMode), 0, 2));
    const auto timing =
        clipTimingOf (mode, std::max (s.duration, 0.0), beat, barQuarters (s.signature), beatTempo, context.sampleRate);

    v.kind = static_cast<uint8_t> (kind);
    v.beats = timing.musical;
    v.length = timing.length;
    v.unitSamples = timing.samplesPerUnit;
    v.lengthSeconds = timing.lengthSeconds;
    v.lengthQuarters = timing.lengthQuarters;

    const bool drawn = s.curve == 4 && drawing != nullptr && drawing->size() >= 1;
    const bool mapped = v.beats && timeMap != nullptr && timeMap->count >= 2;
    const auto points = drawn ? drawing->size() : size_t { 2 }; // as buildClip lays the clip out
    makeRoom (points, mapped ? std::min (timeMap->count, fwk::dsp::ClipTimeMap::kMaxKnots) : 0);

    // A drawing published with its nodes prepared needs only their timing here.
    const bool shaped = drawn && drawnNodes != nullptr && drawnNodes->size() == points;
    const bool wide = shaped && isFourteenBitKind (kind); // asked only where it is used

    // Those nodes depend on nothing else than these under plain timing: a voice started again on
    // them keeps those it has timed.
    Voice::DrawnInputs inputs;

    if (shaped && ! mapped)
        inputs = { drawnNodes, drawnNodes->publication(), points, wide, timing.length, timing.samplesPerUnit };

    const auto* source = inputs.drawing != nullptr
                             ? preparedFrom (v, inputs, std::min ({ points, VoiceMemory::kMaxNodes, v.nodes.size() }))
                             : nullptr;

    if (! shaped)
        buildClip (v, s, drawing);

    bool playable = true;
    v.usesTimeMap = false;
    v.samplesPerUnit = timing.samplesPerUnit;

    if (mapped)
    {
        v.timeMap.copyFrom (*timeMap);
        v.usesTimeMap = true;
        playable = v.timeMap.finish();
        v.samplesPerMapUnit = playable ? samplesPerMapUnitOf (timing, v.timeMap.totalTime(), context.sampleRate) : 0.0;
    }

    v.rescaled = false;
    v.scale = 1.0;
    v.anchorSample = grid.startSample;
    v.anchorPosition = 0.0;

    if (playable && source != nullptr)
    {
        v.beginPrepared (*source, source->count, timing.length, grid.startSample);
    }
    else if (playable && shaped)
    {
        v.beginShaped (drawnNodes->shaped(), drawnNodes->shares(), drawnNodes->values (wide), points, timing.length,
                       grid.startSample, drawnNodes->sharesWithinUnit());
    }
    else if (playable)
    {
        v.begin (scratchClip, grid.startSample, &lastPrepared);
    }
    else
    {
        v.active = false;
        v.playing = false;
    }

    if (inputs.drawing != nullptr && v.active)
    {
        v.preparedFrom = inputs;
    }
    else if (v.preparedFrom.drawing != nullptr)
    {
        v.preparedFrom = {};
    }

    v.slotIndex = v.active ? slot : -1;
    v.slotToken = token;
    v.number = number;
    v.second = second;
    v.channel = channel;
    v.head = messageHeadOf (v);
    v.controlKey = key;
    v.startStamp = stamp;

    // Every "last value" starts afresh, the shaped 7-bit one included: a reused voice that last
    // sent a switch-on must still send its own first switch, scene or program message.
    v.lastValue = -1;
    v.lastValue7 = -1;
    v.lastValue14 = -1;
    v.lastSendSample = 0;
    v.owes = false;
    v.handedOff = false;
    v.handOffTried = false;

    rememberShape (v, s, revision);

    v.followsHost = v.beats && s.followsHostTempo;
    v.baseTempo = timing.baseTempo;
    v.tempoLastSeen = timing.baseTempo;

    v.waiting = grid.waits && v.active;
    v.wait = grid.wait;
    v.waitAnchor = context.blockStart;
    v.waitTempo = context.hostTempo;

    v.playingClaim = {};
    v.startClaim = {};

    if (! v.active)
    {
        markInactive (v);
        return -1;
    }

    markActive (v);
    startedSinceFollow = true;
    takeClaims (v, true, ! v.waiting);
    return v.ownIndex;
}

//==============================================================================
bool Scheduler::followShape (int index, const SlotSettings& s, uint32_t revision, const DrawnClip* drawing) noexcept
{
    auto& v = voice (index);

    if (! v.active)
        return false;

    if (hasShape (v, s, revision))
        return false;

    buildClip (v, s, drawing);
    makeRoom (scratchClip.count, 0);

    // Laid out again from the same start: the voice goes on from where it is, and a value it
    // already sent is not sent again.
    const auto sent = v.sentLevel;
    const auto slot = v.slotIndex;
    v.begin (scratchClip, v.startSample);
    v.preparedFrom = {}; // prepared while playing: not what a start would prepare
    v.sentLevel = sent;
    v.slotIndex = slot;

    rememberShape (v, s, revision);
    v.handOffTried = false;

    if (! v.active)
        stopVoice (v);

    return true;
}

void Scheduler::followShapes (int count, SlotSource& slots) noexcept
{
    count = std::clamp (count, 0, 256);

    // Read before the slots: an edit that lands while they are read moves a counter after it,
    // so the next block looks again.
    const auto edits = slots.edits();

    if (! startedSinceFollow && count == followedCount && edits.sameAs (followedEdits))
        return;

    followedEdits = edits;
    followedCount = count;
    startedSinceFollow = false;

    forEachActive (
        [&] (Voice& v)
        {
            int slot = v.slotIndex;

            if (slot < 0 || slot >= count || slots.slotToken (slot) != v.slotToken)
            {
                slot = -1;

                for (int i = 0; i < count; ++i)
                {
                    if (slots.slotToken (i) == v.slotToken)
                    {
                        slot = i;
                        break;
                    }
                }

                v.slotIndex = slot;

                if (slot < 0)
                    return; // its slot is gone: it plays on unchanged
            }

            const auto writes = slots.slotWriteCount (slot);

            if ((writes & 1) != 0)
                return; // being written: look again next block

            if (! slots.slotEnabled (slot))
            {
                if (slots.slotWriteCount (slot) == writes)
                {
                    const auto token = v.slotToken;
                    forEachActive (
                        [&] (Voice& other)
                        {
                            if (belongsTo (other, slot, token))
                                stopVoice (other);
                        });
                    clearPressesOf (pressKeyOf (slot, token));
                }

                return;
            }

            const auto shape = slots.slotShape (slot);

            if (shape.curve == v.curveKind && shape.startValue == v.startValue && shape.endValue == v.endValue &&
                static_cast<uint32_t> (shape.revision) == v.revision)
                return;

            const auto settings = slots.slotSettings (slot);
            const auto& drawing = slots.newestDrawing (slot);

            if (slots.slotWriteCount (slot) != writes)
                return;

            if (followShape (v.ownIndex, settings, static_cast<uint32_t> (shape.revision), &drawing) && v.handedOff)
            {
                cancelMoves (v);
                v.handedOff = false;
                v.handOffTried = false;
            }
        });
}

} // namespace vlm
