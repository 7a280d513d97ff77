// The host's state save: the tree's shape and property kinds, slot data, quiet writes reaching
// the saved state, and the counting of the host's saves.

#include "StateFixture.h"

#include "platform/HostClock.h"
#include "processor/Concert.h"

using vlm::Field;

namespace
{
// Each test sets up a copy, saves it and looks at the tree that comes out, down to the kind of
// each property, since a reader can tell an int from a double.
class StateSave : public vlm::test::StateFixture
{
protected:
    juce::ValueTree slotTree (const juce::ValueTree& tree, int index)
    {
        // Looks up by position, which in a saved tree is the slot's index.
        return tree.getChildWithName ("vlmSlots").getChild (index);
    }

    void putFan (int slot, int targets)
    {
        vlm::Fan fan;
        fan.count = targets;
        // Gives entries that are easy to trace in the saved text: target 0 is 0:100 and target 126
        // is 126:226.
        for (int i = 0; i < targets; ++i)
            fan.targets[(size_t) i] = { i, 100 + i };
        // Held across both calls, so that no other holder of the lock can come between storing the
        // fan and publishing it.
        const std::lock_guard<std::mutex> lock (p().getSlotLock());
        p().putFanLocked (slot, fan);
        p().publishFanLocked (slot);
    }

    static vlm::NoteSet setOf (std::initializer_list<int> notes)
    {
        vlm::NoteSet set;
        for (auto n : notes)
            set.add (n);
        return set;
    }
};

bool isKind (const juce::var& v, const std::string& kind)
{
    if (kind == "int")
        return v.isInt();
    if (kind == "bool")
        return v.isBool();
    if (kind == "double")
        return v.isDouble();
    // Any word other than the three above is tested as a string, so a misspelt kind in a table
    // would end up here.
    return v.isString();
}
} // namespace

TEST_F (StateSave, AFreshCopySavesEveryParameterAtItsDefaultAndSixteenEmptySlots)
{
    const auto tree = savedTree();
    ASSERT_TRUE (tree.hasType ("Velmora"));

    int params = 0;
    for (const auto& child : tree)
    {
        if (! child.hasType ("PARAM"))
            continue;
        // The slot list is a child of the same root, so PARAM children are counted separately and
        // compared with the full number of parameters.
        ++params;
        auto* parameter = p().getTreeState().getParameter (child.getProperty ("id").toString());
        ASSERT_NE (parameter, nullptr);
        EXPECT_TRUE (child.getProperty ("value").isDouble());
        // Saved values are in real units, not 0 to 1, so the default is converted before
        // comparing.
        EXPECT_FLOAT_EQ ((float) (double) child.getProperty ("value"),
                         parameter->convertFrom0to1 (parameter->getDefaultValue()));
    }
    EXPECT_EQ (params, vlm::kNumParameters);

    const auto slots = tree.getChild (tree.getNumChildren() - 1);
    ASSERT_TRUE (slots.hasType ("vlmSlots"));
    EXPECT_TRUE (slots.getProperty ("count").isInt());
    EXPECT_EQ ((int) slots.getProperty ("count"), 16);
    ASSERT_EQ (slots.getNumChildren(), 16);
    for (int i = 0; i < 16; ++i)
    {
        const auto slot = slots.getChild (i);
        EXPECT_TRUE (slot.hasType ("slot"));
        // Index and name alone: an empty slot writes no fan, notes or drawing.
        EXPECT_EQ (slot.getNumProperties(), 2);
        EXPECT_EQ ((int) slot.getProperty ("index"), i);
        EXPECT_EQ (slot.getProperty ("name").toString(), "");
        EXPECT_EQ (slot.getNumChildren(), 0);
    }
}

TEST_F (StateSave, RootPropertiesHaveTheirKindsAndZoomOnlyOnceSet)
{
    const std::vector<std::pair<const char*, std::string>> kinds {
        { "vlmPresetId", "string" },   { "vlmPresetName", "string" },     { "vlmLockOutput", "bool" },
        { "vlmLockThru", "bool" },     { "vlmNoteOff", "int" },           { "vlmPressAgain", "int" },
        { "vlmOutputPort", "string" }, { "vlmOutputPortId", "int" },      { "vlmOutputPortIdName", "string" },
        { "vlmDesk", "string" },       { "vlmDeskChannel", "int" },       { "vlmDeskPort", "string" },
        { "vlmDeskPortId", "int" },    { "vlmDeskPortIdName", "string" }, { "vlmPlace", "string" },
        { "vlmCopyName", "string" },   { "ostraSchemaVersion", "int" },
    };

    auto tree = savedTree();
    // Makes the table complete as well as correct: a new root property fails here until it gets a
    // row.
    EXPECT_EQ (tree.getNumProperties(), (int) kinds.size());
    for (const auto& [key, kind] : kinds)
        EXPECT_TRUE (isKind (tree.getProperty (key), kind)) << key;
    EXPECT_FALSE (tree.hasProperty ("vlmEditorZoom"));
    EXPECT_EQ ((int) tree.getProperty ("ostraSchemaVersion"), 3);

    p().setEditorZoom (1.25f);
    tree = savedTree();
    EXPECT_TRUE (tree.getProperty ("vlmEditorZoom").isDouble());
    EXPECT_DOUBLE_EQ ((double) tree.getProperty ("vlmEditorZoom"), 1.25);
}

TEST_F (StateSave, QuietWritesReachTheSavedStateAndComeBack)
{
    // Every setter that writes a parameter without telling the host.
    p().setParam (0, Field::cc, 50.0f);
    // writeQuietly takes a value from 0 to 1, so the length of 7.5 is converted first.
    p().writeQuietly (*p().getParam (3, Field::len), p().getParam (3, Field::len)->convertTo0to1 (7.5f));
    p().setOutput (vlm::Output::both);
    p().setThru (vlm::Thru::none);
    p().setTriggerNotes (5, setOf ({ 40, 43 }));
    auto curve = vlm::test::clipOf ({ 2.0f, 1.0f });
    p().setTempoFrom (6, curve, 100.0, {}, true);
    const auto tempo = p().rawValue (6, Field::bpm);
    // Were the tempo still 120, the comparison after the restore could pass without anything
    // having been saved.
    ASSERT_NE (tempo, 120.0f);

    const auto tree = savedTree();
    EXPECT_EQ (valueOf (tree, "s1_cc"), 50.0);
    EXPECT_FLOAT_EQ ((float) valueOf (tree, "s4_len"), 7.5f);

    auto fresh = vlm::test::makeCopy();
    restore (*fresh, bytesOf (tree));
    EXPECT_EQ (fresh->rawValue (0, Field::cc), 50.0f);
    EXPECT_FLOAT_EQ (fresh->rawValue (3, Field::len), 7.5f);
    EXPECT_EQ (fresh->getOutput(), vlm::Output::both);
    EXPECT_EQ (fresh->getThru(), vlm::Thru::none);
    // Setting the trigger set also moved the slot's own note to 40, the lowest of the set.
    EXPECT_EQ (fresh->rawValue (5, Field::note), 40.0f);
    EXPECT_EQ (fresh->getTriggerNotes (5), setOf ({ 40, 43 }));
    EXPECT_EQ (fresh->rawValue (6, Field::bpm), tempo);
}

TEST_F (StateSave, FansAreSavedOnlyWithTargets)
{
    // A fan with no targets leaves the property out altogether instead of saving an empty text.
    putFan (0, 0);
    putFan (1, 2);
    putFan (2, 127);
    const auto tree = savedTree();
    EXPECT_FALSE (slotTree (tree, 0).hasProperty ("fan"));
    EXPECT_EQ (slotTree (tree, 1).getProperty ("fan").toString(), "0:100 1:101");
    const auto pairs = juce::StringArray::fromTokens (slotTree (tree, 2).getProperty ("fan").toString(), " ", "");
    EXPECT_EQ (pairs.size(), 127);
    EXPECT_EQ (pairs[126], "126:226");
}

TEST_F (StateSave, TriggerSetsAreSavedOnlyWhileTheyPlay)
{
    p().setTriggerNotes (0, setOf ({ 36, 38, 40 }));
    p().setTriggerNotes (1, setOf ({ 36, 38, 40 }));
    // Must follow setTriggerNotes, which moves the note into the set. Note 37 lies outside 36, 38
    // and 40, so the set no longer plays and is left out of the save.
    p().setParam (1, Field::note, 37.0f);
    // A single note is already held by the note parameter and needs no set. In slot 3 the run 60,
    // 61, 62 is written as 60-62.
    p().setTriggerNotes (2, setOf ({ 60 }));
    p().setTriggerNotes (3, setOf ({ 60, 61, 62, 64 }));

    const auto tree = savedTree();
    EXPECT_EQ (slotTree (tree, 0).getProperty ("notes").toString(), "36 38 40");
    EXPECT_FALSE (slotTree (tree, 1).hasProperty ("notes"));
    EXPECT_FALSE (slotTree (tree, 2).hasProperty ("notes"));
    EXPECT_EQ (slotTree (tree, 3).getProperty ("notes").toString(), "60-62 64");
}

TEST_F (StateSave, TempoCurvesAreSavedOnlyWhenTheyMoveTheTempo)
{
    // Three equal values leave the tempo where it is, so no tempo child is written; going from 1
    // to 2 does move it.
    p().setTempo (0, vlm::test::clipOf ({ 1.0f, 1.0f, 1.0f }));
    p().setTempo (1, vlm::test::clipOf ({ 1.0f, 2.0f }));

    const auto tree = savedTree();
    EXPECT_FALSE (slotTree (tree, 0).getChildWithName ("tempo").isValid());

    const auto tempo = slotTree (tree, 1).getChildWithName ("tempo");
    ASSERT_TRUE (tempo.isValid());
    EXPECT_TRUE (tempo.getProperty ("low").isDouble());
    EXPECT_DOUBLE_EQ ((double) tempo.getProperty ("high"), (double) p().getTempoRange (1).high);
    EXPECT_EQ (tempo.getNumChildren(), 2);
    EXPECT_DOUBLE_EQ ((double) tempo.getChild (1).getProperty ("value"), 2.0);
}

TEST_F (StateSave, ADrawingPointCarriesItsWindowOnlyWhenNarrowed)
{
    auto clip = vlm::test::clipOf ({ 0.0f, 64.0f, 127.0f });
    clip.points[1].shape = 3;
    // Narrowing one side is enough to save both: "to" is written as 1.0 although it was not
    // touched, while point 0 has neither.
    clip.points[1].from = 0.25f;
    p().setDrawn (0, clip);

    const auto slot = slotTree (savedTree(), 0);
    ASSERT_EQ (slot.getNumChildren(), 3);
    const auto plain = slot.getChild (0);
    EXPECT_FALSE (plain.hasProperty ("from"));
    EXPECT_FALSE (plain.hasProperty ("to"));
    const auto narrowed = slot.getChild (1);
    EXPECT_DOUBLE_EQ ((double) narrowed.getProperty ("from"), 0.25);
    EXPECT_DOUBLE_EQ ((double) narrowed.getProperty ("to"), 1.0);
    EXPECT_TRUE (narrowed.getProperty ("shape").isInt());
    EXPECT_EQ ((int) narrowed.getProperty ("shape"), 3);
}

TEST_F (StateSave, AConsolePortWithoutANameSavesIdZeroAndAnUnknownConsoleIsKept)
{
    {
        const std::lock_guard<std::mutex> lock (vlm::concert::deskLock);
        // The id 77 has no port name to go with it and is saved as 0. The console's own id is
        // written back as it stands, known or not.
        vlm::concert::deskChoice = { "desk-of-the-future", 3, "", 77 };
    }
    const auto tree = savedTree();
    EXPECT_EQ (tree.getProperty ("vlmDesk").toString(), "desk-of-the-future");
    EXPECT_EQ ((int) tree.getProperty ("vlmDeskPortId"), 0);
    EXPECT_EQ (tree.getProperty ("vlmDeskPortIdName").toString(), "");
}

TEST_F (StateSave, EightQuickReadsCountOneHostSave)
{
    vlm::platform::setManualClockNs (5'000'000'000);
    vlm::platform::setClock (vlm::platform::manualClockNs);

    const auto readAfter = [this] (int64_t gapNs)
    {
        // The clock moves before the save and stands still during it, so each gap between two
        // reads is exactly gapNs.
        vlm::platform::advanceManualClockNs (gapNs);
        save (p());
    };

    // Seven reads count nothing. The eighth comes 149,999,999 ns later, one short of the 150 ms
    // that would end the burst, and completes the count of eight. The two after it belong to the
    // same burst and add no second save.
    for (int i = 0; i < 7; ++i)
        readAfter (100'000'000);
    EXPECT_EQ (p().getHostSaves(), 0);
    readAfter (149'999'999);
    EXPECT_EQ (p().getHostSaves(), 1);
    readAfter (1);
    readAfter (1);
    EXPECT_EQ (p().getHostSaves(), 1);

    // Exactly 150 ms after the previous end starts a new burst: seven more quick reads are not
    // enough, the eighth is.
    readAfter (150'000'000);
    for (int i = 0; i < 6; ++i)
        readAfter (1'000'000);
    EXPECT_EQ (p().getHostSaves(), 1);
    readAfter (1'000'000);
    EXPECT_EQ (p().getHostSaves(), 2);

    // The clock is set for the whole process; left in place, later tests would see a time that
    // moves just when advanced by hand.
    vlm::platform::setClock (nullptr);
}

TEST_F (StateSave, WhatARestoredTreeBroughtIsSavedAgain)
{
    auto tree = savedTree();
    tree.setProperty ("futureKey", "kept", nullptr);
    // Put in front of everything else, to show that foreign children survive and that the slot
    // list still ends up last in the next save.
    tree.addChild (juce::ValueTree ("futureChild"), 0, nullptr);
    restore (p(), tree);

    const auto again = savedTree();
    EXPECT_EQ (again.getProperty ("futureKey").toString(), "kept");
    EXPECT_TRUE (again.getChildWithName ("futureChild").isValid());
    EXPECT_EQ (again.getChild (again.getNumChildren() - 1).getType().toString(), "vlmSlots");
}
