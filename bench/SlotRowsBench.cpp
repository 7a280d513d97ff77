// The main view refreshes the rows in view (plus four above and five below) 30 times a second.
// One pass reads every such row's slot from the processor and repaints the rows whose shown
// values changed: "unchanged" is the usual pass, "changed" one where every row's slot moved
// (a name written between passes, untimed), and "painted" draws those rows into an image as a
// repaint of the list would. Each pass is timed alone; the counters give the passes' median,
// 99th percentile and worst time in microseconds.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "editor/SlotList.h"
#include "editor/SlotRow.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/Theme.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using vlm::bench::timeEachCall;

// A list 500 px high shows 14 rows; the polling takes four more above and five below.
constexpr int kRowsInView = 14 + 4 + 5;
constexpr int kFirstRow = 100;
constexpr int kListWidth = 420;

struct Rows
{
    vlm::ui::VlmLookAndFeel look;
    std::unique_ptr<VlmProcessor> copy;
    vlm::ui::SlotList list;
    std::vector<std::unique_ptr<vlm::ui::SlotRow>> rows;

    Rows()
    {
        vlm::bench::environment();
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        copy.reset (dynamic_cast<VlmProcessor*> (createPluginFilter()));
        copy->setSlotCount (vlm::kMaxSlots);
        list.setSize (kListWidth, vlm::kMaxSlots * vlm::ui::SlotRow::kHeight);
        for (int i = 0; i < vlm::kMaxSlots; ++i)
        {
            copy->setSlotName (i, "Slot name " + juce::String (i));
            rows.push_back (std::make_unique<vlm::ui::SlotRow> (*copy, i));
            list.addChildComponent (*rows.back());
            rows.back()->setBounds (0, i * vlm::ui::SlotRow::kHeight, kListWidth, vlm::ui::SlotRow::kHeight);
            rows.back()->setVisible (true);
        }
        pass();
    }

    ~Rows()
    {
        rows.clear();
        copy.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    void pass()
    {
        for (int i = kFirstRow; i < kFirstRow + kRowsInView; ++i)
            rows[(size_t) i]->refresh();
    }

    void renameAll (int generation)
    {
        for (int i = kFirstRow; i < kFirstRow + kRowsInView; ++i)
            copy->setSlotName (i, "Slot name " + juce::String (i) + " " + juce::String (generation));
    }
};

void rowPassUnchanged (benchmark::State& state)
{
    Rows rows;
    timeEachCall (
        state, [] {}, [&] { rows.pass(); });
}
BENCHMARK (rowPassUnchanged);

void rowPassChanged (benchmark::State& state)
{
    Rows rows;
    int generation = 0;
    timeEachCall (
        state, [&] { rows.renameAll (++generation); }, [&] { rows.pass(); });
}
BENCHMARK (rowPassChanged);

void rowPassPainted (benchmark::State& state)
{
    Rows rows;
    juce::Image image (juce::Image::ARGB, kListWidth, kRowsInView * vlm::ui::SlotRow::kHeight, true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setOrigin (0, -kFirstRow * vlm::ui::SlotRow::kHeight);
    int generation = 0;
    timeEachCall (
        state, [&] { rows.renameAll (++generation); },
        [&]
        {
            rows.pass();
            for (int i = kFirstRow; i < kFirstRow + kRowsInView; ++i)
            {
                juce::Graphics::ScopedSaveState saved (g);
                auto& row = *rows.rows[(size_t) i];
                g.setOrigin (row.getPosition());
                row.paintEntireComponent (g, true);
            }
        });
}
BENCHMARK (rowPassPainted);
} // namespace

VELMORA_BENCH_MAIN();
