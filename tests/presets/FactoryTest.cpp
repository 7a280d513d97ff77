/*
 * Pins down the built-in presets and automations, so a change to their names, points or parameters
 * shows up here. The automations appear in three forms: as stock data, as items with content and
 * metadata, and as slots inside the starter state. The tests compare these forms with each other
 * and with tables of expected values, matching them by position, so their order matters too. The
 * items also pass through file text and back, which ties them to the format that automationOf()
 * reads.
 */
#include "presets/Factory.h"
#include "presets/AutomationFiles.h"
#include "presets/Drawing.h"
#include "presets/PresetFiles.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::presets;

TEST (Factory, PresetsAreInitAndStarterSet)
{
    const auto items = factory::presets();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].meta.name, "Init");
    EXPECT_TRUE (items[0].meta.tags.isEmpty());
    EXPECT_TRUE (items[0].content.hasType ("Velmora"));
    // Init carries no values of its own: its content is a bare typed tree.
    EXPECT_EQ (items[0].content.getNumProperties(), 0);
    EXPECT_EQ (items[0].content.getNumChildren(), 0);
    EXPECT_EQ (items[1].meta.name, "Starter Set");
    EXPECT_EQ (items[1].meta.tags, juce::StringArray ("Build", "Swell", "Fade"));
    // Just the opening words are compared, so the rest of the description can change freely.
    EXPECT_TRUE (items[1].meta.desc.startsWith ("The library's four automations, ready on C1 to D#1"));
    for (const auto& item : items)
        EXPECT_EQ (item.meta.author, "Ferrowick");
}

TEST (Factory, AutomationRowsGiveTheirPoints)
{
    struct Row
    {
        const char* name;
        const char* slot;
        float bars;
        float first;
        // Shape of the first point; the second one is expected to have shape 0 in each row.
        int shape;
        float last;
        juce::StringArray tags;
    };
    // Three rows end at 127 and the fade runs the other way, from 127 to 0. The bars are whole
    // numbers, which a float holds exactly, so plain equality works below.
    const Row rows[] = {
        { "16-Bar Filter Build", "Filter Build", 16, 0, 1, 127, { "Build", "Filter" } },
        { "4-Bar Swell", "Swell", 4, 0, 3, 127, { "Swell" } },
        { "Drop and Rise", "Drop and Rise", 2, 0, 0, 127, { "Drop", "Build" } },
        { "8-Bar Fade Out", "Fade Out", 8, 127, 0, 0, { "Fade" } },
    };
    const auto stock = factory::automations();
    const auto items = factory::automationItems();
    ASSERT_EQ (stock.size(), 4u);
    ASSERT_EQ (items.size(), 4u);

    for (size_t i = 0; i < 4; ++i)
    {
        const auto& r = rows[i];
        EXPECT_STREQ (stock[i].name, r.name);
        EXPECT_STREQ (stock[i].slotName, r.slot);
        const auto& a = stock[i].automation;
        EXPECT_EQ (a.mode, 2);
        EXPECT_EQ (a.signature, 2);
        EXPECT_EQ (a.duration, r.bars);
        ASSERT_EQ (a.clip.size(), 2u);
        EXPECT_EQ (a.clip.points[0], (DrawnPoint { 0.0f, r.first, (std::uint8_t) r.shape, 0.0f, 0.0f, 1.0f }));
        EXPECT_EQ (a.clip.points[1], (DrawnPoint { 1.0f, r.last, 0, 0.0f, 0.0f, 1.0f }));

        EXPECT_EQ (items[i].meta.name, r.name);
        EXPECT_EQ (items[i].meta.author, "Ferrowick");
        EXPECT_EQ (items[i].meta.tags, r.tags);

        // Through the text a file takes, the item reads back as the same automation.
        const auto wrapper = fwk::params::preset::parse (
            fwk::params::preset::wrap (items[i].content, items[i].meta, "Velmora", 3), "Velmora");
        const auto back = automationOf (wrapper);
        ASSERT_TRUE (back.has_value());
        EXPECT_EQ (back->clip, a.clip);
        EXPECT_EQ (back->duration, a.duration);
    }
}

TEST (Factory, StarterStatePutsTheFourAutomationsOnSlotsOneToFour)
{
    const auto state = factory::starterState();
    ASSERT_TRUE (state.hasType ("Velmora"));
    // Four slots of five parameters make 20 children, and the slot list comes last as child 20.
    ASSERT_EQ (state.getNumChildren(), 21);

    const char* fields[] = { "on", "mode", "len", "sig", "curve" };
    const float lengths[] = { 16, 4, 2, 8 };
    for (int slot = 0; slot < 4; ++slot)
        for (int f = 0; f < 5; ++f)
        {
            // Parameters lie slot by slot in the order of `fields`: slot 2 with field 3 is child
            // 13, whose id is "s3_sig". Ids count slots from 1, while the `index` in the slot list
            // counts from 0.
            const auto p = state.getChild (slot * 5 + f);
            EXPECT_TRUE (p.hasType ("PARAM"));
            EXPECT_EQ (p["id"].toString(), "s" + juce::String (slot + 1) + "_" + fields[f]);
            // Just the length differs between slots; the other four values are the same for each.
            const float expected[] = { 1, 2, lengths[slot], 2, 4 };
            EXPECT_EQ ((float) p["value"], expected[f]);
        }

    const auto slots = state.getChild (20);
    ASSERT_TRUE (slots.hasType ("vlmSlots"));
    EXPECT_EQ ((int) slots["count"], 4);
    const char* names[] = { "Filter Build", "Swell", "Drop and Rise", "Fade Out" };
    for (int i = 0; i < 4; ++i)
    {
        const auto slot = slots.getChild (i);
        EXPECT_EQ ((int) slot["index"], i);
        EXPECT_EQ (slot["name"].toString(), names[i]);
        // The points are direct children of the slot, so readDrawing() takes the slot itself.
        EXPECT_EQ (readDrawing (slot), factory::automations()[(size_t) i].automation.clip);
    }
}

TEST (Factory, MetaSplitsTagsAndParamNamesTheField)
{
    EXPECT_TRUE (factory::meta ("A", "", "").tags.isEmpty());
    EXPECT_EQ (factory::meta ("A", "", "x,y").tags, juce::StringArray ("x", "y"));
    // The slot passed in counts from 0 and the id from 1, so 255 gives "s256".
    const auto p = factory::param (255, Field::grid, 3.0f);
    EXPECT_EQ (p["id"].toString(), "s256_grid");
    EXPECT_EQ ((float) p["value"], 3.0f);
}
