#pragma once

#include "engine/BlockOutput.h"
#include "engine/Scheduler.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace vlm::test
{

/** One message as a test sees it: absolute sample and the parts that matter. */
struct Heard
{
    int64_t sample = 0;
    int value = 0; // value14 for the 14-bit kinds, else the 7-bit value
    int voice = 0;

    bool operator== (const Heard& o) const { return sample == o.sample && value == o.value; }
};

inline std::ostream& operator<< (std::ostream& os, const Heard& h)
{
    return os << "{" << h.sample << ", " << h.value << "}";
}

/** Settings of a plain slot: a linear CC ramp from `start` to `end` lasting `duration` seconds. */
inline SlotSettings rampSettings (double start, double end, double duration, int kind = 0)
{
    SlotSettings s;
    s.enabled = true;
    s.triggerNote = 60;
    s.ccNumber = 7;
    s.midiChannel = 1;
    s.startValue = start;
    s.endValue = end;
    s.timeMode = 0;
    s.duration = duration;
    s.tempo = 120.0;
    s.curve = 0;
    s.message = static_cast<uint8_t> (kind);
    s.beatUnit = 2;
    s.startGrid = 0;
    return s;
}

/** Drives one scheduler block by block the way the processor does (transport, tempo follow, keys,
    render to the end) and keeps every message it sent, in order.
*/
class SchedulerHarness
{
public:
    /** Voices with room for `nodeRoom` nodes and `knotRoom` knots to begin with (default: the
        largest clip and time map). */
    explicit SchedulerHarness (std::size_t nodeRoom = VoiceMemory::kMaxNodes,
                               std::size_t knotRoom = VoiceMemory::kMaxKnots)
        : scheduler (std::make_unique<Scheduler> (nodeRoom, knotRoom))
        , output (std::make_unique<BlockOutput>())
    {
        scheduler->context.sampleRate = 48000.0;
    }

    Scheduler& s() { return *scheduler; }
    BlockOutput& out() { return *output; }

    /** The transport the next blocks report; `position` advances with played blocks. */
    HostTransport transport;

    /** Opens a block; keys can then be played into it before `finishBlock`. */
    void openBlock (int length)
    {
        scheduler->clearReleased();
        scheduler->beginBlock (length);
        scheduler->setTransport (transport);
        output->startBlock();
        scheduler->followTempo();
    }

    /** Renders to the end, collects the block's messages and closes it. */
    void finishBlock()
    {
        auto& ctx = scheduler->context;
        scheduler->renderTo (ctx.blockLength, *output);
        output->flushLatest();
        output->sort (ctx.blockLength);

        for (int i = 0; i < output->count(); ++i)
        {
            const auto& e = (*output)[i].event;
            const bool wide = e.kind == 1 || e.kind == 2 || e.kind == 4 || e.kind == 24;
            heard.push_back ({ ctx.blockStart + e.sample, wide ? e.value14 : e.value, e.voice });
            events.push_back (e);
        }

        if (transport.playing && transport.tempo > 0.0)
            transport.position += ctx.blockLength * transport.tempo / (60.0 * ctx.sampleRate);

        scheduler->endBlock();
    }

    void runBlock (int length)
    {
        openBlock (length);
        finishBlock();
    }

    /** Runs blocks of `blockSize` until the running count reaches `until`. */
    void runUntil (int64_t until, int blockSize = 64)
    {
        while (scheduler->context.runningCount < until)
            runBlock (static_cast<int> (std::min<int64_t> (blockSize, until - scheduler->context.runningCount)));
    }

    /** Starts a slot at block sample `sample` of an open block (renders up to it first). */
    int startAt (int sample, int slot, const SlotSettings& settings, const DrawnClip* drawing = nullptr,
                 const fwk::dsp::ClipTimeMap* map = nullptr)
    {
        scheduler->renderTo (sample, *output);
        return scheduler->start (slot, static_cast<uint32_t> (slot + 1), settings, drawing, map, 0,
                                 scheduler->context.blockStart + sample);
    }

    std::vector<Heard> heard;
    std::vector<CcEvent> events;

private:
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<BlockOutput> output;
};

/** The steps of a linear segment from `a` to `b` laid over `samples` from `start`: the first
    value at the start, then every whole value at the nearest sample.
*/
inline std::vector<Heard> linearSteps (int a, int b, double samples, int64_t start)
{
    std::vector<Heard> steps { { start, a, 0 } };
    const int dir = b > a ? 1 : -1;

    for (int v = a + dir; v != b + dir; v += dir)
        steps.push_back ({ start + static_cast<int64_t> (std::floor (samples * (v - a) / (b - a) + 0.5)), v, 0 });

    return steps;
}

} // namespace vlm::test
