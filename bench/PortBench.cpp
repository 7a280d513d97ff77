// The shared MIDI port: how late the send thread hands events to the MIDI services against each
// event's time, how much of a core its two threads use while 8 copies are attached and nothing
// plays, and what 2,000 unspaced port messages cost a block.
//
// A virtual machine wakes a sleeping thread late and charges each wake-up, whatever the thread
// does once awake. So the lateness and idle figures come with a baseline: a bare thread that only
// waits the same way, measured in the same run, with the same scheduling as the send thread.
// VELMORA_BENCH_SECONDS shortens the lateness and idle spans (default 2 s of events and 3 s of
// idling; CI runs a little).

#include "BenchEnvironment.h"
#include "engine/PortHold.h"
#include "engine/SharedMidiPort.h"
#include "platform/HostClock.h"
#include "platform/InMemoryMidi.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using vlm::bench::environment;

constexpr int64_t kHorizonNs = 200000; // the send pass hands events over up to 0.2 ms early
constexpr int64_t kNapNs = 1000000;    // and naps at most 1 ms at a time
constexpr int64_t kSpinNs = 20000;

/** The span of a measure: VELMORA_BENCH_SECONDS when set, else `seconds`. */
double spanSeconds (double seconds)
{
    if (const char* text = std::getenv ("VELMORA_BENCH_SECONDS"))
        return std::max (0.01, std::atof (text));
    return seconds;
}

double percentile (std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort (v.begin(), v.end());
    return v[(size_t) std::min<double> ((double) v.size() - 1.0, p * (double) (v.size() - 1) + 0.5)];
}

void report (benchmark::State& state, const std::vector<double>& values, const std::string& unit,
             const std::string& prefix = {})
{
    state.counters[prefix + "median_" + unit] = percentile (values, 0.5);
    state.counters[prefix + "p99_" + unit] = percentile (values, 0.99);
    state.counters[prefix + "worst_" + unit] = values.empty() ? 0.0 : *std::max_element (values.begin(), values.end());
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_utime.tv_usec / 1e6 + (double) usage.ru_stime.tv_sec +
           (double) usage.ru_stime.tv_usec / 1e6;
}

//==============================================================================
// The port's threads are the ones its creation adds to the process (their names are longer than
// the 15 bytes Linux keeps, so the kernel never gets them).

std::vector<pid_t> processThreads()
{
    std::vector<pid_t> out;
    for (const auto& entry : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        out.push_back ((pid_t) entry.getFileName().getIntValue());
    std::sort (out.begin(), out.end());
    return out;
}

std::vector<pid_t> threadsAddedSince (const std::vector<pid_t>& before)
{
    std::vector<pid_t> added;
    const auto now = processThreads();
    std::set_difference (now.begin(), now.end(), before.begin(), before.end(), std::back_inserter (added));
    return added;
}

/** Nanoseconds the thread has run on a CPU (the scheduler's own account). */
double cpuNsOf (pid_t tid)
{
    std::ifstream in ("/proc/self/task/" + std::to_string (tid) + "/schedstat");
    double ns = 0.0;
    in >> ns;
    return ns;
}

double cpuNsOf (const std::vector<pid_t>& tids)
{
    double ns = 0.0;
    for (auto t : tids)
        ns += cpuNsOf (t);
    return ns;
}

struct Scheduling
{
    int policy = SCHED_OTHER;
    int priority = 0;
};

Scheduling schedulingOf (pid_t tid)
{
    Scheduling s;
    sched_param param {};
    s.policy = sched_getscheduler (tid);
    if (sched_getparam (tid, &param) == 0)
        s.priority = param.sched_priority;
    return s;
}

pid_t ownTid()
{
    return (pid_t) syscall (SYS_gettid);
}

/** A thread that only waits, as the send thread does, with the given scheduling. */
class BareWaiter
{
public:
    template <typename Fn>
    BareWaiter (Scheduling s, Fn&& body)
        : thread (
              [this, s, body = std::forward<Fn> (body)]
              {
                  tid.store (ownTid());
                  if (s.policy == SCHED_RR || s.policy == SCHED_FIFO)
                  {
                      sched_param p {};
                      p.sched_priority = s.priority;
                      pthread_setschedparam (pthread_self(), s.policy, &p);
                  }
                  body (*this);
              })
    {
    }

    ~BareWaiter() { stop(); }

    void stop()
    {
        {
            const std::lock_guard<std::mutex> hold (lock);
            stopping.store (true);
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

    /** Waits `ns` or until stopped, as the send thread naps; false once stopped. */
    bool nap (int64_t ns)
    {
        std::unique_lock<std::mutex> hold (lock);
        wake.wait_for (hold, std::chrono::nanoseconds (ns), [this] { return stopping.load(); });
        return ! stopping.load();
    }

    bool running() const { return ! stopping.load(); }

    pid_t id() const
    {
        while (tid.load() == 0)
            std::this_thread::yield();
        return tid.load();
    }

private:
    std::mutex lock;
    std::condition_variable wake;
    std::atomic<bool> stopping { false };
    std::atomic<pid_t> tid { 0 };
    std::thread thread;
};

//==============================================================================
/** Events 1 ms apart for two seconds, queued ahead of their time, then sent by the send thread:
    lateness is the host time of the send minus the event's time (negative: early, by at most
    the 0.2 ms horizon). The baseline: a bare thread with the send thread's scheduling that naps
    the same way to the same times, and takes only the clock. */
void SendThreadLateness (benchmark::State& state)
{
    environment();
    auto& midi = vlm::platform::inMemoryMidi();
    std::vector<double> lateMs, bareMs;
    Scheduling sending;
    const int kEvents = (int) (spanSeconds (2.0) * 1000.0); // 1 ms apart

    for (auto _ : state)
    {
        midi.clearRecords();
        const auto before = processThreads();
        auto port = vlm::SharedMidiPort::acquire();

        // The send thread asks for real-time scheduling; the name thread doesn't.
        for (auto t : threadsAddedSince (before))
            if (const auto s = schedulingOf (t); s.policy == SCHED_RR || s.policy == SCHED_FIFO)
                sending = s;

        auto queue = std::make_unique<vlm::PortQueue>();
        port->attach (*queue);

        const auto start = vlm::hostNowNs() + 20000000;
        std::vector<int64_t> times;

        for (int i = 0; i < kEvents; ++i)
        {
            vlm::PortEvent e;
            e.timeNs = (uint64_t) (start + (int64_t) i * 1000000);
            e.b0 = 0xB0;
            e.b1 = 7;
            e.b2 = (uint8_t) (i & 0x7F);
            queue->push (&e, 1);
            times.push_back ((int64_t) e.timeNs);
        }

        // Nothing of the measuring side runs while the events go out: waiting on the services
        // would take their lock on every packet, and the send thread would queue behind it.
        std::this_thread::sleep_for (std::chrono::nanoseconds (times.back() - vlm::hostNowNs() + 50000000));
        const auto source = midi.sourceNamed ("Velmora");
        midi.waitForWords (source, kEvents, 10000);
        const auto sent = midi.sentTo (source);

        for (size_t i = 0; i < sent.size() && i < times.size(); ++i)
            lateMs.push_back ((double) (sent[i].timeNs - times[i]) / 1e6);

        port->detach (*queue);
        port.reset();

        // The same schedule, kept by a thread that does nothing else.
        const auto bareStart = vlm::hostNowNs() + 20000000;
        BareWaiter bare (sending,
                         [&] (BareWaiter& self)
                         {
                             for (int i = 0; i < kEvents; ++i)
                             {
                                 const auto due = bareStart + (int64_t) i * 1000000;
                                 for (;;)
                                 {
                                     const auto t = vlm::hostNowNs();
                                     if (t >= due - kHorizonNs)
                                     {
                                         bareMs.push_back ((double) (t - due) / 1e6);
                                         break;
                                     }
                                     const auto x = due - t - kHorizonNs;
                                     if (x > kSpinNs && ! self.nap (std::min (x, kNapNs)))
                                         return;
                                 }
                             }
                         });
        std::this_thread::sleep_for (std::chrono::milliseconds (20 + kEvents + 50));
        bare.stop();
    }

    report (state, lateMs, "ms");
    report (state, bareMs, "ms", "bare_");
    state.counters["send_thread_realtime"] = sending.policy == SCHED_RR || sending.policy == SCHED_FIFO ? 1 : 0;
    state.counters["send_thread_priority"] = sending.priority;
}
BENCHMARK (SendThreadLateness)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();

/** The port's two threads with 8 attached queues and nothing to send, in percent of one core:
    their own CPU time and the whole process's (whose main thread sleeps). The baselines: a bare
    thread with the send thread's scheduling that only naps 1 ms at a time (as the idle send
    thread does), and one that only
    sleeps 1 ms at a time (without real-time scheduling). */
void IdlePortThreadsWith8Copies (benchmark::State& state)
{
    environment();
    const auto kSpan = std::chrono::duration<double> (spanSeconds (3.0));
    double threads = 0.0, process = 0.0, bareNap = 0.0, bareSleep = 0.0;
    Scheduling sending;

    for (auto _ : state)
    {
        {
            const auto before = processThreads();
            auto port = vlm::SharedMidiPort::acquire();
            std::vector<std::unique_ptr<vlm::PortQueue>> queues;
            for (int i = 0; i < 8; ++i)
            {
                queues.push_back (std::make_unique<vlm::PortQueue>());
                port->attach (*queues.back());
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (200));

            const auto tids = threadsAddedSince (before);
            state.counters["port_threads"] = (double) tids.size();
            for (auto t : tids)
                if (const auto s = schedulingOf (t); s.policy == SCHED_RR || s.policy == SCHED_FIFO)
                    sending = s;

            const auto threads0 = cpuNsOf (tids);
            const auto cpu0 = processCpuSeconds();
            const auto wall0 = std::chrono::steady_clock::now();
            std::this_thread::sleep_for (kSpan);
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
            threads = (cpuNsOf (tids) - threads0) / 1e9 / wall.count() * 100.0;
            process = (processCpuSeconds() - cpu0) / wall.count() * 100.0;

            for (auto& q : queues)
                port->detach (*q);
        }

        const auto shareOf = [&] (BareWaiter& w)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
            const auto ns0 = cpuNsOf (w.id());
            const auto wall0 = std::chrono::steady_clock::now();
            std::this_thread::sleep_for (kSpan);
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
            const auto share = (cpuNsOf (w.id()) - ns0) / 1e9 / wall.count() * 100.0;
            w.stop();
            return share;
        };

        const Scheduling plain;
        BareWaiter napper (sending,
                           [] (BareWaiter& self)
                           {
                               while (self.nap (kNapNs))
                               {
                               }
                           });
        bareNap = shareOf (napper);

        BareWaiter sleeper (plain,
                            [] (BareWaiter& self)
                            {
                                while (self.running())
                                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                            });
        bareSleep = shareOf (sleeper);
    }

    state.counters["port_threads_%_of_a_core"] = threads;
    state.counters["process_%_of_a_core"] = process;
    state.counters["bare_nap_1ms_%_of_a_core"] = bareNap;
    state.counters["bare_sleep_1ms_%_of_a_core"] = bareSleep;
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

VELMORA_BENCH_MAIN()
