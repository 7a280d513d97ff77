// A whole copy through the host's save and restore, and what a restore does to playing voices.

#include "FullCopy.h"
#include "StateFixture.h"
#include "processor/PlaybackFixture.h"

namespace
{
class StateRoundTrip : public vlm::test::StateFixture
{
};

class RestoreWhilePlaying : public vlm::test::PlaybackFixture
{
};
} // namespace

TEST_F (StateRoundTrip, AFullyPopulatedCopyComesBackExactlyInANewConcert)
{
    juce::Random random (4101);
    vlm::test::fillEveryPart (p(), random);
    const auto first = save (p());

    vlm::test::startNewConcert();
    auto fresh = vlm::test::makeCopy();
    restore (*fresh, first);
    const auto second = save (*fresh);

    EXPECT_TRUE (treeOf (first).isEquivalentTo (treeOf (second)));
    EXPECT_EQ (first, second);

    // Spot checks that the data really is there, not merely equal.
    EXPECT_EQ (fresh->getSlotCount(), 256);
    EXPECT_EQ (fresh->getSlotName (255), p().getSlotName (255));
    EXPECT_EQ (fresh->getDrawn (100), p().getDrawn (100));
    EXPECT_EQ (fresh->getTempo (7), p().getTempo (7));
    EXPECT_EQ (fresh->getFan (31), p().getFan (31));
    EXPECT_EQ (fresh->getTriggerNotes (200), p().getTriggerNotes (200));
    EXPECT_EQ (fresh->getMark (3), ""); // marks are not saved
    EXPECT_EQ (vlm::concert::currentChoice().desk, "ah-gld");
    EXPECT_EQ (vlm::concert::currentChoice().channel, 3);
    for (int slot : { 0, 128, 255 })
        for (int f = 0; f < vlm::kNumFields; ++f)
            EXPECT_EQ (fresh->rawValue (slot, (vlm::Field) f), p().rawValue (slot, (vlm::Field) f));
}

TEST_F (StateRoundTrip, ASaveAfterARestoreWritesTheSlotsAfreshAndKeepsWhatElseTheRestoreBrought)
{
    p().setSlotCount (20);
    for (int slot = 0; slot < 20; ++slot)
        p().setSlotName (slot, "Slot " + juce::String (slot));

    // Children this version does not know, around the slots, and a second slot list after them:
    // only the first slot list is the copy's, the rest is kept as it came.
    auto tree = treeOf (save (p()));
    const auto slotsAt = tree.indexOf (tree.getChildWithName ("vlmSlots"));
    tree.addChild (juce::ValueTree ("future"), slotsAt, nullptr);
    tree.appendChild (juce::ValueTree ("later"), nullptr);
    tree.appendChild (juce::ValueTree ("vlmSlots").setProperty ("count", 3, nullptr), nullptr);

    restore (p(), tree);
    p().setSlotName (4, "renamed");
    auto& state = p().getTreeState().state;
    const auto consumed = state.getChildWithName ("vlmSlots");
    const auto consumedAt = state.indexOf (consumed);
    ASSERT_EQ (consumed.getNumChildren(), 20);

    const auto first = save (p());
    const auto saved = treeOf (first);
    const auto n = saved.getNumChildren();
    ASSERT_GE (n, 5);
    EXPECT_TRUE (saved.getChild (n - 5).hasType ("PARAM"));
    EXPECT_TRUE (saved.getChild (n - 4).hasType ("future"));
    EXPECT_TRUE (saved.getChild (n - 3).hasType ("later"));
    EXPECT_EQ (saved.getChild (n - 2).getProperty ("count"), juce::var (3));
    const auto slots = saved.getChild (n - 1);
    EXPECT_TRUE (slots.hasType ("vlmSlots"));
    EXPECT_EQ (slots.getProperty ("count"), juce::var (20));
    ASSERT_EQ (slots.getNumChildren(), 20);
    EXPECT_EQ (slots.getChild (4).getProperty ("name"), juce::var ("renamed"));
    EXPECT_EQ (slots.getChild (19).getProperty ("name"), juce::var ("Slot 19"));

    // The applied tree is left as the restore made it, and saving again gives the same bytes.
    EXPECT_EQ (state.getChildWithName ("vlmSlots"), consumed);
    EXPECT_EQ (state.indexOf (consumed), consumedAt);
    EXPECT_EQ (consumed.getNumChildren(), 20);
    EXPECT_EQ (save (p()), first);
}

TEST_F (RestoreWhilePlaying, APlayingVoiceStopsAfterARestore)
{
    rampSlot (0, 60, 7, 0, 127, 2.0f);
    block (512, { vlm::test::noteOn (0, 60) });
    ASSERT_EQ (copy->getScheduler().activeCount(), 1);

    juce::MemoryBlock state;
    copy->getStateInformation (state);
    copy->setStateInformation (state.getData(), (int) state.getSize());
    block (512);
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
}
