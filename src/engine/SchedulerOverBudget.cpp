// Knowing early that a block's messages will go over the strip budget. Once they do, the strip
// keeps only each control's newest value, and voices leave out the values it would drop; the
// sooner that is known, the fewer steps are found one by one only to be dropped. A lower bound
// on what the voices will send in the window is enough: a few evaluations of each voice's curve
// show that it certainly sends its current step, its last step of the window and, between them,
// one message for every sample a probed level lands on.

#include "engine/ControlKey.h"
#include "engine/MessageEncoding.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace vlm
{

namespace
{
constexpr int kMaxProbes = 24; // levels probed per voice between its current and last step

/** The least a message of the kind costs in the strip. */
int leastCost (int kind) noexcept
{
    CcEvent e;
    e.kind = static_cast<uint8_t> (kind);
    e.sendMsb = false;
    return stripCost (e);
}
} // namespace

bool Scheduler::countable (const Voice& v, int64_t windowStart, int64_t windowEnd) const noexcept
{
    // A voice counts only where its next messages are certain: a step ready inside the window at
    // the sample its level lands on (a tempo change may have moved it), nothing held back, and no
    // message the chosen console would never receive.
    const int kind = v.kind;

    if (! v.playing || ! v.stepReady || v.waiting || v.rescaled || v.handedOff || v.owes)
        return false;

    if (v.stepSample < windowStart || v.stepSample >= windowEnd || ! (countsSteps (kind) || kind == 24))
        return false;

    return ! (context.reservedNrpn >= 0 && (kind == 3 || kind == 4 || kind == 24) && v.second == context.reservedNrpn);
}

bool Scheduler::samePlan (const Voice& planner, const Voice& v) noexcept
{
    // A few fields first: voices on different curves mostly differ there already.
    if (planner.kind != v.kind || planner.stepSample != v.stepSample || planner.level != v.level ||
        planner.startSample != v.startSample)
        return false;

    return planner.searchesAlike (v);
}

bool Scheduler::beyondSent (const Voice& v, int64_t level) noexcept
{
    return v.sentLevel == fwk::dsp::ClipPlayer::kNoLevel || (level - v.sentLevel) * v.direction > 0;
}

int Scheduler::certainMessages (const Voice& v, const Skip& plan) const noexcept
{
    // The current step is sent when its value is new. The window's last value is sent at the
    // first step that reaches it: every step before it in the window holds a value further back
    // along the segment, so only the value sent before the window could equal it.
    const int kind = v.kind;
    const auto current = valueSent (kind, v.level);
    const auto last = valueSent (kind, plan.last.level);
    int n = v.level != v.sentLevel && current != v.lastValue ? 1 : 0;

    const auto firstOfLast = kind == 24 && v.direction < 0 ? int64_t { last } + 15 : int64_t { last };

    if (last != current && last != v.lastValue && beyondSent (v, firstOfLast) &&
        (kind == 24 || plan.last.level != v.sentLevel))
        ++n;

    return n;
}

int Scheduler::probedMessages (Voice& v, const Skip& plan, int probes) const noexcept
{
    // Between the current step and the last, every step sends (each holds a level of its own
    // further on than the value sent before it), provided the current step leaves its own value
    // as the last one sent. A probed level landing on a sample strictly between those of the
    // steps already counted belongs to one more step.
    if (! countsSteps (v.kind))
        return 0;

    const auto current = valueSent (v.kind, v.level);

    if (! (current == v.lastValue || (v.level != v.sentLevel && current != v.lastValue)))
        return 0;

    const auto span = (plan.last.level - v.level) * v.direction;
    auto previous = v.stepSample;
    int n = 0;
    int64_t lastOffset = 0;

    for (int j = 1; j <= probes; ++j)
    {
        const auto offset = span * j / (probes + 1);

        if (offset <= lastOffset || offset >= span)
            continue;

        lastOffset = offset;
        const auto at = v.sampleOfLevel (v.level + offset * v.direction);

        if (at > previous && at < plan.last.sample)
        {
            ++n;
            previous = at;
        }
    }

    return n;
}

void Scheduler::proveOver (int64_t windowStart, int64_t windowEnd, MessageSink& sink) noexcept
{
    plannedBits = {};
    const auto room = sink.bytesBeforeOver();

    // Already over the budget: nothing to prove, but the plans found here serve the render.
    const bool over = context.gap == 0 && sink.supersedesOlderValues();

    if ((room < 0 && ! over) || context.gap != 0)
        return;

    int64_t certain = 0;
    int64_t perProbe = 0;

    // Voices started together on equal curves stand on equal steps and find equal plans: the
    // first of them searches, the next ones with an equal key take what it found.
    Searched readied, planned;

    forEachActive (
        [&] (Voice& v)
        {
            const auto i = static_cast<size_t> (v.ownIndex & (kVoices - 1));

            if (&voice (v.ownIndex) != &v)
                return;

            // A voice started in this window counts too, once its first step is found.
            if (! v.stepReady && ! v.waiting && v.stepSample >= windowStart && v.stepSample < windowEnd)
            {
                const auto key = v.searchKey();

                if (key == readied.key)
                {
                    v.takeSearch (readied.state);
                }
                else if (v.readyFirstStep())
                {
                    readied.key = key;
                    readied.state = v.searchState();
                }
            }

            if (! countable (v, windowStart, windowEnd))
                return;

            const auto* planner = planned.voice >= 0 ? &voice (planned.voice) : nullptr;
            const bool same = planner != nullptr && samePlan (*planner, v);
            bool found = false;

            if (same)
            {
                found = planned.found;

                if (found)
                    plans[i] = plans[static_cast<size_t> (planned.voice & (kVoices - 1))];
            }
            else
            {
                found = planSkip (v, windowEnd - 1, plans[i]);
                planned.found = found;
                planned.voice = v.ownIndex;
                planned.certain = -1;
            }

            if (! found)
                return;

            plannedBits[i >> 6] |= uint64_t { 1 } << (i & 63);

            // Whether the walk leaps over the current step and what the voice certainly sends
            // depend on the plan, the step and the values the voice sent last: a voice that
            // shares its planner's plan and sent what the planner sent shares them too.
            const bool sentAlike = same && planner->sentLevel == v.sentLevel && planner->lastValue == v.lastValue &&
                                   planner->lastValue7 == v.lastValue7;

            plans[i].leaps = sentAlike ? planned.leaps : leapsCurrent (v, plans[i]);

            if (! same)
                planned.leaps = plans[i].leaps;

            // Once proved over, the voices still to come need their plans only.
            if (over || certain > room)
                return;

            int n = 0;

            if (sentAlike && planned.certain >= 0)
            {
                n = planned.certain;
            }
            else
            {
                n = certainMessages (v, plans[i]);

                if (! same)
                    planned.certain = n;
            }

            const auto cost = leastCost (v.kind);
            certain += cost * n;

            if (countsSteps (v.kind))
                perProbe += cost;
        });

    if (over)
        return;

    if (certain <= room && perProbe > 0)
    {
        const auto wanted = room + 1 - certain;
        const auto probes = static_cast<int> (std::clamp<int64_t> (3 * wanted / (2 * perProbe) + 1, 1, kMaxProbes));

        forEachActive (
            [&] (Voice& v)
            {
                const auto i = static_cast<size_t> (v.ownIndex & (kVoices - 1));

                if (certain > room || (plannedBits[i >> 6] >> (i & 63) & 1u) == 0)
                    return;

                certain += leastCost (v.kind) * probedMessages (v, plans[i], probes);
            });
    }

    if (certain > room)
        sink.knownToGoOver();
}

const Scheduler::Skip* Scheduler::plannedSkip (const Voice& v) const noexcept
{
    const auto i = static_cast<size_t> (v.ownIndex & (kVoices - 1));

    if (&voice (v.ownIndex) != &v || (plannedBits[i >> 6] >> (i & 63) & 1u) == 0)
        return nullptr;

    return &plans[i];
}

} // namespace vlm
