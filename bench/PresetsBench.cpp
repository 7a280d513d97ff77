// The preset library's two heavy operations, on the message thread: a refresh that re-reads every
// file of a large user library, and the install of a large pack.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "support/Copies.h"

#include "presets/ChosenFilesReader.h"
#include "presets/Drawing.h"
#include "presets/Factory.h"
#include "presets/Library.h"
#include "presets/PresetFiles.h"
#include "model/Parameters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
using vlm::presets::Library;

/** A preset as a copy saves it: every parameter, and 16 named slots with 32-point drawings. */
juce::String realisticPreset (const juce::String& name)
{
    juce::ValueTree state ("Velmora");
    for (const auto& spec : vlm::parameterSpecs())
    {
        juce::ValueTree p ("PARAM");
        p.setProperty ("id", spec.id, nullptr);
        p.setProperty ("value", (double) spec.defaultValue, nullptr);
        state.appendChild (p, nullptr);
    }

    juce::ValueTree slots ("vlmSlots");
    slots.setProperty ("count", 16, nullptr);
    for (int i = 0; i < 16; ++i)
    {
        juce::ValueTree slot ("slot");
        slot.setProperty ("index", i, nullptr);
        slot.setProperty ("name", "Slot " + juce::String (i + 1), nullptr);
        vlm::DrawnClip clip;
        for (int k = 0; k < 32; ++k)
            clip.add ({ (float) k / 31.0f, (float) ((k * 37) % 128), (std::uint8_t) (k % 4), 0.0f, 0.0f, 1.0f });
        vlm::presets::writeDrawing (slot, clip);
        slots.appendChild (slot, nullptr);
    }
    state.appendChild (slots, nullptr);

    fwk::params::preset::Meta meta;
    meta.name = name;
    meta.author = "Bench";
    meta.tags = juce::StringArray ("Live", "Keys");
    return fwk::params::preset::wrap (state, meta, "Velmora", 3);
}

void refreshOfAThousandPresets (benchmark::State& state)
{
    vlm::bench::environment();
    const auto text = realisticPreset ("Preset");
    const auto folder = vlm::presets::libraryRoot().getChildFile ("Presets");
    const int count = vlm::bench::briefRun() ? 20 : 1000;
    for (int i = 0; i < count; ++i)
    {
        const auto file =
            folder.getChildFile ("Bank " + juce::String (i % 10) + "/Preset " + juce::String (i) + ".vlmpreset");
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text.replace ("name=\"Preset\"", "name=\"Preset " + juce::String (i) + "\""));
    }

    Library library (Library::Kind::presets);
    for (auto _ : state)
    {
        library.refresh();
        benchmark::DoNotOptimize (library.entries.size());
    }
    state.counters["entries"] = (double) library.entries.size();
    state.counters["file bytes"] = (double) text.getNumBytesAsUTF8();
    folder.deleteRecursively();
}
BENCHMARK (refreshOfAThousandPresets)->Unit (benchmark::kMillisecond)->Iterations (3);

/** The text a copy saves as a preset: a real processor's preset state, which holds every
    parameter, with 16 named slots that each carry a 32-point drawing. */
juce::String presetAsACopySavesIt()
{
    auto copy = vlm::test::makeCopy();
    copy->setSlotCount (16);
    for (int slot = 0; slot < 16; ++slot)
    {
        copy->setSlotName (slot, "Slot " + juce::String (slot + 1));
        vlm::DrawnClip clip;
        for (int k = 0; k < 32; ++k)
            clip.add ({ (float) k / 31.0f, (float) ((k * 37 + slot) % 128), (std::uint8_t) (k % 8),
                        k % 3 == 0 ? 0.25f : 0.0f, 0.0f, k % 5 == 0 ? 0.5f : 1.0f });
        copy->setDrawn (slot, clip);
    }

    fwk::params::preset::Meta meta;
    meta.name = "Preset";
    meta.author = "Bench";
    meta.tags = juce::StringArray ("Live", "Keys");
    meta.desc = "A set for the second half of the show.";
    return fwk::params::preset::wrap (copy->presetState(), meta, Library::kPlugin, Library::kVersion);
}

/** What the browser shows of an entry: the view copies every entry into one row. */
struct BrowserRow
{
    juce::String id, name, author, bank, desc;
    juce::StringArray tags;
    bool favourite = false, user = false;
};

/** Opening a browser: the library re-reads every file, then the entries become the browser's
    rows. 1,000 presets in ten folders, written the way a save writes them. */
void openingABrowserOverAThousandPresets (benchmark::State& state)
{
    vlm::bench::environment();
    const auto text = presetAsACopySavesIt();
    const auto folder = vlm::presets::libraryRoot().getChildFile ("Presets");
    const int count = vlm::bench::briefRun() ? 20 : 1000;
    for (int i = 0; i < count; ++i)
    {
        const auto name = "Preset " + juce::String (i);
        const auto target = fwk::params::preset::saveTarget (folder, name, "Bank " + juce::String (i % 10), ".vlmpreset");
        target.getParentDirectory().createDirectory();
        fwk::params::preset::writeLibraryText (target, text.replace ("name=\"Preset\"", "name=\"" + name + "\""));
    }

    Library library (Library::Kind::presets);
    std::vector<BrowserRow> rows;
    vlm::bench::timeEachCall (
        state, [] {},
        [&]
        {
            library.refresh();
            rows.clear();
            for (const auto& e : library.entries)
                rows.push_back ({ e.id, e.name, e.author, e.bank, e.desc, e.tags, e.favourite, e.user });
            benchmark::DoNotOptimize (rows.data());
        });
    state.counters["rows"] = (double) rows.size();
    state.counters["file_KB"] = (double) text.getNumBytesAsUTF8() / 1024.0;
    folder.deleteRecursively();
}
BENCHMARK (openingABrowserOverAThousandPresets)->Unit (benchmark::kMillisecond)->Iterations (15);

/** One such preset's text read as the listing reads it (checked whole, its head built) and as
    a load reads it (the whole tree built): the per-file parts of the two. */
void readingOnePreset (benchmark::State& state, juce::ValueTree (*read) (const juce::String&, const juce::String&))
{
    vlm::bench::environment();
    const auto text = presetAsACopySavesIt();
    vlm::bench::timeEachCall (
        state, [] {}, [&] { benchmark::DoNotOptimize (read (text, Library::kPlugin)); });
    state.counters["file_KB"] = (double) text.getNumBytesAsUTF8() / 1024.0;
}
BENCHMARK_CAPTURE (readingOnePreset, forTheListing, &fwk::params::preset::parseHead)
    ->Unit (benchmark::kMicrosecond)
    ->Iterations (200);
BENCHMARK_CAPTURE (readingOnePreset, forALoad, &fwk::params::preset::parse)
    ->Unit (benchmark::kMicrosecond)
    ->Iterations (50);

void installOfA200ItemPack (benchmark::State& state)
{
    vlm::bench::environment();
    juce::Array<juce::ValueTree> wrappers;
    const int count = vlm::bench::briefRun() ? 4 : 200;
    for (int i = 0; i < count; ++i)
        wrappers.add (fwk::params::preset::parse (realisticPreset ("Item " + juce::String (i)), "Velmora"));

    const auto pack = vlm::bench::environment().root.getChildFile ("Incoming/Tour.vlmpack");
    pack.getParentDirectory().createDirectory();
    pack.replaceWithText (fwk::params::preset::wrapPack (wrappers, "Tour", "", "Velmora"));

    Library library (Library::Kind::presets);
    for (auto _ : state)
    {
        state.PauseTiming();
        library.kindFolder().getChildFile ("Tour").deleteRecursively();
        state.ResumeTiming();
        benchmark::DoNotOptimize (library.install (pack).installed);
    }
    state.counters["items"] = (double) count;
    state.counters["pack bytes"] = (double) pack.getSize();
}
BENCHMARK (installOfA200ItemPack)->Unit (benchmark::kMillisecond)->Iterations (3);

/** What the library already holds when a pack comes in: nothing, or the pack's folder with the
    first half of its items, which makes the import ask, answered with merge, replace or keep both. */
enum class Before
{
    emptyLibrary = -1,
    merge = (int) fwk::params::preset::Resolution::merge,
    replace = (int) fwk::params::preset::Resolution::replace,
    keepBoth = (int) fwk::params::preset::Resolution::keepBoth
};

/** A chosen pack of presets outside the library and the two libraries it comes into. Before each
    import the presets library holds nothing, or the pack's folder with the first half of its
    items, which makes the import ask. */
struct PackImport
{
    PackImport (int itemCount, Before startingPoint)
        : before (startingPoint)
        , count (itemCount)
    {
        const auto itemText = presetAsACopySavesIt();
        for (int i = 0; i < count; ++i)
            items.add (fwk::params::preset::parse (
                itemText.replace ("name=\"Preset\"", "name=\"Item " + juce::String (i) + "\""), Library::kPlugin));
        pack.getParentDirectory().createDirectory();
        fwk::params::preset::writeLibraryText (pack,
                                               fwk::params::preset::wrapPack (items, "Tour", {}, Library::kPlugin));
    }
    ~PackImport() { presets.kindFolder().deleteRecursively(); }

    void prepare()
    {
        presets.kindFolder().deleteRecursively();
        if (before == Before::emptyLibrary)
            return;
        const auto tour = presets.kindFolder().getChildFile ("Tour");
        fwk::params::preset::writePresets (items, tour, fwk::params::preset::ExplodeMode::keep, presets.extension());
        for (int i = count / 2; i < count; ++i)
            tour.getChildFile ("Item " + juce::String (i) + presets.extension()).deleteFile();
    }

    /** What the view does with the reading in the message that hands it back: both installs. */
    bool installBoth (const vlm::presets::ImportReading& chosen)
    {
        const auto p = presets.install (chosen);
        const auto a = automations.install (chosen);
        written = p.installed + a.installed;
        return p.conflict;
    }

    /** The answer to the conflict's question, in a message of its own. */
    void answer (const vlm::presets::ImportReading& chosen)
    {
        written += presets.installPack (chosen, (fwk::params::preset::Resolution) (int) before);
    }

    void report (benchmark::State& state) const
    {
        state.counters["items"] = (double) count;
        state.counters["written"] = (double) written;
        state.counters["pack_MB"] = (double) pack.getSize() / (1024.0 * 1024.0);
    }

    const Before before;
    const int count;
    juce::Array<juce::ValueTree> items;
    const juce::File pack = vlm::bench::environment().root.getChildFile ("Incoming/Tour.vlmpack");
    Library presets { Library::Kind::presets };
    Library automations { Library::Kind::automations };
    int written = 0;
};

int packItems (const benchmark::State& state)
{
    return vlm::bench::briefRun() ? std::min ((int) state.range (0), 2) : (int) state.range (0);
}

/** Importing one chosen pack of presets the way the view does: the file is read once, both
    libraries install from that reading, and a conflict is answered at once from it. The call
    timed is the whole import, question answered included. */
void importingAPack (benchmark::State& state)
{
    PackImport import (packItems (state), (Before) state.range (1));
    vlm::bench::timeEachCall (
        state, [&] { import.prepare(); },
        [&]
        {
            const auto chosen = vlm::presets::readChosenFile (import.pack);
            if (import.installBoth (chosen))
                import.answer (chosen);
        });
    import.report (state);
}

/** How long the message thread is held in one go while a chosen pack is imported: with the file
    read on the message thread in the same message as the installs (synchronous), or read by the
    import's reading thread and handed back in a message that installs (background); a conflict is
    answered in a message of its own. Reports each import's longest hold (hold_*) and where the
    import's time goes: the reading (read_*: on the thread, until handed back, for background),
    the two installs (install_*) and the conflict's answer (answer_*), in milliseconds. */
void messageThreadHeldByAPackImport (benchmark::State& state, bool readInBackground)
{
    using Clock = std::chrono::steady_clock;
    const auto millisSince = [] (Clock::time_point began)
    { return std::chrono::duration<double, std::milli> (Clock::now() - began).count(); };

    PackImport import (packItems (state), (Before) state.range (1));
    vlm::presets::ChosenFilesReader reader;
    std::vector<double> holds, reads, installs, answers;
    for (auto _ : state)
    {
        state.PauseTiming();
        import.prepare();
        state.ResumeTiming();

        double longest = 0.0;
        vlm::presets::ImportReading chosen;
        bool conflict = false;
        const auto installFrom = [&] (vlm::presets::ImportReading reading)
        {
            const auto began = Clock::now();
            chosen = std::move (reading);
            conflict = import.installBoth (chosen);
            installs.push_back (millisSince (began));
        };

        const auto began = Clock::now();
        if (readInBackground)
        {
            reader.start ({ import.pack },
                          [&] (vlm::presets::ChosenFilesReader::Readings readings)
                          {
                              reads.push_back (millisSince (began));
                              const auto handed = Clock::now();
                              installFrom (std::move (readings.front()));
                              longest = std::max (longest, millisSince (handed));
                          });
            longest = millisSince (began);
            while (reader.busy())
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        else
        {
            auto reading = vlm::presets::readChosenFile (import.pack);
            reads.push_back (millisSince (began));
            installFrom (std::move (reading));
            longest = millisSince (began);
        }

        if (conflict)
        {
            const auto asked = Clock::now();
            import.answer (chosen);
            answers.push_back (millisSince (asked));
            longest = std::max (longest, answers.back());
        }
        holds.push_back (longest);
    }
    vlm::bench::reportSpread (state, holds, "hold_", "ms");
    vlm::bench::reportSpread (state, reads, "read_", "ms");
    vlm::bench::reportSpread (state, installs, "install_", "ms");
    vlm::bench::reportSpread (state, answers, "answer_", "ms");
    import.report (state);
}
/** The four starting points for one pack size. */
void everyBefore (benchmark::internal::Benchmark* bench, int items)
{
    bench->ArgNames ({ "items", "before" });
    for (const auto before : { Before::emptyLibrary, Before::merge, Before::replace, Before::keepBoth })
        bench->Args ({ items, (int) before });
    bench->Unit (benchmark::kMillisecond);
}
BENCHMARK (importingAPack)
    ->Apply ([] (benchmark::internal::Benchmark* b) { everyBefore (b, 20); })
    ->Iterations (vlm::bench::briefRun() ? 2 : 15);
BENCHMARK (importingAPack)
    ->Apply ([] (benchmark::internal::Benchmark* b) { everyBefore (b, 200); })
    ->Iterations (vlm::bench::briefRun() ? 2 : 5);
BENCHMARK_CAPTURE (messageThreadHeldByAPackImport, synchronous, false)
    ->Apply ([] (benchmark::internal::Benchmark* b) { everyBefore (b, 200); })
    ->Iterations (vlm::bench::briefRun() ? 2 : 5);
BENCHMARK_CAPTURE (messageThreadHeldByAPackImport, background, true)
    ->Apply ([] (benchmark::internal::Benchmark* b) { everyBefore (b, 200); })
    ->Iterations (vlm::bench::briefRun() ? 2 : 5);
} // namespace

VELMORA_BENCH_MAIN()
