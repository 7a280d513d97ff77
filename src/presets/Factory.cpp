/*
 * Builds the stock presets and automations in memory from one table of rows. The same rows become
 * "vlmAutomation" trees for the automation list and slots of the starter preset, so an edited row
 * changes both. Each call builds its trees anew.
 */
#include "presets/Factory.h"

#include "presets/AutomationFiles.h"
#include "presets/Drawing.h"
#include "model/Parameters.h"

namespace vlm::presets::factory
{
namespace
{
constexpr int kBars = 2;
// An index into kSignatures, not a beat count; reordering that table would change the signature of
// every row.
constexpr int kFourFour = 2;
constexpr float kDrawnCurve = 4.0f;

/** Two points, the first at x 0 with its shape, the second at x 1, both with full windows. */
Automation barsRamp (float bars, float from, std::uint8_t shape, float to)
{
    Automation a;
    a.mode = kBars;
    a.duration = bars;
    a.signature = kFourFour;
    // x runs from 0 to 1 whatever the length, so the bars live only in the duration. The filter
    // build goes from value 0 at x 0 to 127 at x 1 with shape 1, over 16 bars.
    a.clip.add ({ 0.0f, from, shape, 0.0f, 0.0f, 1.0f });
    a.clip.add ({ 1.0f, to, 0, 0.0f, 0.0f, 1.0f });
    return a;
}
} // namespace

fwk::params::preset::Meta meta (const char* name, const char* desc, const char* tags)
{
    fwk::params::preset::Meta m;
    m.name = juce::String::fromUTF8 (name);
    m.author = "Ferrowick";
    m.desc = juce::String::fromUTF8 (desc);
    const auto tagText = juce::String::fromUTF8 (tags);
    // Tokens are not trimmed, so a space after a comma would become part of the tag.
    // "Build,Filter" gives two tags, and the empty text of "Init" gives none.
    if (tagText.isNotEmpty())
        m.tags.addTokens (tagText, ",", {});
    return m;
}

std::vector<StockAutomation> automations()
{
    // The order matters: the starter preset gives row 0 to slot index 0, row 1 to index 1 and so
    // on.
    return {
        { "16-Bar Filter Build", "Filter Build",
          "From 0 to 127 over 16 bars, slow at first and quickest at the top: an exponential curve.", "Build,Filter",
          barsRamp (16.0f, 0.0f, 1, 127.0f) },
        { "4-Bar Swell", "Swell", "From 0 to 127 over 4 bars, easing in and out: an S-curve.", "Swell",
          barsRamp (4.0f, 0.0f, 3, 127.0f) },
        { "Drop and Rise", "Drop and Rise", "Cuts to 0 the moment it's triggered, then climbs back to 127 over 2 bars.",
          "Drop,Build", barsRamp (2.0f, 0.0f, 0, 127.0f) },
        { "8-Bar Fade Out", "Fade Out", "From 127 down to 0 over 8 bars, in a straight line.", "Fade",
          barsRamp (8.0f, 127.0f, 0, 0.0f) },
    };
}

std::vector<Item> automationItems()
{
    std::vector<Item> items;
    for (const auto& row : automations())
        items.push_back ({ meta (row.name, row.desc, row.tags), automationTree (row.automation) });
    return items;
}

juce::ValueTree param (int slot, Field field, float value)
{
    juce::ValueTree p ("PARAM");
    p.setProperty ("id", paramId (slot, field), nullptr);
    p.setProperty ("value", value, nullptr);
    return p;
}

juce::ValueTree starterState()
{
    juce::ValueTree state ("Velmora");
    const auto rows = automations();

    // Time settings and switches are saved as parameters, while the curves follow separately under
    // "vlmSlots". Both parts use the same zero-based row number, which ties a curve to its
    // settings.
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        const auto& a = rows[(size_t) i].automation;
        state.appendChild (param (i, Field::on, 1.0f), nullptr);
        state.appendChild (param (i, Field::mode, (float) a.mode), nullptr);
        state.appendChild (param (i, Field::len, a.duration), nullptr);
        state.appendChild (param (i, Field::sig, (float) a.signature), nullptr);
        state.appendChild (param (i, Field::curve, kDrawnCurve), nullptr);
    }

    juce::ValueTree slots ("vlmSlots");
    slots.setProperty ("count", (int) rows.size(), nullptr);
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        juce::ValueTree slot ("slot");
        slot.setProperty ("index", i, nullptr);
        slot.setProperty ("name", juce::String::fromUTF8 (rows[(size_t) i].slotName), nullptr);
        writeDrawing (slot, rows[(size_t) i].automation.clip);
        slots.appendChild (slot, nullptr);
    }
    state.appendChild (slots, nullptr);
    return state;
}

std::vector<Item> presets()
{
    // The "Init" tree has no children, so nothing here sets the values its description names. The
    // "Starter Set" text also names the rows, their number and their keys by hand, so it must be
    // edited along with the table.
    return {
        { meta ("Init",
                "Where a new Velmora starts: 16 slots, with slots 1 and 2 on. Each rises from 0 to 127 over 2 bars at "
                "120 BPM.",
                ""),
          juce::ValueTree ("Velmora") },
        { meta ("Starter Set",
                "The library's four automations, ready on C1 to D#1: a 16-bar filter build, a 4-bar swell, a drop and "
                "rise, and an 8-bar fade out.",
                "Build,Swell,Fade"),
          starterState() },
    };
}

} // namespace vlm::presets::factory
