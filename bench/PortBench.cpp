// The shared MIDI port: how late the send thread hands events to the MIDI services against each
// event's time, how much of a core its two threads use while 8 copies are attached and nothing
// plays, and what 2,000 unspaced port messages cost a block.

#include "BenchEnvironment.h"
#include "engine/PortHold.h"
#include "engine/SharedMidiPort.h"
#include "platform/HostClock.h"
#include "platform/InMemoryMidi.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using vlm::bench::environment;

double percentile (std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort (v.begin(), v.end());
    return v[(size_t) std::min<double> ((double) v.size() - 1.0, p * (double) (v.size() - 1) + 0.5)];
}

void report (benchmark::State& state, const std::vector<double>& values, const char* unit)
{
    state.counters[std::string ("median_") + unit] = percentile (values, 0.5);
    state.counters[std::string ("p99_") + unit] = percentile (values, 0.99);
    state.counters[std::string ("worst_") + unit] =
        values.empty() ? 0.0 : *std::max_element (values.begin(), values.end());
}

double cpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_utime.tv_usec / 1e6 + (double) usage.ru_stime.tv_sec +
           (double) usage.ru_stime.tv_usec / 1e6;
}

/** Events 1 ms apart for two seconds, queued ahead of their time, then sent by the send thread:
    lateness is the host time of the send minus the event's time (negative: early, by at most
    the 0.2 ms horizon). */
void SendThreadLateness (benchmark::State& state)
{
    environment();
    auto& midi = vlm::platform::inMemoryMidi();
    std::vector<double> lateMs;

    for (auto _ : state)
    {
        midi.clearRecords();
        auto port = vlm::SharedMidiPort::acquire();
        auto queue = std::make_unique<vlm::PortQueue>();
        port->attach (*queue);

        constexpr int kEvents = 2000;
        const auto start = (uint64_t) vlm::hostNowNs() + 20000000;
        std::vector<uint64_t> times;

        for (int i = 0; i < kEvents; ++i)
        {
            vlm::PortEvent e;
            e.timeNs = start + (uint64_t) i * 1000000;
            e.b0 = 0xB0;
            e.b1 = 7;
            e.b2 = (uint8_t) (i & 0x7F);
            queue->push (&e, 1);
            times.push_back (e.timeNs);
        }

        const auto source = midi.sourceNamed ("Velmora");
        midi.waitForWords (source, kEvents, 10000);
        const auto sent = midi.sentTo (source);

        for (size_t i = 0; i < sent.size() && i < times.size(); ++i)
            lateMs.push_back ((double) (sent[i].timeNs - (int64_t) times[i]) / 1e6);

        port->detach (*queue);
    }
    report (state, lateMs, "ms");
}
BENCHMARK (SendThreadLateness)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();

/** The port's two threads with 8 attached queues and nothing to send: CPU time of the process
    (whose main thread sleeps) over wall time, in percent of one core. */
void IdlePortThreadsWith8Copies (benchmark::State& state)
{
    environment();
    auto port = vlm::SharedMidiPort::acquire();
    std::vector<std::unique_ptr<vlm::PortQueue>> queues;
    for (int i = 0; i < 8; ++i)
    {
        queues.push_back (std::make_unique<vlm::PortQueue>());
        port->attach (*queues.back());
    }
    std::this_thread::sleep_for (std::chrono::milliseconds (200));

    double share = 0.0;
    for (auto _ : state)
    {
        const auto cpu0 = cpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for (std::chrono::seconds (3));
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
        share = (cpuSeconds() - cpu0) / wall.count() * 100.0;
    }
    state.counters["cpu_%_of_a_core"] = share;

    for (auto& q : queues)
        port->detach (*q);
}
BENCHMARK (IdlePortThreadsWith8Copies)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();

/** 2,000 CC messages on distinct voices and controls through the budget and the holds in one
    block: the first 1,200 are paid and queued, the rest held. Per block. */
void DirectPortMessages2000InOneBlock (benchmark::State& state)
{
    auto queue = std::make_unique<vlm::PortQueue>();
    auto hold = std::make_unique<vlm::PortHold>();
    std::vector<vlm::CcEvent> events (2000);
    for (int i = 0; i < 2000; ++i)
    {
        events[(size_t) i].number = (uint8_t) (i % 128);
        events[(size_t) i].value = (uint8_t) (i / 16 % 128);
        events[(size_t) i].voice = (uint8_t) (i % 128);
    }

    std::vector<double> blockUs;
    for (auto _ : state)
    {
        vlm::PortBudget budget;
        hold->clear();
        const auto t0 = std::chrono::steady_clock::now();

        for (int i = 0; i < 2000; ++i)
            hold->send (budget, *queue, events[(size_t) i], 1000 + (uint64_t) i);

        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - t0;
        blockUs.push_back (took.count());

        state.PauseTiming();
        while (queue->front() != nullptr)
            queue->pop();
        state.ResumeTiming();
    }
    report (state, blockUs, "us");
}
BENCHMARK (DirectPortMessages2000InOneBlock)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
