// Saved states of the two older schema versions, kept as files in tests/fixtures/: each restores
// into a copy exactly as it was saved, older gaps filled, and saves again in the current version.
//
// The files pin the bytes older versions wrote. They were made from the trees below; with
// VELMORA_WRITE_FIXTURES=1 one run of these tests writes them again (and reports each rewrite as
// a failure). Only do that on purpose: a file rewritten from a changed tree no longer pins anything.

#include "FullCopy.h"
#include "StateFixture.h"

#include "consoles/DeskTable.h"

using vlm::Field;

namespace
{
using Props = std::vector<std::pair<const char*, juce::var>>;

// Properties go in one by one in the order listed, and the tree keeps that order. No UndoManager
// takes part, hence the nullptr here and in the other builders.
juce::ValueTree treeWith (const char* type, const Props& props)
{
    juce::ValueTree tree (type);
    for (const auto& [key, value] : props)
        tree.setProperty (key, value, nullptr);
    return tree;
}

// The value is in the parameter's own units, not normalised: s1_note at 40.0 reads back as a
// rawValue of 40. The number in an id counts slots from 1 while the processor counts from 0, so
// s20_note belongs to slot 19.
juce::ValueTree param (const char* id, double value)
{
    return treeWith ("PARAM", { { "id", id }, { "value", value } });
}

// Leaves out "from" and "to". A restore is expected to fill them with 0 and 1, the whole width, as
// the expected drawings show.
juce::ValueTree point (double x, double value, int shape, double bend)
{
    return treeWith ("point", { { "x", x }, { "value", value }, { "shape", shape }, { "bend", bend } });
}

// Starts from a plain point with no bend and adds its window, so only points built here carry
// "from" and "to" in the blob.
juce::ValueTree windowedPoint (double x, double value, int shape, double from, double to)
{
    auto p = point (x, value, shape, 0.0);
    p.setProperty ("from", from, nullptr);
    p.setProperty ("to", to, nullptr);
    return p;
}

// The curve's points become children of the tempo tree. A ValueTree is a handle to shared data
// with a single parent, so pass freshly made points, not ones that already sit in another tree.
juce::ValueTree tempo (double low, double high, std::initializer_list<juce::ValueTree> points)
{
    auto t = treeWith ("tempo", { { "low", low }, { "high", high } });
    for (const auto& p : points)
        t.appendChild (p, nullptr);
    return t;
}

// `index` counts from 0 and tells which slot this is, whatever its place among the children. Drawn
// points and the tempo tree are siblings under the slot. The name is decoded as UTF-8 because one
// of them, "Last − one", holds a character outside ASCII.
juce::ValueTree slot (int index, const char* name, const Props& more = {},
                      std::initializer_list<juce::ValueTree> children = {})
{
    auto s = treeWith ("slot", { { "index", index }, { "name", juce::String::fromUTF8 (name) } });
    for (const auto& [key, value] : more)
        s.setProperty (key, value, nullptr);
    for (const auto& c : children)
        s.appendChild (c, nullptr);
    return s;
}

/** Version 1: a few parameters (the rest unknown to it), an unknown parameter, no port or console
    properties, and "vlmSlots" without a count. */
juce::ValueTree versionOne()
{
    auto root = treeWith ("Velmora", { { "vlmPresetId", "u:Live/Old Song" },
                                       { "vlmPresetName", "Old Song" },
                                       { "vlmLockOutput", true },
                                       { "vlmLockThru", false },
                                       { "vlmNoteOff", 1 },
                                       { "vlmPressAgain", 2 },
                                       { "vlmPlace", "Keys 2" },
                                       { "vlmCopyName", juce::String::fromUTF8 ("Pads · ♩") },
                                       { "ostraSchemaVersion", 1 } });
    // s1_legacy matches no parameter: the restore has to pass over it, and the next save has to
    // write it back with its 7.
    for (const auto& p : { param ("s1_on", 1.0), param ("s1_note", 40.0), param ("s1_cc", 50.0), param ("s2_ch", 5.0),
                           param ("s3_on", 0.0), param ("s3_end", 100.0), param ("s1_legacy", 7.0),
                           param ("output", 1.0), param ("thru", 2.0) })
        root.appendChild (p, nullptr);

    juce::ValueTree slots ("vlmSlots");
    // The tempo range ends at 1.25 although its curve climbs to 2, so restoring it has to widen
    // the range.
    slots.appendChild (slot (0, "Intro", { { "fan", "20:0 21:5" }, { "notes", "40 42" } },
                             { point (0.0, 10.0, 0, 0.0), point (0.5, 100.0, 3, 0.25), point (1.0, 64.0, 0, 0.0),
                               tempo (0.625, 1.25, { point (0.0, 1.0, 0, 0.0), point (1.0, 2.0, 0, 0.0) }) }),
                       nullptr);
    // Index 2 straight after index 0 leaves a gap: a reader going by child position would put
    // "Outro" in slot 1.
    slots.appendChild (slot (2, "Outro"), nullptr);
    root.appendChild (slots, nullptr);
    return root;
}

/** Version 1 from before the slots were kept: parameters only. */
juce::ValueTree versionOneWithoutSlots()
{
    auto root = treeWith ("Velmora", { { "ostraSchemaVersion", 1 } });
    root.appendChild (param ("s1_cc", 60.0), nullptr);
    // The end of slot 15, the last of the sixteen slots a version 1 state gets.
    root.appendChild (param ("s16_end", 90.0), nullptr);
    return root;
}

/** Version 2: every copy-level property, 20 slots, the last one filled. */
juce::ValueTree versionTwo()
{
    auto root = treeWith ("Velmora", { { "vlmPresetId", "f:Factory/Swell" },
                                       { "vlmPresetName", "Swell" },
                                       { "vlmLockOutput", false },
                                       { "vlmLockThru", true },
                                       { "vlmEditorZoom", 1.5 },
                                       { "vlmNoteOff", 2 },
                                       { "vlmPressAgain", 1 },
                                       { "vlmOutputPort", "Network Session 1" },
                                       { "vlmOutputPortId", 42 },
                                       { "vlmOutputPortIdName", "Network Session 1" },
                                       { "vlmDesk", "ah-gld" },
                                       { "vlmDeskChannel", 3 },
                                       { "vlmDeskPort", "CQ MIDI" },
                                       { "vlmDeskPortId", 77 },
                                       { "vlmDeskPortIdName", "CQ MIDI" },
                                       { "vlmPlace", "Strings" },
                                       { "vlmCopyName", "Swells" },
                                       { "ostraSchemaVersion", 2 } });
    for (const auto& p :
         { param ("s1_cc", 30.0), param ("s20_note", 48.0), param ("s20_start", 5.0), param ("output", 2.0) })
        root.appendChild (p, nullptr);

    // Unlike version 1, the count is stored, and each of the 20 slots has a child of its own.
    juce::ValueTree slots ("vlmSlots");
    slots.setProperty ("count", 20, nullptr);
    // The temporary string lives until the whole statement ends, and slot() has copied its text
    // into a juce::String by then. Names count from 1, so index 0 is "Song 1".
    for (int i = 0; i < 19; ++i)
        slots.appendChild (slot (i, ("Song " + std::to_string (i + 1)).c_str()), nullptr);
    // The filled slot is the last one, so a restore that stops a slot early loses it. "48-50" is a
    // range of notes, and the middle point is the one with a window. The tempo curve runs from 0.5
    // to 3, just the limits given, so nothing needs widening here.
    slots.appendChild (
        slot (19, "Last − one", { { "fan", "7:0 8:16383" }, { "notes", "48-50" } },
              { point (0.0, 0.0, 0, 0.0), windowedPoint (0.375, 127.0, 2, 0.25, 0.75), point (1.0, 20.0, 0, 0.0),
                tempo (0.5, 3.0, { point (0.0, 1.0, 0, 0.0), point (0.5, 0.5, 0, 0.0), point (1.0, 3.0, 0, 0.0) }) }),
        nullptr);
    root.appendChild (slots, nullptr);
    return root;
}

// The folder comes from the build as a macro, and juce::File expects it to be an absolute path.
juce::File fixtureFile (const char* name)
{
    return juce::File (VELMORA_FIXTURES_DIR).getChildFile (name);
}

// Only the exact value 1 turns rewriting on. With the variable unset, or set to anything else, the
// files are just read.
bool writingFixtures()
{
    return juce::SystemStats::getEnvironmentVariable ("VELMORA_WRITE_FIXTURES", {}) == "1";
}

// `count` serves as the next free index and ends as the number of targets. Nothing checks it
// against the size of the array, so list no more targets than a Fan holds.
vlm::Fan fanOf (std::initializer_list<vlm::FanTarget> targets)
{
    vlm::Fan fan;
    for (const auto& t : targets)
        fan.targets[(size_t) fan.count++] = t;
    return fan;
}

// Expected notes are spelled out one by one, so "48-50" is checked against 48, 49 and 50 without
// relying on the code that parses ranges.
vlm::NoteSet notesOf (std::initializer_list<int> notes)
{
    vlm::NoteSet set;
    for (int n : notes)
        set.add (n);
    return set;
}
// Each test reads its fixture, fills the copy with stale values, restores the bytes over them and
// then compares. Without the stale values, a restore that skipped a missing property could pass,
// because a new copy already holds defaults.
class OlderStates : public vlm::test::StateFixture
{
protected:
    // Called on both sides of a test, so what it resets neither comes in from an earlier test nor
    // stays for the next.
    void SetUp() override { vlm::test::startNewConcert(); }
    void TearDown() override { vlm::test::startNewConcert(); }

    /** The fixture's bytes (rewritten from `tree` when asked to). */
    juce::MemoryBlock fixture (const char* name, const juce::ValueTree& tree)
    {
        const auto file = fixtureFile (name);
        if (writingFixtures())
        {
            const auto bytes = bytesOf (tree);
            file.replaceWithData (bytes.getData(), bytes.getSize());
            // The failure is not fatal: the test goes on with the new bytes, but a run that
            // rewrites files cannot end as passed.
            ADD_FAILURE() << "rewrote " << file.getFullPathName();
        }
        juce::MemoryBlock block;
        // A file that can't be read is reported here with its path, and the test still runs on, so
        // the failures after it follow from this one.
        EXPECT_TRUE (file.loadFileAsData (block)) << file.getFullPathName();
        return block;
    }

    /** Gives the copy values a restore must replace, including ones the blob does not name. */
    void dirtyCopy()
    {
        // Comes first so that slots 19 and 150 are within the count when they are filled. 200 is
        // more than the 16 or 20 slots the fixtures lead to, so each restore also has to shrink
        // the copy.
        p().setSlotCount (200);
        // Slot 0 has parameters in each fixture, 5 has nothing in version 1, 19 is the last slot
        // of version 2 but past the end of version 1, and 150 is past the end of both.
        for (int slot : { 0, 5, 19, 150 })
        {
            p().setParam (slot, Field::cc, 99.0f);
            p().setParam (slot, Field::end, 1.0f);
            p().setSlotName (slot, "stale");
            p().setDrawn (slot, vlm::test::clipOf ({ 1.0f, 2.0f, 3.0f }));
            p().setTempo (slot, vlm::test::clipOf ({ 1.0f, 4.0f }));
            // putFanLocked and publishFanLocked run with the slot lock held. The guard ends with
            // the loop body, so the lock is free again before the next pass calls the setters.
            const std::lock_guard<std::mutex> lock (p().getSlotLock());
            p().putFanLocked (slot, fanOf ({ { 1, 1 } }));
            p().publishFanLocked (slot);
        }
        // The state without slots names no output, so there expectDefaultsBut also checks that
        // this value is gone.
        p().setOutput (vlm::Output::both);
    }

    /** Every parameter not in `named` holds its default. */
    void expectDefaultsBut (std::initializer_list<const char*> named)
    {
        // Goes through the parameters of all slots, also those past the restored count, so the cc
        // of 99 that dirtyCopy left in slot 150 must be gone too.
        for (auto* parameter : p().getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            // A fatal assertion leaves only this helper; the calling test carries on after it.
            ASSERT_NE (ranged, nullptr);
            // The id is a juce::String, so the search compares text and not the pointers in the
            // list.
            if (std::find (named.begin(), named.end(), ranged->getParameterID()) != named.end())
                continue;
            EXPECT_EQ (ranged->getValue(), ranged->getDefaultValue()) << ranged->getParameterID();
        }
    }

    void expectDrawing (const vlm::DrawnClip& clip, const std::vector<vlm::DrawnPoint>& points)
    {
        // Stops here when the sizes differ, since the loop would otherwise index past the end of a
        // shorter clip. Expected points are written as x, value, shape, bend, from, to, and must
        // match exactly.
        ASSERT_EQ (clip.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ (clip.points[i], points[i]) << "point " << i;
    }
};

} // namespace

TEST_F (OlderStates, VersionOneGetsSixteenSlotsAndDefaultsForWhatItLacks)
{
    const auto bytes = fixture ("state-v1.bin", versionOne());
    dirtyCopy();
    restore (p(), bytes);

    // The migration gave the applied tree its count.
    const auto applied = p().getTreeState().state.getChildWithName ("vlmSlots");
    EXPECT_EQ (applied.getProperty ("count"), juce::var (16));
    // The migration adds a count but no children: the applied tree keeps the two slots that were
    // saved, and the rest appear only with the next save.
    EXPECT_EQ (applied.getNumChildren(), 2);

    EXPECT_EQ (p().getSlotCount(), 16);
    EXPECT_EQ (p().rawValue (0, Field::note), 40.0f);
    EXPECT_EQ (p().rawValue (0, Field::cc), 50.0f);
    EXPECT_EQ (p().rawValue (1, Field::ch), 5.0f);
    EXPECT_EQ (p().rawValue (2, Field::on), 0.0f);
    EXPECT_EQ (p().rawValue (2, Field::end), 100.0f);
    EXPECT_EQ (p().getOutput(), vlm::Output::downTheStrip);
    EXPECT_EQ (p().getThru(), vlm::Thru::none);
    // Lists each parameter the blob names. s1_legacy is absent because the processor has no such
    // parameter to skip.
    expectDefaultsBut ({ "s1_on", "s1_note", "s1_cc", "s2_ch", "s3_on", "s3_end", "output", "thru" });

    EXPECT_EQ (p().getPresetId(), "u:Live/Old Song");
    EXPECT_EQ (p().getPresetName(), "Old Song");
    EXPECT_TRUE (p().isOutputLocked());
    EXPECT_FALSE (p().isThruLocked());
    EXPECT_EQ (p().getEditorZoom(), 0.0f);
    EXPECT_EQ ((int) p().getNoteOffAction(), 1);
    EXPECT_EQ ((int) p().getPressAgainAction(), 2);
    // Version 1 has no port or console properties, so these must read as no port, no console (-1)
    // and channel 1.
    EXPECT_EQ (p().getOutputPortRef(), vlm::PortRef {});
    EXPECT_EQ (p().getDeskIndex(), -1);
    EXPECT_EQ (p().getDeskChannel(), 1);
    EXPECT_EQ (p().getPlaceName(), "Keys 2");
    EXPECT_EQ (p().getGivenName(), juce::String::fromUTF8 ("Pads · ♩"));

    EXPECT_EQ (p().getSlotName (0), "Intro");
    EXPECT_EQ (p().getFan (0), fanOf ({ { 20, 0 }, { 21, 5 } }));
    EXPECT_EQ (p().getTriggerNotes (0), notesOf ({ 40, 42 }));
    expectDrawing (p().getDrawn (0), { { 0.0f, 10.0f, 0, 0.0f, 0.0f, 1.0f },
                                       { 0.5f, 100.0f, 3, 0.25f, 0.0f, 1.0f },
                                       { 1.0f, 64.0f, 0, 0.0f, 0.0f, 1.0f } });
    expectDrawing (p().getTempo (0), { { 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f }, { 1.0f, 2.0f, 0, 0.0f, 0.0f, 1.0f } });
    EXPECT_EQ (p().getTempoRange (0), (vlm::TempoRange { 0.625f, 2.0f })); // widened to the curve's 2

    EXPECT_EQ (p().getSlotName (2), "Outro");
    // Slot 1 lies in the gap, 2 was saved with a name only, 15 is the last in the count, and 5, 19
    // and 150 held stale data.
    for (int s : { 1, 2, 5, 15, 19, 150 })
    {
        if (s != 2)
        {
            EXPECT_EQ (p().getSlotName (s), "") << s;
        }
        EXPECT_EQ (p().getDrawn (s).size(), 0u) << s;
        EXPECT_FALSE (p().hasTempoCurve (s)) << s;
        EXPECT_EQ (p().getTempoRange (s), vlm::TempoRange {}) << s;
        EXPECT_EQ (p().getFan (s).count, 0) << s;
    }

    // Saved again: the current version, with the count the migration gave and the unknown kept.
    const auto again = savedTree();
    EXPECT_EQ (again.getProperty ("ostraSchemaVersion"), juce::var (3));
    EXPECT_EQ (again.getChildWithName ("vlmSlots").getProperty ("count"), juce::var (16));
    // A save writes a child for each slot in the count, also the empty ones: 2 in the applied tree
    // become 16 here.
    EXPECT_EQ (again.getChildWithName ("vlmSlots").getNumChildren(), 16);
    EXPECT_EQ (valueOf (again, "s1_legacy"), 7.0);
}

TEST_F (OlderStates, VersionOneWithoutSlotsGetsSixteenEmptyOnes)
{
    const auto bytes = fixture ("state-v1-no-slots.bin", versionOneWithoutSlots());
    dirtyCopy();
    restore (p(), bytes);

    // The migration added the slots to the applied tree.
    const auto applied = p().getTreeState().state.getChildWithName ("vlmSlots");
    EXPECT_EQ (applied.getProperty ("count"), juce::var (16));
    EXPECT_EQ (applied.getNumChildren(), 0);

    EXPECT_EQ (p().getSlotCount(), 16);
    EXPECT_EQ (p().rawValue (0, Field::cc), 60.0f);
    EXPECT_EQ (p().rawValue (15, Field::end), 90.0f);
    expectDefaultsBut ({ "s1_cc", "s16_end" });
    for (int s : { 0, 5, 19, 150 })
    {
        EXPECT_EQ (p().getSlotName (s), "") << s;
        EXPECT_EQ (p().getDrawn (s).size(), 0u) << s;
    }
    EXPECT_EQ (p().getPresetId(), "");
    EXPECT_FALSE (p().isOutputLocked());
    EXPECT_EQ ((int) p().getNoteOffAction(), 0);

    const auto again = savedTree();
    EXPECT_EQ (again.getProperty ("ostraSchemaVersion"), juce::var (3));
    const auto slots = again.getChildWithName ("vlmSlots");
    EXPECT_EQ (slots.getProperty ("count"), juce::var (16));
    EXPECT_EQ (slots.getNumChildren(), 16);
    // The saved tree has the slots as its last child, after the parameters, although this blob
    // came without any.
    EXPECT_EQ (again.indexOf (slots), again.getNumChildren() - 1);
}

TEST_F (OlderStates, VersionTwoIsReadLikeTheCurrentOne)
{
    const auto bytes = fixture ("state-v2.bin", versionTwo());
    dirtyCopy();
    restore (p(), bytes);

    EXPECT_EQ (p().getSlotCount(), 20);
    EXPECT_EQ (p().rawValue (0, Field::cc), 30.0f);
    EXPECT_EQ (p().rawValue (19, Field::note), 48.0f);
    EXPECT_EQ (p().rawValue (19, Field::start), 5.0f);
    EXPECT_EQ (p().getOutput(), vlm::Output::both);
    expectDefaultsBut ({ "s1_cc", "s20_note", "s20_start", "output" });

    EXPECT_EQ (p().getPresetId(), "f:Factory/Swell");
    EXPECT_EQ (p().getPresetName(), "Swell");
    EXPECT_FALSE (p().isOutputLocked());
    EXPECT_TRUE (p().isThruLocked());
    EXPECT_EQ (p().getEditorZoom(), 1.5f);
    EXPECT_EQ ((int) p().getNoteOffAction(), 2);
    EXPECT_EQ ((int) p().getPressAgainAction(), 1);
    EXPECT_EQ (p().getOutputPortRef(), (vlm::PortRef { "Network Session 1", 42 }));
    EXPECT_EQ (p().getDeskIndex(), vlm::desks::deskIndexOf ("ah-gld"));
    // Needed beside the comparison above, which would also hold if both sides were -1 for a
    // console that was not found.
    EXPECT_GE (p().getDeskIndex(), 0);
    EXPECT_EQ (p().getDeskChannel(), 3);
    EXPECT_EQ (p().getDeskPort(), "CQ MIDI");
    EXPECT_EQ (p().getDeskPortId(), 77);
    EXPECT_EQ (p().getPlaceName(), "Strings");
    EXPECT_EQ (p().getGivenName(), "Swells");

    for (int s = 0; s < 19; ++s)
    {
        EXPECT_EQ (p().getSlotName (s), "Song " + juce::String (s + 1));
        EXPECT_EQ (p().getDrawn (s).size(), 0u) << s;
    }
    EXPECT_EQ (p().getSlotName (19), juce::String::fromUTF8 ("Last − one"));
    EXPECT_EQ (p().getFan (19), fanOf ({ { 7, 0 }, { 8, 16383 } }));
    EXPECT_EQ (p().getTriggerNotes (19), notesOf ({ 48, 49, 50 }));
    expectDrawing (p().getDrawn (19), { { 0.0f, 0.0f, 0, 0.0f, 0.0f, 1.0f },
                                        { 0.375f, 127.0f, 2, 0.0f, 0.25f, 0.75f },
                                        { 1.0f, 20.0f, 0, 0.0f, 0.0f, 1.0f } });
    expectDrawing (p().getTempo (19), { { 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f },
                                        { 0.5f, 0.5f, 0, 0.0f, 0.0f, 1.0f },
                                        { 1.0f, 3.0f, 0, 0.0f, 0.0f, 1.0f } });
    EXPECT_EQ (p().getTempoRange (19), (vlm::TempoRange { 0.5f, 3.0f }));

    // Saved again, it is the same tree in the current version.
    auto expected = versionTwo();
    // The version is the one copy-level property that may differ, so the loop below can compare
    // the rest as they were written.
    expected.setProperty ("ostraSchemaVersion", 3, nullptr);
    const auto again = savedTree();
    EXPECT_EQ (again.getProperty ("ostraSchemaVersion"), juce::var (3));
    // Walks the expected properties only, so an extra one in the new save would not fail here.
    for (int i = 0; i < expected.getNumProperties(); ++i)
    {
        const auto key = expected.getPropertyName (i);
        EXPECT_EQ (again.getProperty (key), expected.getProperty (key)) << key.toString();
    }
    // Compares all properties and children, so the notes must be written as "48-50" again, and
    // points without a window must come back without "from" and "to".
    EXPECT_TRUE (again.getChildWithName ("vlmSlots").isEquivalentTo (expected.getChildWithName ("vlmSlots")));
}
