// A restore of the very bytes the copy last restored, into a copy that has not changed since,
// skips reading and applying them. It must never keep a change the bytes do not hold, and must
// still reset everything a restore resets.

#include "StateFixture.h"

#include <functional>

using vlm::Field;

namespace
{
// SetUp() leaves the copy exactly as a restore of `applied` leaves it, so a test starts with the
// short cut ready to be taken. Each test then changes the copy, or does not, restores again and
// compares a fresh save with `expected`.
class RestoreShortcut : public vlm::test::StateFixture
{
protected:
    /** A copy with values, names, drawings, tempo curves, fans and note sets on a few slots,
        restored once from its own bytes: `applied` are the bytes of that restore and `expected`
        what the copy saved right after it. */
    void SetUp() override
    {
        p().setSlotCount (6);
        for (int slot = 0; slot < 6; ++slot)
        {
            p().setParam (slot, Field::cc, (float) (20 + slot));
            p().setParam (slot, Field::note, (float) (60 + slot));
            p().setSlotName (slot, "Slot " + juce::String (slot));
            p().setDrawn (slot, vlm::test::clipOf ({ 0.0f, 100.0f, (float) slot * 10.0f }));
            p().setTempo (slot, vlm::test::clipOf ({ 1.0f, 2.0f, 1.5f }));
            vlm::NoteSet notes;
            // The lowest note equals the slot's note value, 60 + slot. A set whose lowest note
            // differs from it is not saved and would be missing from the bytes.
            notes.add (60 + slot);
            notes.add (70 + slot);
            p().setTriggerNotes (slot, notes);
            vlm::Fan fan;
            fan.count = 2;
            fan.targets[0] = { 7, slot };
            fan.targets[1] = { 8, 100 + slot };
            // putFanLocked() and publishFanLocked() run with the slot lock held by the caller. The
            // guard is the last declaration in the loop body, so the lock is free again before the
            // next slot's setters and before the save below.
            const std::lock_guard<std::mutex> lock (p().getSlotLock());
            p().putFanLocked (slot, fan);
            p().publishFanLocked (slot);
        }
        applied = save (p());
        restore (p(), applied);
        // Saved after the restore, not before it, so that later saves are compared with what a
        // restored copy writes.
        expected = save (p());
    }

    /** Restores the applied bytes again; true when the restore took the short cut (the parameter
        state kept its tree instead of reading a new one). */
    bool restoreAgain()
    {
        // A juce::ValueTree is a handle, and == asks whether two handles share one tree, not
        // whether the contents match. A tree read anew from the same bytes therefore compares
        // unequal, and holding the old one here keeps it alive for the comparison.
        const auto before = p().getTreeState().state;
        restore (p(), applied);
        return p().getTreeState().state == before;
    }

    juce::MemoryBlock applied, expected;
};

// One row of the parameterised test: `what` labels it in failure output and gives the test its
// name, and `make` applies the change to a restored copy.
struct Change
{
    const char* what;
    std::function<void (VlmProcessor&)> make;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo (const Change& change, std::ostream* out)
{
    *out << change.what;
}

// A row must change what the copy saves, or the assertion in the test rejects it. Rows reach the
// copy through its setters, through a host notification, or straight through the parameter state's
// tree.
const std::vector<Change> kChanges {
    { "quiet parameter write", [] (VlmProcessor& c) { c.setParam (1, Field::cc, 77.0f); } },
    { "host parameter change", [] (VlmProcessor& c) { c.getParam (2, Field::end)->setValueNotifyingHost (0.25f); } },
    { "output parameter", [] (VlmProcessor& c) { c.setOutput (vlm::Output::both); } },
    { "slot name", [] (VlmProcessor& c) { c.setSlotName (0, "changed"); } },
    { "drawing",
      [] (VlmProcessor& c) {
          c.setDrawn (1, vlm::test::clipOf ({ 5.0f, 6.0f }));
      } },
    { "drawing removed", [] (VlmProcessor& c) { c.setDrawn (4, vlm::DrawnClip {}); } },
    { "tempo curve",
      [] (VlmProcessor& c) {
          c.setTempo (2, vlm::test::clipOf ({ 1.0f, 3.0f }));
      } },
    { "tempo range",
      [] (VlmProcessor& c) {
          c.setTempoRange (3, { 0.1f, 10.0f });
      } },
    { "trigger notes",
      [] (VlmProcessor& c)
      {
          vlm::NoteSet notes;
          // Slot 3 has note 60 + 3 = 63, so this set still starts at the slot's own note and is
          // saved in place of 63 and 73.
          notes.add (63);
          notes.add (64);
          c.setTriggerNotes (3, notes);
      } },
    { "fan",
      [] (VlmProcessor& c)
      {
          vlm::Fan fan;
          fan.count = 1;
          fan.targets[0] = { 99, 99 };
          const std::lock_guard<std::mutex> lock (c.getSlotLock());
          c.putFanLocked (5, fan);
          c.publishFanLocked (5);
      } },
    { "slot count", [] (VlmProcessor& c) { c.setSlotCount (9); } },
    { "editor zoom", [] (VlmProcessor& c) { c.setEditorZoom (2.0f); } },
    { "output lock", [] (VlmProcessor& c) { c.setOutputLocked (true); } },
    { "output port", [] (VlmProcessor& c) { c.setOutputPort ("Elsewhere", 42); } },
    { "preset", [] (VlmProcessor& c) { c.setPresetMark ("u:Live/Other", "Other"); } },
    { "property added to the tree",
      [] (VlmProcessor& c) { c.getTreeState().state.setProperty ("stray", 1, nullptr); } },
    { "child added to the tree",
      [] (VlmProcessor& c) { c.getTreeState().state.appendChild (juce::ValueTree ("stray"), nullptr); } },
    { "value changed in the tree",
      [] (VlmProcessor& c)
      {
          // The copied handle still refers to the live tree, so the write bypasses the parameter
          // and the processor's setters. Parameter ids count slots from 1: s1_end belongs to slot
          // index 0.
          auto tree = c.getTreeState().state;
          for (auto child : tree)
              if (child.hasType ("PARAM") && child.getProperty ("id").toString() == "s1_end")
                  child.setProperty ("value", 3.0, nullptr);
      } },
};
} // namespace

TEST_F (RestoreShortcut, TheSameBytesIntoAnUnchangedCopyTakeTheShortCutAndGiveTheSameCopy)
{
    // Saving in between changes nothing either.
    save (p());
    // Done twice, because a restore by the short cut must leave the copy ready to take it again.
    EXPECT_TRUE (restoreAgain());
    EXPECT_TRUE (save (p()) == expected);
    EXPECT_TRUE (restoreAgain());
    EXPECT_TRUE (save (p()) == expected);
}

class EveryChange : public RestoreShortcut, public ::testing::WithParamInterface<Change>
{
};

TEST_P (EveryChange, MadeSinceTheRestoreIsUndoneByRestoringTheSameBytes)
{
    GetParam().make (p());
    // If the save still equalled `expected`, the last comparison would pass without the restore
    // having undone anything.
    ASSERT_FALSE (save (p()) == expected) << "the change is one the bytes do not hold";
    restore (p(), applied);
    EXPECT_TRUE (save (p()) == expected);
}

INSTANTIATE_TEST_SUITE_P (RestoreShortcut, EveryChange, ::testing::ValuesIn (kChanges),
                          [] (const ::testing::TestParamInfo<Change>& row)
                          {
                              // GoogleTest accepts only letters, digits and underscores in these
                              // names, so "slot name" becomes "slotname". Two rows that differ
                              // only in case, spaces or digits would get the same name and be
                              // refused.
                              auto name = juce::String (row.param.what).toLowerCase();
                              return name.retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString();
                          });

TEST_F (RestoreShortcut, AMarkSetSinceTheRestoreIsCleared)
{
    // The mark is read back directly rather than looked for in the saved bytes.
    p().setMark (2, "u:Live/Mark");
    restore (p(), applied);
    EXPECT_EQ (p().getMark (2), juce::String());
}

TEST_F (RestoreShortcut, TheShortCutStillResetsWhatEveryRestoreResets)
{
    // Read before the restore, since the checks below are about change: new tokens that still
    // differ between slots, a load revision up by exactly one and a higher drawing revision. The
    // name and the three drawn points from SetUp() must survive.
    const auto token = p().getSlotToken (0);
    const auto revision = p().getLoadRevision();
    const auto drawing = p().getDrawnRevision (1);

    ASSERT_TRUE (restoreAgain());
    EXPECT_NE (p().getSlotToken (0), token);
    EXPECT_NE (p().getSlotToken (0), p().getSlotToken (1));
    EXPECT_EQ (p().getLoadRevision(), revision + 1);
    EXPECT_GT (p().getDrawnRevision (1), drawing);
    EXPECT_EQ (p().getSlotName (3), "Slot 3");
    EXPECT_EQ (p().store().readDrawnForAudio (1).count, 3u);
}

TEST_F (RestoreShortcut, OtherBytesOfTheSameSizeAreReadAndApplied)
{
    auto tree = treeOf (applied);
    // s2_cc is slot index 1, whose value in `applied` is 20 + 1 = 21. The equal size asserted
    // below means that comparing sizes alone could not tell the two blocks apart.
    param (tree, "s2_cc").setProperty ("value", 101.0, nullptr);
    const auto other = bytesOf (tree);
    ASSERT_EQ (other.getSize(), applied.getSize());

    restore (p(), other);
    EXPECT_EQ (p().rawValue (1, Field::cc), 101.0f);
    // The last restored bytes are now `other`, so the first block has to be read in full again
    // although this copy restored it earlier.
    restore (p(), applied);
    EXPECT_EQ (p().rawValue (1, Field::cc), 21.0f);
    EXPECT_TRUE (save (p()) == expected);
}
