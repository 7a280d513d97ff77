// One tick of the full-screen watch with 200 windows on screen, on the in-memory window layer: the
// window-list questions walk the whole list, so this is the cost the watch adds four times a second
// on the message thread. "showing" is the usual tick with the host in front (the dialog question
// every other tick, the host-window question every tick); "away" is a tick while the user looks at
// another desktop (the on-screen and desktop-still-there questions). Each timed call moves the
// in-memory clocks 250 ms, which runs one tick of the watch's timer. Each tick is timed alone; the counters give the
// ticks' median, 99th percentile and worst time in microseconds.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "mac/FullScreenWindow.h"
#include "mac/InMemoryWindowSystem.h"

#include <benchmark/benchmark.h>

namespace
{
using vlm::bench::timeEachCall;

/** The in-memory window layer with the host in front, 200 windows of other applications on screen
    (none answers a question early) and eight desktops. */
struct Layer : vlm::test::InMemoryWindowSystem
{
    Layer()
    {
        server.front = 300;
        std::vector<vlm::platform::WindowEntry> windows;
        for (int i = 0; i < 200; ++i)
            windows.push_back ({ i % 30, 1000 + i, 10.0 * i, 5.0 * i, 400, 300, 5000 + i, 1.0 });
        server.windows = windows;
        desktops.listed = { 1, 2, 3, 4, 5, 6, 7, 8 };
    }
};

void watchTick (benchmark::State& state, bool away)
{
    vlm::bench::environment();
    Layer layer;
    juce::Component view;
    {
        vlm::ui::FullScreenWindow window (view, 1100, 604, juce::Colours::black);
        window.enter ({ 0, 0, 1920, 1080 }, { 0, 25, 1920, 1000 });
        layer.clocks.advanceMs (3000); // past the level checks that follow a show
        layer.desktops.current = away ? 2 : 1;
        // Moving the clocks a quarter second runs exactly one tick of the watch's 4 Hz timer.
        timeEachCall (
            state, [] {}, [&] { layer.clocks.advanceMs (250.0); });
        window.leave();
    }
}

void tickShowing (benchmark::State& state)
{
    watchTick (state, false);
}
BENCHMARK (tickShowing);

void tickAway (benchmark::State& state)
{
    watchTick (state, true);
}
BENCHMARK (tickAway);
} // namespace

VELMORA_BENCH_MAIN()
