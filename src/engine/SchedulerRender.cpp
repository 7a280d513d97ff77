// Rendering voices to exact-sample value steps, the per-kind filters, pacing and sending.

#include "engine/ControlKey.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace vlm
{

namespace
{
/** NRPN-style kinds whose second number may be the console's reserved one. */
constexpr bool usesReservedNrpn (int kind) noexcept
{
    return kind == 3 || kind == 4 || kind == 7 || (kind >= 23 && kind <= 30);
}

/** The largest 7-bit value a continuous console kind sends. */
constexpr int capOf (int kind) noexcept
{
    switch (kind)
    {
    case 14:
        return 7; // Color
    case 18:
    case 19:
        return 19; // AHM zone and room sources
    case 25:
        return 126; // Yamaha Value
    case 28:
        return 74; // Qu Pan
    default:
        return 127;
    }
}

/** Kinds whose sent value follows every level of a segment in its range (Yamaha levels in steps of
    16): of a run of steps only the last, or for Yamaha levels the first step of the last value,
    sends the message that the strip keeps.
*/
constexpr bool skipsSuperseded (int kind) noexcept
{
    switch (kind)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
    case 10:
    case 15:
    case 22:
    case 24:
    case 27:
        return true;
    default:
        return false;
    }
}
} // namespace

//==============================================================================
void Scheduler::renderTo (int sample, MessageSink& sink) noexcept
{
    const int a = std::min (sample, context.blockLength);
    const auto blockStart = context.blockStart;

    while (context.renderedUntil < a)
    {
        const int r = context.renderedUntil;

        // A round ends where the earliest waiting voice reaches its grid line.
        Voice* waker = nullptr;
        int64_t wakeAt = a;

        const auto findWaker = [&] (Voice& v)
        {
            if (! v.waiting)
            {
                forget (waitingBits, v);
                return;
            }

            const auto at = v.startSample - blockStart;

            if (at < a && (waker == nullptr || at < wakeAt))
            {
                waker = &v;
                wakeAt = at;
            }
        };

        forEachActiveOf (waitingBits, findWaker);

        const int roundEnd = waker != nullptr ? static_cast<int> (std::max<int64_t> (r, wakeAt)) : a;
        const auto windowStart = blockStart + r;
        const auto windowEnd = blockStart + roundEnd;

        proveOver (windowStart, windowEnd, sink);
        forEachActive ([&] (Voice& v) { renderVoice (v, windowStart, windowEnd, sink, plannedSkip (v)); });
        plannedBits = {};

        context.renderedUntil = roundEnd;

        if (waker != nullptr && waker->active && waker->waiting)
            takeOver (*waker);
    }
}

void Scheduler::renderVoice (Voice& v, int64_t windowStart, int64_t windowEnd, MessageSink& sink,
                             const Skip* planned) noexcept
{
    const auto blockStart = context.blockStart;

    if (v.playing && v.stepSample < windowStart)
        v.catchUp (windowStart);

    // When only the newest value of the control goes out, the steps between this one and the
    // last one of the window need not be found one by one: their values would be dropped.
    const bool skipping =
        context.gap == 0 && ! v.handedOff && ! v.owes && skipsSuperseded (v.kind) && sink.supersedesOlderValues();

    // Best of all, the current step's own value is dropped too: go straight to the step whose
    // message the strip keeps, and only then walk on.
    const Skip* plan = nullptr; // the window's plan: found while proving, or here into walkPlan
    bool leapt = false;
    bool thenLast = false;
    auto stage = SkipStage::search;

    if (skipping && v.playing && v.stepReady && v.stepSample >= windowStart && v.stepSample < windowEnd)
    {
        if (planned != nullptr)
            plan = planned;
        else if (planSkip (v, windowEnd - 1, walkPlan))
            plan = &walkPlan;

        leapt = plan != nullptr && (planned != nullptr ? planned->leaps : leapsCurrent (v, walkPlan));

        // Otherwise the walk sends the current step and then follows the same plan: a search from
        // here would find it again.
        stage = plan != nullptr ? SkipStage::first : SkipStage::advance;

        if (plan == planned && plan != nullptr && ! leapt)
            walkPlan = *planned; // the walk follows its own copy, and searches anew into it
    }

    if (leapt)
    {
        v.jumpTo (plan->first);
        thenLast = plan->thenLast;
        stage = SkipStage::advance; // from the plan's last step, the next is found as usual
    }

    // Voices started together on equal curves find equal steps at first: one finds, the rest take.
    const bool shared = v.startSample >= windowStart && v.startSample < windowEnd;

    // After a leap to the window's last step the next step lies beyond the window; after one to
    // a segment's end the walk goes on searching.
    const bool searchesOn = ! leapt || plan->shortOfEnd;

    while (v.playing && v.stepSample < windowEnd)
    {
        const auto level = v.level;
        const auto at = std::max (v.stepSample, windowStart);

        if (thenLast)
        {
            thenLast = false;
            v.jumpTo (plan->last);
        }
        else if (searchesOn && skipping && v.stepReady && v.stepSample >= windowStart)
        {
            skipOrAdvance (v, windowEnd - 1, walkPlan, stage, shared);
        }
        else
        {
            advance (v, shared);
            stage = SkipStage::search;
        }

        // Steps that land on one sample: only the furthest of them goes out.
        if (v.playing && std::max (v.stepSample, windowStart) == at)
            continue;

        if (level != v.sentLevel)
            emitInline (v, static_cast<int> (at - blockStart), level, sink, false);

        v.sentLevel = level;
    }

    const bool ended = v.endSample() < windowEnd;

    if (ended)
        markInactive (v);

    if (v.owes && ! v.handedOff)
    {
        // The final value of a move always goes out; a held one once its gap has passed.
        const auto at =
            ended ? std::max (windowStart, v.owedSample) : std::max (windowStart, v.lastSendSample + context.gap);

        if (ended || at < windowEnd)
            send (v, static_cast<int> (at - blockStart), v.owedValue, v.owedValue7, sink);
    }

    if (! v.active)
        v.slotIndex = -1;
}

template <bool throughSegmentEnd> bool Scheduler::planSkipWith (Voice& v, int64_t lastSample, Skip& plan) noexcept
{
    // Only where every level of the segment is a value of its own: values out of the kind's range
    // would be clamped together and sent at the first step that reached them.

    if (v.direction == 0 || v.segment + 1 >= v.count)
        return false;

    const auto top = isFourteenBitKind (v.kind) ? 16383.0 : 127.0;
    const auto a = v.nodes[v.segment].value;
    const auto b = v.nodes[v.segment + 1].value;

    if (! (a >= 0.0 && a <= top && b >= 0.0 && b <= top))
        return false;

    plan.last = v.reachBy (lastSample);

    // A segment that ends by then: its furthest step before the last one, and the walk goes on
    // from there, over the segment's end into the next.
    plan.shortOfEnd = plan.last.level == fwk::dsp::ClipPlayer::kNoLevel;

    // The end's sample is known once reachBy has looked; a walk already at the end goes on.
    if constexpr (throughSegmentEnd)
        if (plan.shortOfEnd && countsSteps (v.kind) && v.endSampleKnown && v.lastLevelSample > v.stepSample &&
            planSegmentEnd (v, lastSample, plan))
            return (plan.first.level - v.level) * v.direction > 0;

    if (plan.shortOfEnd)
        plan.last = v.reachBeforeSegmentEnd (lastSample);

    if (plan.last.level == fwk::dsp::ClipPlayer::kNoLevel)
        return false;

    plan.first = plan.last;
    plan.thenLast = false;

    if (v.kind == 24)
    {
        // Yamaha levels move in steps of 16: the message kept is the one of the step that first
        // reached the last value, unless this step already holds it.
        const auto value = plan.last.level & ~int64_t { 15 };

        if ((v.level & ~int64_t { 15 }) != value)
        {
            // Only the sample of that step matters: every level it carries sends the same value.
            const auto first = v.direction > 0 ? value : value + 15;
            plan.first = v.firstStepAt (first);
            plan.thenLast = plan.first.level != plan.last.level;
        }
    }

    return plan.first.level != fwk::dsp::ClipPlayer::kNoLevel && (plan.first.level - v.level) * v.direction > 0;
}

bool Scheduler::planSkip (Voice& v, int64_t lastSample, Skip& plan) noexcept
{
    return planSkipWith<false> (v, lastSample, plan);
}

bool Scheduler::planSegmentEnd (Voice& v, int64_t lastSample, Skip& plan) noexcept
{
    // These kinds send every level of the segment as a value of its own, so the segment's last
    // step (or whatever beyond it the next segment brings to its sample) always sends after the
    // furthest step before it, whose message it supersedes: no need to find that one (only kinds
    // that count steps; planSkipWith asks no others).
    const auto end = v.segmentEndStep (lastSample);

    if (end.level == fwk::dsp::ClipPlayer::kNoLevel)
        return false;

    plan.first = end;
    plan.last = end;
    plan.thenLast = false;
    return true;
}

void Scheduler::advance (Voice& v, bool shared) noexcept
{
    if (! shared)
    {
        v.advance();
        return;
    }

    const auto key = v.searchKey();

    if (key == lastAdvance.key)
    {
        v.takeSearch (lastAdvance.state);
        return;
    }

    const auto segment = v.segment;
    v.advance();

    // Only a step found within the segment: the key holds no node beyond it.
    if (v.segment == segment)
    {
        lastAdvance.key = key;
        lastAdvance.state = v.searchState();
    }
}

void Scheduler::skipOrAdvance (Voice& v, int64_t lastSample, Skip& plan, SkipStage& stage, bool shared) noexcept
{
    if (stage == SkipStage::search)
        stage = planSkipWith<true> (v, lastSample, plan) ? SkipStage::first : SkipStage::advance;

    switch (stage)
    {
    case SkipStage::first:
        v.jumpTo (plan.first);
        stage = plan.thenLast ? SkipStage::last : SkipStage::advance;
        break;
    case SkipStage::last:
        // From the first step of the last value, the search would find the window's last step.
        v.jumpTo (plan.last);
        stage = SkipStage::advance;
        break;
    default:
        // The furthest step by the window's last sample, or none to skip to: the next step is found
        // as usual, and the search is tried again from there.
        advance (v, shared);
        stage = SkipStage::search;
        break;
    }
}

bool Scheduler::leapsCurrent (const Voice& v, const Skip& plan) const noexcept
{
    // The current step may go unsent only when the step jumped to certainly sends a value of its
    // own, whether or not the current one went first: that later message of the same control is
    // the one the strip keeps, and it leaves the voice exactly as the walk would.
    const auto kind = static_cast<int> (v.kind);
    const auto target = valueSent (kind, plan.first.level);
    const auto current = valueSent (kind, v.level);

    if (plan.first.level == v.sentLevel || target == v.lastValue || target == current)
        return false;

    if (kind == 24 && ! beyondSent (v, plan.first.level))
        return false; // every level of the step jumped to must differ from the one last stepped to

    if (kind >= 5 && ! isFourteenBitKind (kind))
    {
        const auto target7 = std::min (target, capOf (kind));
        return target7 != v.lastValue7 && target7 != std::min (current, capOf (kind));
    }

    return true;
}

//==============================================================================
// Inline: one call per message of every voice, and only this file sends.
[[gnu::always_inline]] inline void Scheduler::send (Voice& v, int sample, int value, int value7,
                                                    MessageSink& sink) noexcept
{
    const bool wide = isFourteenBitKind (v.kind);
    const bool sameCoarse = wide && v.lastValue14 >= 0 && value / 128 == v.lastValue14 / 128;

    v.lastValue14 = value;
    v.lastSendSample = context.blockStart + sample;
    v.owes = false;

    CcEvent e = v.head;
    e.sample = sample;
    e.value = static_cast<uint8_t> (std::clamp (value7, 0, 127));
    e.value14 = static_cast<uint16_t> (std::clamp (value, 0, 16383));
    e.sendMsb = ! sameCoarse;

    if (sink.isBlockTable())
        static_cast<BlockOutput&> (sink).put (e, v.controlKey);
    else
        sink.put (e, v.controlKey);
}

void Scheduler::emit (Voice& v, int sample, int64_t value, MessageSink& sink, bool forced) noexcept
{
    emitInline (v, sample, value, sink, forced);
}

[[gnu::always_inline]] inline void Scheduler::emitInline (Voice& v, int sample, int64_t value, MessageSink& sink,
                                                          bool forced) noexcept
{
    const int kind = v.kind;

    if (context.reservedNrpn >= 0 && usesReservedNrpn (kind) && v.second == context.reservedNrpn)
        return;

    const bool wide = isFourteenBitKind (kind);
    int val = static_cast<int> (std::clamp<int64_t> (value, 0, wide ? 16383 : 127));

    if (kind == 24)
        val &= ~15; // Yamaha levels move in steps of 16

    if (val == v.lastValue)
        return;

    v.lastValue = val;
    int val7 = wide ? val / 128 : val;

    if (kind >= 5 && ! wide)
    {
        val7 = isSwitchKind (kind) ? (val >= 64 ? 1 : 0) : std::min (val, capOf (kind));

        if (val7 == v.lastValue7)
            return;

        v.lastValue7 = val7;

        if (isOneShotKind (kind) && val7 == 0)
            return;
    }

    if (v.handedOff)
    {
        v.lastValue14 = val; // the move on the send thread plays it
        return;
    }

    const auto blockStart = context.blockStart;
    const auto at = blockStart + sample;
    const auto gap = context.gap;

    if (v.owes && v.lastSendSample + gap < at)
        send (v, static_cast<int> (std::max (v.lastSendSample + gap, blockStart) - blockStart), v.owedValue,
              v.owedValue7, sink);

    if (! forced && gap > 0 && v.lastValue14 >= 0 && ! isSwitchKind (kind) && at - v.lastSendSample < gap && v.playing)
    {
        // Too soon after the last message to this control: hold it; a newer value replaces it.
        v.owes = true;
        v.owedSample = at;
        v.owedValue = val;
        v.owedValue7 = val7;
        return;
    }

    send (v, sample, val, val7, sink);
}

CcEvent Scheduler::messageHeadOf (const Voice& v) noexcept
{
    CcEvent e;
    e.channel = static_cast<uint8_t> (std::clamp (v.channel, 1, 16) - 1);
    e.number = static_cast<uint8_t> (std::clamp (v.number, 0, 127));
    e.kind = v.kind;
    e.nrpn = static_cast<uint16_t> (std::clamp (v.second, 0, maxSecondNumber (v.kind)));
    e.voice = static_cast<uint8_t> (v.ownIndex);
    return e;
}

//==============================================================================
void Scheduler::takeOver (Voice& v) noexcept
{
    v.waiting = false;

    if (claims != nullptr && v.startClaim.index >= 0 && ! claims->holdsStart (v.startClaim))
    {
        stopVoice (v); // someone started on this control after this voice did
        return;
    }

    takeClaims (v, false, true);
    stopControl (v.controlKey, false, &v, v.slotIndex, v.slotToken, v.kind);
}

} // namespace vlm
