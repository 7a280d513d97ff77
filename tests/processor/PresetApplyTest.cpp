// Presets applied to a copy, the comparison behind the modified mark, and automations loaded
// into a slot.

#include "StateFixture.h"

#include "processor/Concert.h"
#include "state/StateFormat.h"

using vlm::Field;

namespace
{
class PresetApply : public vlm::test::StateFixture
{
protected:
    /** A preset file tree as the library writes it: a wrapper with metadata and the content. */
    static juce::ValueTree wrap (const juce::ValueTree& content, const juce::String& name = "Pad")
    {
        juce::ValueTree wrapper ("preset");
        wrapper.setProperty ("name", name, nullptr);
        // A tree node can have just one parent. Copying leaves the caller's content free to be
        // changed and wrapped again, as the schema version test does.
        wrapper.appendChild (content.createCopy(), nullptr);
        return wrapper;
    }

    /** Content naming only the given parameters. */
    static juce::ValueTree contentOf (std::initializer_list<std::pair<const char*, double>> params)
    {
        // Parameter ids count slots from 1 while the processor's calls count from 0, so "s1_cc" is
        // the CC field of slot 0.
        juce::ValueTree content ("Velmora");
        for (const auto& [id, value] : params)
        {
            juce::ValueTree child ("PARAM");
            child.setProperty ("id", id, nullptr);
            child.setProperty ("value", value, nullptr);
            content.appendChild (child, nullptr);
        }
        return content;
    }

    /** Sets the copy-level settings through a restore, as a concert file would. */
    void restoreCopySettings (bool lockOutput, bool lockThru)
    {
        // Starting from the copy's current state means the restore changes nothing but the
        // properties set here; parameters and slot contents come back as they were.
        auto tree = savedTree();
        tree.setProperty ("vlmLockOutput", lockOutput, nullptr);
        tree.setProperty ("vlmLockThru", lockThru, nullptr);
        tree.setProperty ("vlmEditorZoom", 1.5, nullptr);
        tree.setProperty ("vlmNoteOff", 2, nullptr);
        tree.setProperty ("vlmPressAgain", 1, nullptr);
        tree.setProperty ("vlmPlace", "Strip", nullptr);
        tree.setProperty ("vlmCopyName", "Mine", nullptr);
        tree.setProperty ("vlmOutputPort", "Out A", nullptr);
        tree.setProperty ("vlmOutputPortIdName", "Out A", nullptr);
        tree.setProperty ("vlmOutputPortId", 12, nullptr);
        restore (p(), tree);
    }

    void rampSlot (int slot)
    {
        p().setParam (slot, Field::start, 10.0f);
        p().setParam (slot, Field::end, 100.0f);
        p().setParam (slot, Field::curve, 2.0f);
    }

    int undoSteps()
    {
        // The session access expects the slot lock to be held. A caller must not hold it already,
        // since std::mutex can't be locked twice by one thread.
        const std::lock_guard<std::mutex> lock (p().getSlotLock());
        return (int) p().undoSessionsLocked().getHistory().steps (vlm::undo::History::List::undo).size();
    }
};
} // namespace

TEST_F (PresetApply, APresetLeavesTheCopysOwnSettingsAlone)
{
    auto other = vlm::test::makeCopy();
    other->setParam (0, Field::cc, 70.0f);
    other->setSlotName (0, "from preset");
    const auto preset = wrap (other->presetState());
    // What a preset carries is decided when it is made: the schema version and the output lock are
    // left out, the output port is included.
    EXPECT_FALSE (preset.getChild (0).hasProperty ("ostraSchemaVersion"));
    EXPECT_FALSE (preset.getChild (0).hasProperty ("vlmLockOutput"));
    EXPECT_TRUE (preset.getChild (0).hasProperty ("vlmOutputPort"));

    // The settings differ from a fresh copy's, so a preset that overwrote or reset one of them
    // would show below.
    restoreCopySettings (false, true);
    ASSERT_TRUE (p().loadPreset (preset, "u:Pad"));

    EXPECT_EQ (p().rawValue (0, Field::cc), 70.0f);
    EXPECT_EQ (p().getSlotName (0), "from preset");
    EXPECT_EQ (p().getPresetId(), "u:Pad");
    // The name comes from the wrapper's "name" property, while the id is the one passed to
    // loadPreset.
    EXPECT_EQ (p().getPresetName(), "Pad");
    EXPECT_TRUE (p().isThruLocked());
    EXPECT_EQ (p().getEditorZoom(), 1.5f);
    EXPECT_EQ ((int) p().getNoteOffAction(), 2);
    EXPECT_EQ ((int) p().getPressAgainAction(), 1);
    EXPECT_EQ (p().getPlaceName(), "Strip");
    EXPECT_EQ (p().getGivenName(), "Mine");
    EXPECT_TRUE (p().isStateChanged());
}

TEST_F (PresetApply, LockedOutputKeepsItsValueAndPortUnlockedTakesThePresets)
{
    // The preset says nothing about the output or its port, so an unlocked copy gets the defaults
    // for both.
    const auto preset = wrap (contentOf ({ { "s1_on", 1.0 } }));

    restoreCopySettings (true, false);
    p().setOutput (vlm::Output::both);
    ASSERT_TRUE (p().loadPreset (preset, "u:A"));
    EXPECT_EQ (p().getOutput(), vlm::Output::both);
    auto saved = savedTree();
    // The lock covers the port's name and id as well as the output choice.
    EXPECT_EQ (saved.getProperty ("vlmOutputPort").toString(), "Out A");
    EXPECT_EQ ((int) saved.getProperty ("vlmOutputPortId"), 12);

    restoreCopySettings (false, false);
    p().setOutput (vlm::Output::both);
    ASSERT_TRUE (p().loadPreset (preset, "u:A"));
    // Unlocked, the same preset moves the output from both back to the virtual source and clears
    // the port to an empty name and id 0.
    EXPECT_EQ (p().getOutput(), vlm::Output::velmoraPort);
    saved = savedTree();
    EXPECT_EQ (saved.getProperty ("vlmOutputPort").toString(), "");
    EXPECT_EQ ((int) saved.getProperty ("vlmOutputPortId"), 0);
}

TEST_F (PresetApply, WhatAPresetDoesNotNameTakesItsDefault)
{
    // These two changes are absent from the preset, so loading must undo them rather than leave
    // them standing.
    p().setParam (3, Field::cc, 99.0f);
    p().setSlotCount (40);
    // Valid slot numbers run from 1 to 256. The ids with 257, 0, no number, a malformed prefix or
    // an unknown field are skipped, and the load still succeeds.
    const auto preset = wrap (contentOf ({ { "s1_on", 0.0 },
                                           { "s256_grid", 3.0 },
                                           { "s257_on", 1.0 },
                                           { "s0_on", 1.0 },
                                           { "s_on", 1.0 },
                                           { "sx1_on", 1.0 },
                                           { "s1_volume", 1.0 } }));
    ASSERT_TRUE (p().loadPreset (preset, "u:B"));

    EXPECT_EQ (p().rawValue (0, Field::on), 0.0f);
    EXPECT_EQ (p().rawValue (255, Field::grid), 3.0f);
    // The default CC rises with the slot: slot 0 has 21, so slot 3 has 21 + 3 = 24.
    EXPECT_EQ (p().rawValue (3, Field::cc), 24.0f);
    EXPECT_EQ (p().rawValue (1, Field::on), 1.0f);
    EXPECT_EQ (p().getSlotCount(), 16);
}

TEST_F (PresetApply, NewerPresetsAndAutomationsAreNoPresets)
{
    auto content = contentOf ({ { "s1_cc", 50.0 } });
    // Version 4 is newer than this code accepts, so both loading and reading the contents refuse
    // it.
    content.setProperty ("ostraSchemaVersion", 4, nullptr);
    EXPECT_FALSE (p().loadPreset (wrap (content), "u:C"));
    EXPECT_EQ (p().contentsOf (wrap (content)), nullptr);

    juce::ValueTree automation ("vlmAutomation");
    EXPECT_FALSE (p().loadPreset (wrap (automation), "u:D"));
    // A refused load leaves the parameters and the preset id untouched.
    EXPECT_EQ (p().rawValue (0, Field::cc), 21.0f);
    EXPECT_EQ (p().getPresetId(), "");

    // The same content loads once the version is gone, which shows that the version alone caused
    // the refusal.
    content.removeProperty ("ostraSchemaVersion", nullptr);
    EXPECT_TRUE (p().loadPreset (wrap (content), "u:C"));
    EXPECT_EQ (p().rawValue (0, Field::cc), 50.0f);
}

TEST_F (PresetApply, HoldsFollowsEveryModification)
{
    // The preset differs from the defaults in a value, a name, a drawing, a tempo curve and a
    // chord, so that each comparison has something stored to differ from.
    auto other = vlm::test::makeCopy();
    other->setParam (0, Field::cc, 70.0f);
    other->setSlotName (1, "named");
    other->setDrawn (2, vlm::test::clipOf ({ 0.0f, 127.0f, 30.0f }));
    other->setTempo (3, vlm::test::clipOf ({ 1.0f, 2.0f }));
    vlm::NoteSet chord;
    chord.add (40);
    chord.add (44);
    other->setTriggerNotes (4, chord);
    const auto preset = wrap (other->presetState());

    struct Case
    {
        const char* name;
        std::function<void (VlmProcessor&)> change;
        // Marks and tempo ranges may change without the copy counting as modified; they are not
        // part of the comparison.
        bool stillHolds;
    };
    const std::vector<Case> cases {
        { "nothing", [] (VlmProcessor&) {}, true },
        { "a value moved", [] (VlmProcessor& c) { c.setParam (0, Field::cc, 71.0f); }, false },
        { "a duration within tolerance", [] (VlmProcessor& c) { c.setParam (5, Field::len, 2.0f); }, true },
        { "a slot renamed", [] (VlmProcessor& c) { c.setSlotName (1, "other"); }, false },
        { "a fan target",
          [] (VlmProcessor& c)
          {
              vlm::Fan fan;
              fan.count = 1;
              // putFanLocked needs the slot lock held. The guard ends with the lambda, so the lock
              // is free again when holds() runs.
              const std::lock_guard<std::mutex> lock (c.getSlotLock());
              c.putFanLocked (0, fan);
          },
          false },
        { "a trigger note", [] (VlmProcessor& c) { c.setParam (4, Field::note, 41.0f); }, false },
        { "a drawing point",
          [] (VlmProcessor& c) {
              // One point one step lower, 126 for 127, is enough to count as a change.
              c.setDrawn (2, vlm::test::clipOf ({ 0.0f, 126.0f, 30.0f }));
          },
          false },
        { "the tempo curve",
          [] (VlmProcessor& c) {
              c.setTempo (3, vlm::test::clipOf ({ 1.0f, 3.0f }));
          },
          false },
        { "a slot mark", [] (VlmProcessor& c) { c.setMark (0, "u:mark"); }, true },
        { "a tempo range",
          [] (VlmProcessor& c) {
              c.setTempoRange (3, { 0.5f, 4.0f });
          },
          true },
    };

    for (const auto& c : cases)
    {
        // Reloading the preset for each case keeps one case's change from leaking into the next.
        ASSERT_TRUE (p().loadPreset (preset, "u:E"));
        const auto contents = p().contentsOf (preset);
        ASSERT_NE (contents, nullptr);
        // Checking before the change as well ties a later mismatch to that change and not to the
        // load.
        EXPECT_TRUE (p().holds (*contents)) << c.name;
        c.change (p());
        EXPECT_EQ (p().holds (*contents), c.stillHolds) << c.name;
    }
}

TEST_F (PresetApply, HoldsIgnoresWhatIsLocked)
{
    const auto preset = wrap (contentOf ({ { "output", 0.0 }, { "thru", 0.0 } }));
    restoreCopySettings (true, true);
    ASSERT_TRUE (p().loadPreset (preset, "u:F"));
    // These contents are taken while both settings are locked and used again after unlocking. The
    // locks therefore count at the moment holds() compares, not when the contents are read.
    const auto contents = p().contentsOf (preset);
    p().setOutput (vlm::Output::both);
    p().setThru (vlm::Thru::none);
    EXPECT_TRUE (p().holds (*contents));

    restoreCopySettings (false, false);
    // Loading again puts the output and Thru back to the preset's values, so the Thru change that
    // follows is the one difference left.
    ASSERT_TRUE (p().loadPreset (preset, "u:F"));
    p().setThru (vlm::Thru::none);
    EXPECT_FALSE (p().holds (*contents));
}

TEST_F (PresetApply, AnAutomationOfASlotWithoutADrawingIsItsRamp)
{
    rampSlot (0);
    auto a = p().getAutomation (0);
    ASSERT_EQ (a.clip.count, 2u);
    EXPECT_EQ (a.clip.points[0].value, 10.0f);
    // A point's shape describes the segment that starts there, so the ramp's curve 2 sits on the
    // first point and the last point has 0.
    EXPECT_EQ (a.clip.points[0].shape, 2);
    EXPECT_EQ (a.clip.points[1].x, 1.0f);
    EXPECT_EQ (a.clip.points[1].value, 100.0f);
    EXPECT_EQ (a.clip.points[1].shape, 0);
    EXPECT_EQ (a.mode, 2);
    EXPECT_EQ (a.signature, 2);

    // A program change: Message 6, CC Number 127, Curve 0, Start 5, End 1.
    p().setParam (1, Field::msg, 6.0f);
    p().setParam (1, Field::cc, 127.0f);
    p().setParam (1, Field::curve, 0.0f);
    p().setParam (1, Field::start, 5.0f);
    p().setParam (1, Field::end, 1.0f);
    a = p().getAutomation (1);
    // Start 5 and End 1 don't show up as point values here. For a program change the clip is a
    // straight line from 0 to 127.
    EXPECT_EQ (a.clip.points[0].value, 0.0f);
    EXPECT_EQ (a.clip.points[1].value, 127.0f);
    EXPECT_EQ (a.clip.points[0].shape, 0);
}

TEST_F (PresetApply, LoadingTheSameAutomationChangesNothing)
{
    p().setDrawn (0, vlm::test::clipOf ({ 0.0f, 90.0f, 20.0f }));
    const auto steps = undoSteps();
    // Loading a slot's own automation back finds nothing to change, so it returns false and adds
    // no undo step.
    EXPECT_FALSE (p().loadAutomation (0, p().getAutomation (0), nullptr));
    EXPECT_EQ (undoSteps(), steps);
    // Slots run from 0 to 255, so 256 is refused.
    EXPECT_FALSE (p().loadAutomation (256, p().getAutomation (0), nullptr));
}

TEST_F (PresetApply, LoadAutomationIsOneUndoStep)
{
    vlm::presets::Automation a;
    a.mode = 0;
    a.duration = 3.5f;
    a.signature = 5;
    a.clip = vlm::test::clipOf ({ 0.0f, 127.0f });
    const auto tempo = vlm::test::clipOf ({ 1.0f, 3.0f });

    ASSERT_TRUE (p().loadAutomation (2, a, &tempo));
    // The drawing, the length fields, the tempo curve and its range all change in one call, and a
    // single undo has to take them back together.
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_EQ (p().getUndoName(), "Load Automation");
    // Loading a drawing into an ordinary slot switches its Curve to 4.
    EXPECT_EQ (p().rawValue (2, Field::curve), 4.0f);
    EXPECT_FLOAT_EQ (p().rawValue (2, Field::len), 3.5f);
    EXPECT_TRUE (p().hasTempoCurve (2));
    // No range was passed; it was widened to reach the curve's highest point, 3.
    EXPECT_FLOAT_EQ (p().getTempoRange (2).high, 3.0f);

    // `step` points into the history, so the lock is held for as long as it is read. undoSteps()
    // takes the same lock and can't be called from here on.
    const std::lock_guard<std::mutex> lock (p().getSlotLock());
    const auto* step = p().undoSessionsLocked().getHistory().newest (vlm::undo::History::List::undo);
    ASSERT_NE (step, nullptr);
    int curves = 0, ranges = 0;
    for (const auto& edit : step->edits)
    {
        // Lane 1 is the tempo curve; edits on another lane are not counted.
        if (const auto* curve = std::get_if<vlm::undo::CurveEdit> (&edit); curve != nullptr && curve->lane == 1)
        {
            ++curves;
            // The slot had no tempo curve before, so the step records the flat one, two points of
            // 1, as the state to go back to.
            ASSERT_EQ (curve->before.size(), 2u);
            EXPECT_EQ (curve->before[0].value, 1.0f);
            EXPECT_EQ (curve->before[1].value, 1.0f);
        }
        ranges += std::holds_alternative<vlm::undo::RangeEdit> (edit) ? 1 : 0;
    }
    EXPECT_EQ (curves, 1);
    EXPECT_EQ (ranges, 1);
}

TEST_F (PresetApply, AProgramChangeSlotKeepsItsProgramChange)
{
    p().setParam (1, Field::msg, 6.0f);
    p().setParam (1, Field::cc, 127.0f);
    p().setParam (1, Field::curve, 1.0f);
    p().setParam (1, Field::start, 5.0f);
    p().setParam (1, Field::end, 1.0f);

    vlm::presets::Automation a;
    a.clip = vlm::test::clipOf ({ 0.0f, 127.0f });
    ASSERT_TRUE (p().loadAutomation (1, a, nullptr));
    // An ordinary slot would now have Curve 4. Here Curve goes from 1 to 0, and the drawing is
    // stored all the same.
    EXPECT_EQ (p().rawValue (1, Field::curve), 0.0f);
    EXPECT_TRUE (p().hasDrawing (1));
}
