// The host's state restore: refusals with their log line, versions, repairs of bad values, and
// what a restore resets.

#include "StateFixture.h"

#include "processor/Concert.h"
#include "state/StateFormat.h"

#include <functional>
#include <string>
#include <string_view>

using vlm::Field;

namespace
{
// Each test edits a tree from base(), restores it into p() and then asks p(), or a second save,
// what came of it.
class StateRestore : public vlm::test::StateFixture
{
protected:
    /** A fresh copy's saved tree, the base of every case. */
    juce::ValueTree base()
    {
        // Comes from another copy, so the marks set on p() are not in the tree and a restore that
        // wrongly went through would overwrite them.
        auto other = vlm::test::makeCopy();
        return treeOf (save (*other));
    }

    // A ValueTree is a handle to a shared node, so edits to the result reach the caller's tree
    // although it is passed by value.
    juce::ValueTree slots (juce::ValueTree tree) { return tree.getChildWithName ("vlmSlots"); }

    /** Marks the copy so that a refused restore can be seen to have left it alone. */
    void markCopy()
    {
        p().setParam (0, Field::cc, 99.0f);
        p().setSlotName (0, "kept");
    }

    void expectMarked()
    {
        EXPECT_EQ (p().rawValue (0, Field::cc), 99.0f);
        EXPECT_EQ (p().getSlotName (0), "kept");
    }
};

juce::MemoryBlock withoutLastByte (juce::MemoryBlock block)
{
    // The block must not be empty, or the size would wrap round.
    block.setSize (block.getSize() - 1);
    return block;
}

/** The blob with its first run of `from` replaced by `to`, a run of the same length. */
juce::MemoryBlock respelt (juce::MemoryBlock block, const std::string& from, const std::string& to)
{
    // Searched as a view with an explicit length because the bytes contain zeros. The lengths must
    // match so that nothing after the run moves and the rest of the blob still parses. If the run
    // isn't found, the test fails and the block comes back unchanged.
    const auto* data = static_cast<const char*> (block.getData());
    const std::string_view all (data, block.getSize());
    const auto at = all.find (from);
    EXPECT_NE (at, std::string_view::npos) << from;
    EXPECT_EQ (from.size(), to.size());
    if (at != std::string_view::npos)
        block.copyFrom (to.data(), (int) at, to.size());
    return block;
}

// One way to spoil a good state: the function gets a fresh tree, may edit it freely and returns
// the bytes to restore.
struct Refusal
{
    const char* name;
    std::function<juce::MemoryBlock (juce::ValueTree)> bytes;
};
} // namespace

TEST_F (StateRestore, RefusedBlobsChangeNothingAndLogTheirSize)
{
    using B = vlm::test::StateBytes;
    const std::vector<Refusal> cases {
        { "last byte cut", [] (juce::ValueTree t) { return withoutLastByte (B::bytesOf (t)); } },
        { "another type",
          [] (juce::ValueTree t)
          {
              juce::ValueTree other ("Other");
              // Everything under the root is carried over, so the root's type is the one
              // difference from a good state.
              other.copyPropertiesAndChildrenFrom (t, nullptr);
              return B::bytesOf (other);
          } },
        { "no version",
          [] (juce::ValueTree t)
          {
              t.removeProperty ("ostraSchemaVersion", nullptr);
              return B::bytesOf (t);
          } },
        { "version 4",
          [] (juce::ValueTree t)
          {
              // One above the version that a save writes.
              t.setProperty ("ostraSchemaVersion", 4, nullptr);
              return B::bytesOf (t);
          } },
        { "version 3.5",
          [] (juce::ValueTree t)
          {
              // A plain conversion to int would turn this into the valid version 3.
              t.setProperty ("ostraSchemaVersion", 3.5, nullptr);
              return B::bytesOf (t);
          } },
        { "version NaN",
          [] (juce::ValueTree t)
          {
              t.setProperty ("ostraSchemaVersion", std::nan (""), nullptr);
              return B::bytesOf (t);
          } },
        { "version 2 with fewer slots than its count",
          [] (juce::ValueTree t)
          {
              // The tree has 16 slot children, fewer than the 20 claimed. Version 1 is allowed the
              // same mismatch, as VersionOneIsMigrated shows.
              t.setProperty ("ostraSchemaVersion", 2, nullptr);
              t.getChildWithName ("vlmSlots").setProperty ("count", 20, nullptr);
              return B::bytesOf (t);
          } },
        { "version 3 without slots",
          [] (juce::ValueTree t)
          {
              t.removeChild (t.getChildWithName ("vlmSlots"), nullptr);
              return B::bytesOf (t);
          } },
        { "slots without a count",
          [] (juce::ValueTree t)
          {
              t.getChildWithName ("vlmSlots").removeProperty ("count", nullptr);
              return B::bytesOf (t);
          } },
        { "a count that is not finite",
          [] (juce::ValueTree t)
          {
              t.getChildWithName ("vlmSlots").setProperty ("count", std::numeric_limits<double>::infinity(), nullptr);
              return B::bytesOf (t);
          } },
        { "not a tree at all", [] (juce::ValueTree) { return juce::MemoryBlock ("garbage", 7); } },
        // Bytes the reader takes, but that the tree does not write back as they are.
        { "a count in a longer form than the writer's",
          [] (juce::ValueTree t)
          {
              auto bytes = withoutLastByte (B::bytesOf (t)); // the last node's child count, 0
              // The stream writes an int as a length byte followed by that many value bytes, and
              // zero as a single 0. Here the length is 1 and the value byte 0, so the reader gets
              // the same zero from one byte more.
              bytes.append ("\x01\x00", 2);
              return bytes;
          } },
        { "a slot name in a longer UTF-8 spelling than the writer's",
          [] (juce::ValueTree t)
          {
              // The bytes c1 91 are a two-byte spelling of a single Q (1 * 64 + 17 = 81). The name
              // has two letters so that the replacement has the same length.
              t.getChildWithName ("vlmSlots").getChild (0).setProperty ("name", "QQ", nullptr);
              return respelt (B::bytesOf (t), std::string ("QQ\0", 3), std::string ("\xc1\x91\0", 3));
          } },
        { "a property name the framework reads as another's",
          [] (juce::ValueTree t)
          {
              // Held for the whole test, so that the framework's pool keeps this spelling.
              static const juce::Identifier kept (")lockOutput");
              t.setProperty (kept, true, nullptr);
              // The two spellings differ in the top bit of their first byte: 0x29 against 0xa9.
              // The 12 counts the closing zero, which an ordinary string literal would lose on
              // conversion.
              return respelt (B::bytesOf (t), std::string (")lockOutput\0", 12), std::string ("\xa9lockOutput\0", 12));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Marked again for each case, so that one restore that goes through does not fail the
        // cases after it.
        markCopy();
        const auto bytes = c.bytes (base());
        restore (p(), bytes);
        expectMarked();
        EXPECT_EQ (lastLogLine(), "a saved state of " + std::to_string (bytes.getSize()) + " bytes couldn't be read");
    }
}

TEST_F (StateRestore, NullEmptyNegativeAndOversizedDataAreRefusedBeforeParsing)
{
    markCopy();
    const auto good = save (p());

    // The size is logged as it was passed, even without data; the negative one below is logged as
    // 0.
    p().setStateInformation (nullptr, 100);
    EXPECT_EQ (lastLogLine(), "a saved state of 100 bytes couldn't be read");
    p().setStateInformation (good.getData(), 0);
    EXPECT_EQ (lastLogLine(), "a saved state of 0 bytes couldn't be read");
    p().setStateInformation (good.getData(), -5);
    EXPECT_EQ (lastLogLine(), "a saved state of 0 bytes couldn't be read");

    // A valid state followed by padding beyond the limit.
    juce::MemoryBlock huge (64 * 1024 * 1024 + 1, true);
    // These bytes restore on their own and bytes after a complete tree are allowed, so the size,
    // one byte over 64 MiB, is the sole ground for refusing.
    huge.copyFrom (good.getData(), 0, good.getSize());
    p().setStateInformation (huge.getData(), (int) huge.getSize());
    EXPECT_EQ (lastLogLine(), "a saved state of 67108865 bytes couldn't be read");
    expectMarked();
}

TEST_F (StateRestore, BytesAfterACompleteTreeAreAllowed)
{
    auto tree = base();
    // The new name shows that the state was applied, not merely accepted without a log line.
    tree.getChildWithName ("vlmSlots").getChild (0).setProperty ("name", "restored", nullptr);
    auto bytes = bytesOf (tree);
    bytes.append ("tail", 4);
    restore (p(), bytes);
    EXPECT_EQ (p().getSlotName (0), "restored");
}

TEST_F (StateRestore, VersionOneIsMigrated)
{
    auto tree = base();
    tree.setProperty ("ostraSchemaVersion", 1, nullptr);
    // Version 1 may claim more slots than it has children: the count of 20 stands although 16 are
    // listed.
    slots (tree).setProperty ("count", 20, nullptr);
    restore (p(), tree);
    EXPECT_EQ (p().getSlotCount(), 20);

    // Version 1 may also come without a slot list, which gives 16 slots. The save that follows
    // writes version 3 and a full list.
    tree.removeChild (slots (tree), nullptr);
    restore (p(), tree);
    EXPECT_EQ (p().getSlotCount(), 16);
    const auto again = savedTree();
    EXPECT_EQ ((int) again.getProperty ("ostraSchemaVersion"), 3);
    EXPECT_EQ ((int) slots (again).getProperty ("count"), 16);
}

TEST_F (StateRestore, SlotCountsAreHeldToTheirRange)
{
    auto tree = base();
    slots (tree).setProperty ("count", 0, nullptr);
    restore (p(), tree);
    EXPECT_EQ (p().getSlotCount(), 1);

    // Brings the 16 children up to 300, so that the count below doesn't exceed the list and the
    // upper bound of 256 is what gets tested.
    for (int i = 16; i < 300; ++i)
        slots (tree).appendChild (juce::ValueTree ("padding"), nullptr);
    slots (tree).setProperty ("count", 300, nullptr);
    restore (p(), tree);
    EXPECT_EQ (p().getSlotCount(), 256);
}

TEST_F (StateRestore, UnusableNumbersAreDroppedBeforeTheParametersSeeThem)
{
    // Moves the value off its default first, so that a dropped value can be told from one left
    // alone. Ids count slots from one, so s3_cc is slot 2 here.
    p().setParam (2, Field::cc, 99.0f);
    auto tree = base();
    param (tree, "s3_cc").setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
    // Both numbers are beyond a 32-bit int, yet just the double is dropped; the 64-bit integer
    // goes through to the next save.
    tree.setProperty ("bigDouble", 3.0e9, nullptr);
    tree.setProperty ("bigInt", (juce::int64) 5'000'000'000, nullptr);
    restore (p(), tree);

    EXPECT_EQ (p().rawValue (2, Field::cc), 23.0f); // its default
    const auto again = savedTree();
    EXPECT_FALSE (again.hasProperty ("bigDouble"));
    EXPECT_TRUE (again.hasProperty ("bigInt"));
}

TEST_F (StateRestore, AParameterTheBlobDoesNotNameTakesItsDefault)
{
    auto tree = base();
    tree.removeChild (param (tree, "s5_cc"), nullptr);
    tree.removeChild (param (tree, "output"), nullptr);

    // Set away from their defaults before the restore, to show that a parameter missing from the
    // tree is reset and does not keep the copy's current value.
    p().setParam (4, Field::cc, 99.0f);
    p().setOutput (vlm::Output::both);
    restore (p(), tree);
    EXPECT_EQ (p().rawValue (4, Field::cc), 25.0f);
    EXPECT_EQ (p().getOutput(), vlm::Output::velmoraPort);
}

TEST_F (StateRestore, SlotChildrenAreReadByIndex)
{
    auto tree = base();
    auto list = slots (tree);
    list.getChild (0).setProperty ("name", "first", nullptr);
    // The index property decides the slot, not the child's position. Indices 300 and -1 are
    // skipped, which leaves slots 1 and 2 without a name. Child 3 claims index 0 again, and the
    // later child wins. The 50-letter name is cut to 40.
    list.getChild (1).setProperty ("index", 300, nullptr);
    list.getChild (1).setProperty ("name", "ignored", nullptr);
    list.getChild (2).setProperty ("index", -1, nullptr);
    list.getChild (2).setProperty ("name", "ignored too", nullptr);
    list.getChild (3).setProperty ("index", 0, nullptr);
    list.getChild (3).setProperty ("name", "second", nullptr);
    list.getChild (4).setProperty ("name", juce::String::repeatedString ("n", 50), nullptr);
    restore (p(), tree);

    EXPECT_EQ (p().getSlotName (0), "second");
    EXPECT_EQ (p().getSlotName (1), "");
    EXPECT_EQ (p().getSlotName (2), "");
    EXPECT_EQ (p().getSlotName (4).length(), 40);
}

TEST_F (StateRestore, FansAndTriggerSetsAreReadForgivingly)
{
    auto tree = base();
    // "x" and "12" are no pairs and are skipped, while 200:99999 is pulled into range as
    // 127:16383, which leaves two targets.
    slots (tree).getChild (0).setProperty ("fan", "5:7 x 200:99999 12", nullptr);
    // The reversed range 40-38 is read as 38 to 40. "abc", "128" and "7-" are skipped: a note out
    // of range is dropped, not pulled in as a fan number is.
    slots (tree).getChild (0).setProperty ("notes", "36 40-38 abc 128 7-", nullptr);
    slots (tree).getChild (1).setProperty ("notes", "36 40-38", nullptr); // slot 2's note is 37
    restore (p(), tree);

    const auto fan = p().getFan (0);
    ASSERT_EQ (fan.count, 2);
    EXPECT_EQ (fan.targets[0], (vlm::FanTarget { 5, 7 }));
    EXPECT_EQ (fan.targets[1], (vlm::FanTarget { 127, 16383 }));
    EXPECT_EQ (p().getFanSize (0), 2);

    vlm::NoteSet expected;
    for (auto n : { 36, 38, 39, 40 })
        expected.add (n);
    // A set counts if it contains the slot's own note. The second slot's set of 36 and 38 to 40
    // lacks 37, so that slot is left with its single note.
    EXPECT_EQ (p().getTriggerNotes (0), expected);
    EXPECT_EQ (p().getTriggerNotes (1), vlm::NoteSet::of (37));
}

TEST_F (StateRestore, TempoCurvesAndRangesAreRepaired)
{
    struct Case
    {
        std::vector<float> values;
        float low, high;
        bool curve;
        vlm::TempoRange range;
    };
    // A flat line at 1 is no tempo curve. In the second row the value 2 lies above the saved high
    // of 1.25, so the range grows to hold it. In the third, low and high are equal and the high is
    // raised to 1.05, more than the curve's 1.01 needs.
    const std::vector<Case> cases {
        { { 1.0f, 1.0f }, 0.625f, 1.25f, false, { 0.625f, 1.25f } },
        { { 1.0f, 2.0f }, 0.625f, 1.25f, true, { 0.625f, 2.0f } },
        { { 1.0f, 1.01f }, 1.0f, 1.0f, true, { 1.0f, 1.05f } },
    };

    for (const auto& c : cases)
    {
        auto tree = base();
        juce::ValueTree tempo ("tempo");
        tempo.setProperty ("low", c.low, nullptr);
        tempo.setProperty ("high", c.high, nullptr);
        for (size_t i = 0; i < c.values.size(); ++i)
        {
            juce::ValueTree point ("point");
            // Spreads the points evenly from 0 to 1, which needs at least two values to avoid
            // dividing by zero.
            point.setProperty ("x", (double) i / (double) (c.values.size() - 1), nullptr);
            point.setProperty ("value", c.values[i], nullptr);
            tempo.appendChild (point, nullptr);
        }
        slots (tree).getChild (0).appendChild (tempo, nullptr);
        restore (p(), tree);

        EXPECT_EQ (p().hasTempoCurve (0), c.curve);
        EXPECT_FLOAT_EQ (p().getTempoRange (0).low, c.range.low);
        EXPECT_FLOAT_EQ (p().getTempoRange (0).high, c.range.high);
    }
}

TEST_F (StateRestore, PortIdsAreTrustedOnlyWithTheirName)
{
    auto tree = base();
    tree.setProperty ("vlmDesk", "qu-16", nullptr);
    tree.setProperty ("vlmDeskPort", "Desk", nullptr);
    // Id 5 belongs to a port named "Other", not "Desk", so it is read as 0. The output port's id
    // below has the right name but is 2.5, no whole number, and becomes 0 too. Both port names are
    // kept.
    tree.setProperty ("vlmDeskPortId", 5, nullptr);
    tree.setProperty ("vlmDeskPortIdName", "Other", nullptr);
    tree.setProperty ("vlmOutputPort", "Out", nullptr);
    tree.setProperty ("vlmOutputPortId", 2.5, nullptr);
    tree.setProperty ("vlmOutputPortIdName", "Out", nullptr);
    restore (p(), tree);

    const auto again = savedTree();
    EXPECT_EQ (again.getProperty ("vlmOutputPort").toString(), "Out");
    EXPECT_EQ ((int) again.getProperty ("vlmOutputPortId"), 0);
    EXPECT_EQ (vlm::concert::currentChoice().port, "Desk");
    EXPECT_EQ (vlm::concert::currentChoice().portId, 0);
}

TEST_F (StateRestore, ConsoleIdsOfOtherVersionsAreKeptOnlyWhenTheyLookLikeIds)
{
    // Small letters, digits and hyphens pass. A space or capitals, or 33 characters, make the id
    // come back empty.
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { "future-desk-2", "future-desk-2" },
        { "Has Capitals", "" },
        { juce::String::repeatedString ("a", 33), "" },
    };
    for (const auto& [saved, kept] : cases)
    {
        {
            // The choice is shared outside the copies, so it is emptied for each case; a desk kept
            // from the last one could hide a refusal. The inner block frees the lock before base()
            // saves, which reads the choice.
            const std::lock_guard<std::mutex> lock (vlm::concert::deskLock);
            vlm::concert::deskChoice = {};
        }
        auto tree = base();
        tree.setProperty ("vlmDesk", saved, nullptr);
        restore (p(), tree);
        EXPECT_EQ (vlm::concert::currentChoice().desk, kept) << saved;
    }
}

TEST_F (StateRestore, SavedNamesAreTakenOnce)
{
    auto tree = base();
    tree.setProperty ("vlmPlace", "Strip A", nullptr);
    tree.setProperty ("vlmCopyName", "Lead", nullptr);
    restore (p(), tree);
    EXPECT_EQ (p().getPlaceName(), "Strip A");
    EXPECT_EQ (p().getGivenName(), "Lead");

    // The copy has both names by now, so different ones in a later state are ignored.
    tree.setProperty ("vlmPlace", "Strip B", nullptr);
    tree.setProperty ("vlmCopyName", "Other", nullptr);
    restore (p(), tree);
    EXPECT_EQ (p().getPlaceName(), "Strip A");
    EXPECT_EQ (p().getGivenName(), "Lead");
}

TEST_F (StateRestore, ARestoreVoidsAnOpenStepAndEmptiesTheHistory)
{
    p().beginStep ("Edit");
    p().watchValues ({ 0 }, { Field::cc });
    p().setParam (0, Field::cc, 90.0f);

    // The restore comes while the step is still open. If endStep() then recorded it, an undo would
    // put a value from before the restore into the newly loaded state.
    restore (p(), base());
    p().endStep();
    EXPECT_FALSE (p().canUndo());
    EXPECT_FALSE (p().canRedo());
}

TEST_F (StateRestore, ARestoreGivesEverySlotAFreshTokenAndMovesTheLoadRevision)
{
    const auto token = p().getSlotToken (0);
    const auto revision = p().getLoadRevision();
    restore (p(), base());
    // Slots get different tokens from their old ones and from each other, so a token held from
    // before the restore no longer matches.
    EXPECT_NE (p().getSlotToken (0), token);
    EXPECT_NE (p().getSlotToken (0), p().getSlotToken (1));
    EXPECT_EQ (p().getLoadRevision(), revision + 1);
}

TEST_F (StateRestore, APresetIdOutsideTheLibrarysFormIsDroppedWithALogLine)
{
    // An id with ".." in its path and an absolute path are both dropped. The preset's name goes
    // with the id: "Pad" is kept in the first row and emptied in the others.
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { "u:Live/Pad", "u:Live/Pad" },
        { "u:Live/../../X", "" },
        { "/Users/someone/Pad", "" },
    };
    for (const auto& [saved, kept] : cases)
    {
        auto tree = base();
        tree.setProperty ("vlmPresetId", saved, nullptr);
        tree.setProperty ("vlmPresetName", "Pad", nullptr);
        restore (p(), tree);
        EXPECT_EQ (p().getPresetId(), kept) << saved;
        EXPECT_EQ (p().getPresetName(), kept.isEmpty() ? "" : "Pad");
        if (kept.isEmpty())
        {
            EXPECT_EQ (lastLogLine(), "a saved state's preset id wasn't a library id and was dropped");
        }
    }
}
