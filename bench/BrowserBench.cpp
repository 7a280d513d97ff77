// What the preset browser costs per keystroke in its search field: one rebuild of its lines over
// 1,000 rows in a dozen banks (a factory bank, the loose user entries and ten folders), each row
// with a name, an author and two tags. Each call is timed alone; the counters give the calls'
// median, 99th percentile and worst time in microseconds, against a 60 Hz frame (16 667 us).

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "browser/PresetBrowser.h"

#include <benchmark/benchmark.h>

namespace
{
using vlm::bench::timeEachCall;

/** A browser 336 wide over 1,000 rows: 300 factory rows, 100 loose and 60 in each of ten folders. */
struct Library
{
    fwk::ui::PresetBrowser browser;

    Library()
    {
        vlm::bench::environment();
        browser.setBounds (0, 0, 336, 480);
        const juce::StringArray words { "Bright", "Warm", "Pad", "Swell", "Filter", "Strings", "Brass", "Keys" };
        const auto row = [&words] (int i, const juce::String& bank)
        {
            const auto name = words[i % 8] + " " + words[(i / 8) % 8] + " " + juce::String (i);
            const bool factory = bank == "Factory";
            const auto folder = bank.fromFirstOccurrenceOf ("User/", false, false);
            const auto id = (factory ? "f:" : "u:") + (folder.isEmpty() ? name : folder + "/" + name);
            return fwk::ui::PresetBrowser::Row { id,
                                                 name,
                                                 i % 3 == 0 ? "Ferrowick" : "Ana Lind",
                                                 bank,
                                                 "A description.",
                                                 { words[(i + 3) % 8], words[(i + 5) % 8] },
                                                 i % 7 == 0,
                                                 ! factory };
        };
        for (int i = 0; i < 300; ++i)
            browser.rows.push_back (row (i, "Factory"));
        for (int i = 300; i < 400; ++i)
            browser.rows.push_back (row (i, "User"));
        for (int f = 0; f < 10; ++f)
            for (int i = 0; i < 60; ++i)
                browser.rows.push_back (row (400 + f * 60 + i, "User/Folder " + juce::String (f)));
        browser.rebuildItems();
    }
};

/** Typing "strings 4" one letter at a time, then clearing it, over and over: one rebuild a key. */
void rebuildPerKeystroke (benchmark::State& state)
{
    Library library;
    const juce::String typed = "strings 4";
    int step = 0;
    timeEachCall (
        state,
        [&]
        {
            step = (step + 1) % (typed.length() + 1);
            library.browser.searchField.setText (typed.substring (0, step), false);
        },
        [&] { library.browser.rebuildItems(); });
    state.counters["lines"] = (double) library.browser.items.size();
}
BENCHMARK (rebuildPerKeystroke)->Unit (benchmark::kMicrosecond);

/** The rebuild with no search: every bank open, 1,000 row lines. */
void rebuildWithoutSearch (benchmark::State& state)
{
    Library library;
    timeEachCall (
        state, [] {}, [&] { library.browser.rebuildItems(); });
    state.counters["lines"] = (double) library.browser.items.size();
}
BENCHMARK (rebuildWithoutSearch)->Unit (benchmark::kMicrosecond);
} // namespace

VELMORA_BENCH_MAIN()
