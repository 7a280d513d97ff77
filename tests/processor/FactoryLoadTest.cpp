// Every factory item, turned into a wrapper the way the library does it, loaded into a fresh copy.

#include "presets/AutomationFiles.h"
#include "presets/Library.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::presets;
using Kind = Library::Kind;

namespace
{
class FactoryLoad : public ::testing::Test
{
protected:
    // Declared ahead of the copy because members are built in this order and destroyed in reverse:
    // the folders are in place before the copy is made and outlast it.
    test::ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> copy = test::makeCopy();
};
} // namespace

TEST_F (FactoryLoad, InitGivesSixteenSlotsWithTheFirstTwoOn)
{
    const Library library (Kind::presets);
    // Switches on a slot that the preset has off, so the check on enabled slots fails if loading
    // leaves old values standing.
    copy->setParam (5, Field::on, 1.0f);
    ASSERT_TRUE (copy->loadPreset (library.wrapperFor ("f:Init"), "f:Init"));
    EXPECT_EQ (copy->getSlotCount(), 16);
    EXPECT_EQ (copy->getPresetId(), "f:Init");
    for (int slot = 0; slot < 16; ++slot)
    {
        const auto s = copy->getSlotSettings (slot);
        EXPECT_EQ (s.enabled, slot < 2) << slot;
        EXPECT_EQ (s.startValue, 0.0);
        EXPECT_EQ (s.endValue, 127.0);
        EXPECT_EQ (s.timeMode, 2);
        EXPECT_FLOAT_EQ ((float) s.duration, 2.0f);
        EXPECT_FLOAT_EQ ((float) s.tempo, 120.0f);
    }
}

TEST_F (FactoryLoad, StarterSetGivesTheFourAutomationsOnSlotsOneToFour)
{
    const Library library (Kind::presets);
    ASSERT_TRUE (copy->loadPreset (library.wrapperFor ("f:Starter Set"), "f:Starter Set"));
    // The slot count comes from the preset too: 4 here, against 16 for Init.
    EXPECT_EQ (copy->getSlotCount(), 4);

    const char* names[] = { "Filter Build", "Swell", "Drop and Rise", "Fade Out" };
    const float bars[] = { 16, 4, 2, 8 };
    const int notes[] = { 36, 37, 38, 39 }; // C1 to D#1
    // Compared by index below, so the first four rows must be in the same order as the preset's
    // slots.
    const auto rows = factory::automations();
    for (int slot = 0; slot < 4; ++slot)
    {
        const auto s = copy->getSlotSettings (slot);
        EXPECT_EQ (copy->getSlotName (slot), names[slot]);
        EXPECT_TRUE (s.enabled);
        EXPECT_EQ (s.curve, 4); // drawn
        EXPECT_EQ (s.timeMode, 2);
        EXPECT_EQ (s.signature, 2);
        EXPECT_FLOAT_EQ ((float) s.duration, bars[slot]);
        EXPECT_EQ (s.triggerNote, notes[slot]);
        const auto drawn = copy->getDrawn (slot);
        ASSERT_EQ (drawn.size(), 2u);
        EXPECT_EQ (drawn, rows[(size_t) slot].automation.clip);
    }
}

TEST_F (FactoryLoad, EachAutomationLoadsIntoASlotAsItsRowSays)
{
    const Library library (Kind::automations);
    const auto rows = factory::automations();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto automation = automationOf (library.wrapperFor ("f:" + juce::String (rows[i].name)));
        // The result is dereferenced on the next line, so an item that does not parse has to end
        // the test here.
        ASSERT_TRUE (automation.has_value()) << rows[i].name;
        // Row i goes into slot i, so the copy needs at least as many slots as there are rows.
        ASSERT_TRUE (copy->loadAutomation ((int) i, *automation, nullptr)) << rows[i].name;

        const auto s = copy->getSlotSettings ((int) i);
        EXPECT_EQ (s.curve, 4);
        EXPECT_EQ (s.timeMode, 2);
        EXPECT_EQ (s.signature, 2);
        EXPECT_FLOAT_EQ ((float) s.duration, rows[i].automation.duration);
        // The clip is compared whole with its row, so a point lost or altered on the way through
        // the wrapper shows up here.
        EXPECT_EQ (copy->getDrawn ((int) i), rows[i].automation.clip);
    }

    // "8-Bar Fade Out": a falling straight line from 127 to 0 over 8 bars.
    const auto fade = copy->getAutomation (3);
    // Slot 3 still holds row 3 from the loop above. These fixed numbers check the row itself,
    // which the loop cannot do: it compares the loaded values with the same table they came from.
    EXPECT_EQ (fade.clip.points[0].value, 127.0f);
    EXPECT_EQ (fade.clip.points[1].value, 0.0f);
    EXPECT_EQ (fade.clip.points[0].shape, 0);
    EXPECT_FLOAT_EQ (fade.duration, 8.0f);
}
