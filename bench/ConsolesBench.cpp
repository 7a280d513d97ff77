// The processor's 4 Hz re-check of console slots: for every target of 256 slots, each with a
// full fan of 127 extra targets, decide whether it is a control of the chosen console. Run on
// every console in three workloads (real controls of the console spread over the slots; plain
// CCs that match no control; targets of the console's kinds that match nothing, which make the
// row scan search every row in full), once with the row scan (pickOf) and once with the
// console's index (findPick). Each iteration is one whole re-check; the counters give its
// median, 99th percentile and worst time in milliseconds, in the thread's own CPU time, so that
// a machine shared with other work does not count its waits.

#include "BenchEnvironment.h"
#include "consoles/Desks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace
{

using namespace vlm::desks;

constexpr int kSlots = 256;
constexpr int kTargetsPerSlot = 128; // main target and a full fan
constexpr int kTargets = kSlots * kTargetsPerSlot;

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

std::vector<Target> plainCcs (const Desk&)
{
    std::vector<Target> targets;
    targets.reserve (kTargets);

    for (int i = 0; i < kTargets; ++i)
        targets.push_back ({ (uint8_t) vlm::SlotMessage::cc, 1 + i % 16, i % 128, -1 });

    return targets;
}

// The console's own kinds with an NRPN that no control uses.
std::vector<Target> matchingNothing (const Desk& desk)
{
    auto targets = controlsOf (desk);

    for (auto& t : targets)
        t.nrpn = 16383;

    return targets;
}

using Workload = std::vector<Target> (*) (const Desk&);

double threadMs()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1000000.0;
}

double percentile (std::vector<double> sorted, double share)
{
    std::sort (sorted.begin(), sorted.end());
    const auto at = (size_t) std::min<double> ((double) sorted.size() - 1, share * (double) (sorted.size() - 1) + 0.5);
    return sorted[at];
}

template <typename Check>
void timeChecks (benchmark::State& state, const std::vector<Target>& targets, Check&& isControl)
{
    std::vector<double> ms;

    for (auto _ : state)
    {
        const auto start = threadMs();
        int controls = 0;

        for (const auto& t : targets)
            controls += isControl (t) ? 1 : 0;

        benchmark::DoNotOptimize (controls);
        ms.push_back (threadMs() - start);
    }

    state.SetItemsProcessed (state.iterations() * (int64_t) targets.size());
    state.counters["median_ms"] = percentile (ms, 0.5);
    state.counters["p99_ms"] = percentile (ms, 0.99);
    state.counters["worst_ms"] = percentile (ms, 1.0);
}

void scan (benchmark::State& state, int index, Workload workload)
{
    const Desk& desk = kDesks[(size_t) index];
    const auto targets = workload (desk);
    timeChecks (state, targets, [&desk] (const Target& t) { return pickOf (desk, 1, t).has_value(); });
}

void indexed (benchmark::State& state, int index, Workload workload)
{
    const auto targets = workload (kDesks[(size_t) index]);
    PickIndex::of (index, 1); // built once, before the first check
    timeChecks (state, targets,
                [index] (const Target& t) {
                    return findPick (index, 1, static_cast<vlm::SlotMessage> (t.kind), t.channel, t.ccOrNote, t.nrpn)
                        .has_value();
                });
}

// What building one console's index costs, once per console and channel.
void build (benchmark::State& state, int index)
{
    for (auto _ : state)
    {
        PickIndex built (kDesks[(size_t) index], 1);
        benchmark::DoNotOptimize (built.size());
    }
}

void registerAll()
{
    const std::pair<const char*, Workload> workloads[] { { "controls", controlsOf },
                                                         { "plainCcs", plainCcs },
                                                         { "matchingNothing", matchingNothing } };

    // A brief run (CI proving that the bench still runs) checks each case once.
    const bool brief = vlm::bench::briefRun();

    for (int i = 0; i < kNumDesks; ++i)
    {
        const std::string id = kDesks[(size_t) i].id;

        for (const auto& [name, workload] : workloads)
        {
            benchmark::RegisterBenchmark (("recheck/scan/" + id + "/" + name).c_str(), scan, i, workload)
                ->Unit (benchmark::kMillisecond)
                ->Iterations (brief ? 1 : 20);
            benchmark::RegisterBenchmark (("recheck/index/" + id + "/" + name).c_str(), indexed, i, workload)
                ->Unit (benchmark::kMillisecond)
                ->Iterations (brief ? 1 : 200);
        }

        benchmark::RegisterBenchmark (("buildIndex/" + id).c_str(), build, i)->Unit (benchmark::kMillisecond);
    }
}

} // namespace

int main (int argc, char** argv)
{
    registerAll();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
