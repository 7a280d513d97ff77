// The host's save writes the slot list straight from the slot data; it must be byte for byte the
// slot list that presets build as a tree.

#include "state/SavedSlots.h"
#include "FullCopy.h"
#include "StateFixture.h"
#include "state/StateFormat.h"

namespace
{
class SavedSlots : public vlm::test::StateFixture
{
};

/** Leaves out, on a few slots, each piece a slot may lack. */
void emptySomeParts (VlmProcessor& p)
{
    p.setDrawn (0, {});
    p.setTempo (1, vlm::test::clipOf ({ 1.0f, 1.0f }));
    {
        const std::lock_guard<std::mutex> lock (p.getSlotLock());
        p.putFanLocked (2, vlm::Fan {});
        p.publishFanLocked (2);
    }
    p.setSlotName (3, {});
    // A stored set whose lowest note is not the Trigger Note does not play and is not saved.
    p.setParam (4, vlm::Field::note, 127.0f);
}
} // namespace

TEST_F (SavedSlots, TheSavesSlotListIsTheTreePresetsBuild)
{
    juce::Random random (4101);
    vlm::test::fillEveryPart (p(), random);
    emptySomeParts (p());

    const auto saved = savedTree();
    const auto list = saved.getChildWithName (vlm::state::kSlotsType);
    ASSERT_TRUE (list.isValid());
    EXPECT_EQ (saved.indexOf (list), saved.getNumChildren() - 1);
    ASSERT_EQ (list.getNumChildren(), 256);

    // Every kind of slot is in it: with and without fan, notes, drawing and tempo curve.
    const auto& slot = [&list] (int i) { return list.getChild (i); };
    EXPECT_EQ (slot (0).getNumChildren(), 1);
    EXPECT_FALSE (slot (1).getChildWithName ("tempo").isValid());
    EXPECT_FALSE (slot (2).hasProperty ("fan"));
    EXPECT_EQ (slot (3).getProperty ("name").toString(), "");
    EXPECT_FALSE (slot (4).hasProperty ("notes"));
    int withNotes = 0;
    for (const auto& s : list)
        withNotes += s.hasProperty ("notes") ? 1 : 0;
    EXPECT_GT (withNotes, 0);

    EXPECT_EQ (bytesOf (list), bytesOf (p().slotsToTree()));
}

TEST_F (SavedSlots, AnEmptyCopySavesAnEmptyList)
{
    p().setSlotCount (1);
    p().setDrawn (0, {});
    const auto list = savedTree().getChildWithName (vlm::state::kSlotsType);
    EXPECT_EQ (bytesOf (list), bytesOf (p().slotsToTree()));
    EXPECT_EQ ((int) list.getProperty ("count"), 1);
}
