// The processor's 4 Hz re-check of console slots: for every target of 256 slots, each with a
// full fan of 127 extra targets, decide whether it is a control of the chosen console (pickOf).
// The first variants spread real controls of the console over the slots; the last ones hold
// plain CCs that match no control, the slowest case, where every row of the console is scanned.

#include "consoles/Desks.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace
{

using namespace vlm::desks;

constexpr int kSlots = 256;
constexpr int kTargetsPerSlot = 128; // main target and a full fan
constexpr int kTargets = kSlots * kTargetsPerSlot;

const Desk& deskNamed (std::string_view id)
{
    return kDesks[(size_t) deskIndexOf (id)];
}

// Every valid pick's target on console channel 1, then an even spread of kTargets of them.
std::vector<Target> controlsOf (const Desk& desk)
{
    std::vector<Target> all;

    for (uint64_t si = 0; si < desk.stripCount; ++si)
    {
        const Strip& s = desk.strips[si];

        for (uint64_t ci = 0; ci < s.controlCount; ++ci)
            for (int n = 1; n <= s.count; ++n)
                for (int t = 1; t <= std::max (s.controls[ci].targetCount, 1); ++t)
                    all.push_back (targetOf (desk, 1, { (int32_t) si, n, (int32_t) ci, t, -1, -1 }));
    }

    std::vector<Target> spread;
    spread.reserve (kTargets);

    for (int i = 0; i < kTargets; ++i)
        spread.push_back (all[(size_t) i * all.size() / kTargets]);

    return spread;
}

std::vector<Target> plainCcs()
{
    std::vector<Target> targets;
    targets.reserve (kTargets);

    for (int i = 0; i < kTargets; ++i)
        targets.push_back ({ (uint8_t) vlm::SlotMessage::cc, 1 + i % 16, i % 128, -1 });

    return targets;
}

void recheck (benchmark::State& state, const Desk& desk, const std::vector<Target>& targets)
{
    for (auto _ : state)
    {
        int controls = 0;

        for (const auto& t : targets)
            controls += pickOf (desk, 1, t).has_value() ? 1 : 0;

        benchmark::DoNotOptimize (controls);
    }

    state.SetItemsProcessed (state.iterations() * (int64_t) targets.size());
    state.counters["slots"] = kSlots;
}

void controlsOfTheConsole (benchmark::State& state, const char* id)
{
    const Desk& desk = deskNamed (id);
    recheck (state, desk, controlsOf (desk));
}

void noControlOfTheConsole (benchmark::State& state, const char* id)
{
    recheck (state, deskNamed (id), plainCcs());
}

// Same kind as the console's sends but matching none: every send row is searched in full.
void sendsMatchingNothing (benchmark::State& state, const char* id)
{
    const Desk& desk = deskNamed (id);
    auto targets = controlsOf (desk);

    for (auto& t : targets)
        t.nrpn = 16383;

    recheck (state, desk, targets);
}

} // namespace

BENCHMARK_CAPTURE (controlsOfTheConsole, dLive, "ah-dlive")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (controlsOfTheConsole, X32, "behringer-x32")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (controlsOfTheConsole, SQ, "ah-sq")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (controlsOfTheConsole, CL, "yamaha-cl")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (controlsOfTheConsole, PM5D, "yamaha-pm5d")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (noControlOfTheConsole, dLive, "ah-dlive")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (noControlOfTheConsole, CL, "yamaha-cl")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (sendsMatchingNothing, CL, "yamaha-cl")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (sendsMatchingNothing, PM5D, "yamaha-pm5d")->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
