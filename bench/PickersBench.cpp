// The two picker cards as the user drives them. "deskKeystroke": one keystroke of quick entry on
// the console with the most strips and controls, alternating between two entries that land on
// far-apart rows, so each call reads the text, picks, scrolls the choice into view and repaints
// the card into an image. "notesPainted": the trigger-note card painted with all 128 notes
// chosen, the keyboard window moved between calls (untimed). Each call is timed alone; the
// counters give the calls' median, 99th percentile and worst time in microseconds.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "consoles/Desks.h"
#include "editor/DeskPicker.h"
#include "editor/NotePicker.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <benchmark/benchmark.h>

namespace
{
using vlm::bench::timeEachCall;

constexpr int kViewWidth = 1100, kViewHeight = 604;

/** The console whose strips and controls add up to the most rows. */
const vlm::desks::Desk& largestDesk()
{
    const vlm::desks::Desk* best = &vlm::desks::kDesks[0];
    uint64_t most = 0;
    for (const auto& desk : vlm::desks::kDesks)
    {
        uint64_t rows = desk.stripCount;
        for (const auto& strip : vlm::desks::stripsOf (desk))
            rows += strip.controlCount;
        if (rows > most)
        {
            most = rows;
            best = &desk;
        }
    }
    return *best;
}

/** "word count" of a strip: its first word and its last instance. */
juce::String entryFor (const vlm::desks::Strip& strip)
{
    return juce::String (strip.plural).upToFirstOccurrenceOf (" ", false, false) + " " +
           juce::String (strip.count + strip.numberBase - 1);
}

struct Card
{
    vlm::ui::VlmLookAndFeel look;
    juce::Image image { juce::Image::ARGB, kViewWidth, kViewHeight, true, juce::SoftwareImageType() };

    Card() { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
    ~Card() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    void paint (juce::Component& c, juce::Rectangle<int> card)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (card);
        c.paintEntireComponent (g, true);
    }
};

void deskKeystroke (benchmark::State& state)
{
    Card card;
    vlm::ui::DeskPicker picker;
    picker.setBounds (0, 0, kViewWidth, kViewHeight);
    const auto& desk = largestDesk();
    const auto strips = vlm::desks::stripsOf (desk);
    const juce::String entries[] { entryFor (strips.front()), entryFor (strips.back()) };
    const juce::Rectangle<int> area { 292, 136, 800, 456 };
    picker.open (
        desk, 1, {}, area, [] (std::vector<vlm::desks::Pick>) {}, nullptr);
    state.SetLabel (desk.id);

    int n = 0;
    timeEachCall (
        state, [] {},
        [&]
        {
            picker.search (entries[n++ & 1]);
            card.paint (picker, area);
        });
}
BENCHMARK (deskKeystroke);

void notesPainted (benchmark::State& state)
{
    Card card;
    vlm::ui::NotePicker picker;
    picker.setBounds (0, 0, kViewWidth, kViewHeight);
    vlm::NoteSet all;
    for (int note = 0; note < 128; ++note)
        all.add (note);
    const juce::Rectangle<int> area { 292, 136, 800, vlm::ui::NotePicker::cardHeight() };
    picker.open (all, area, [] (vlm::NoteSet) {});

    int n = 0;
    timeEachCall (
        state, [&] { picker.setViewFrom ((n++ * 7) % 41); }, [&] { card.paint (picker, area); });
}
BENCHMARK (notesPainted);
} // namespace

VELMORA_BENCH_MAIN();
