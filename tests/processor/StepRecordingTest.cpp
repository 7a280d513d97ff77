/*
 * Checks what the processor's editing calls leave in the undo and redo lists. Two tables of cases
 * feed two parameterised tests: an act from the first must add exactly one named step with the
 * listed kinds of edit, an act from the second must add nothing and leave redo as it was. Both
 * tests run the optional preparation, park a step for redo and take their reference before the
 * act, so that earlier steps don't count. Acts that group edits open a step, watch what they will
 * change, change it and end the step.
 */
#include "UndoFixture.h"

#include <functional>
#include <type_traits>

using namespace vlm;
using vlm::undo::Kind;

namespace
{
using Act = std::function<void (test::UndoFixture&, VlmProcessor&)>;

/** True when an edit that has two sides holds two different ones (what undo and redo need). */
bool holdsTwoSides (const undo::Edit& edit)
{
    // The lambda is compiled for each type the variant can hold, so a new edit type without
    // comparable before and after members stops the build here.
    return std::visit (
        [] (const auto& e)
        {
            using E = std::decay_t<decltype (e)>;
            // A curve edit also carries the tempo on both sides; a difference in either the curve
            // or the tempo is enough.
            if constexpr (std::is_same_v<E, undo::CurveEdit>)
                return ! (e.before == e.after) || e.bpmBefore != e.bpmAfter;
            else if constexpr (std::is_same_v<E, undo::PortEdit>)
                return e.nameBefore != e.nameAfter || e.idBefore != e.idAfter;
            else if constexpr (std::is_same_v<E, undo::InsertEdit> || std::is_same_v<E, undo::RemoveEdit>)
                return true;
            else
                return ! (e.before == e.after);
        },
        edit);
}

struct RecordCase
{
    // gtest takes this as the end of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* what;
    Act prepare;
    Act act;
    std::string name;
    // Compared as a whole vector, so the order of the edits inside the step counts as well as
    // their kinds.
    std::vector<Kind> kinds;
};

class OneNamedStep : public test::UndoFixture, public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P (OneNamedStep, EveryEditBecomesOneStepWithItsName)
{
    const auto& c = GetParam();
    if (c.prepare)
        c.prepare (*this, *processor);

    // A step waiting for redo shows that recording discards the redo chain.
    processor->setOutput (otherOutput());
    parkNewestForRedo();
    const auto before = count();
    ASSERT_EQ (count (List::redo), 1u);

    c.act (*this, *processor);

    ASSERT_EQ (count(), before + 1);
    EXPECT_EQ (names().back(), c.name);
    EXPECT_EQ (newestKinds(), c.kinds);
    for (const auto& edit : newestEdits())
        EXPECT_TRUE (holdsTwoSides (edit));
    EXPECT_EQ (count (List::redo), 0u);
    EXPECT_EQ (depth(), 0);
    EXPECT_TRUE (processor->canUndo());
    EXPECT_EQ (processor->getUndoName(), juce::String (c.name));
}

const std::vector<RecordCase> kRecordCases {
    { "output", {}, [] (auto& f, auto& p) { p.setOutput (f.otherOutput()); }, "Output", { Kind::global } },
    { "thru", {}, [] (auto& f, auto& p) { p.setThru (f.otherThru()); }, "MIDI Thru", { Kind::global } },
    { "drawing",
      {},
      [] (auto& f, auto& p) {
          p.editDrawn (3, f.clipOf ({ 0, 127, 64 }));
      },
      "Drawing Edit",
      { Kind::curve } },
    { "tempoCurve",
      {},
      [] (auto& f, auto& p) {
          p.editTempo (3, f.clipOf ({ 1, 2 }));
      },
      "Tempo Curve Edit",
      { Kind::curve } },
    { "tempoRebased",
      {},
      [] (auto& f, auto& p) {
          // The final true asks for re-basing, where a first point of 1.5 turns a tempo of 120
          // into 180. The curve edit carries both tempos itself, so no separate value edit is
          // expected.
          p.editTempoFrom (3, f.clipOf ({ 1.5f, 1 }), 120.0, {}, true);
      },
      "Tempo Curve Edit",
      { Kind::curve } },
    { "renameOne",
      {},
      [] (auto&, auto& p)
      {
          // Slots are counted from 0 in calls and from 1 in step names, so slot 4 appears as 5.
          p.beginRename ({ 4 });
          p.setSlotName (4, "Kick");
          p.endRename();
      },
      "Rename Slot 5",
      { Kind::name } },
    { "renameThree",
      {},
      [] (auto&, auto& p)
      {
          // One session gives one step, named by the number of slots and holding a name edit for
          // each.
          p.beginRename ({ 0, 1, 2 });
          for (int s = 0; s < 3; ++s)
              p.setSlotName (s, "Pad " + juce::String (s));
          p.endRename();
      },
      "Rename 3 Slots",
      { Kind::name, Kind::name, Kind::name } },
    { "fieldValues",
      {},
      [] (auto&, auto& p)
      {
          p.beginStep ("Set Duration");
          // A watch has to come before the setter, because it keeps the old value for the
          // comparison. Two slots times one field give the two value edits.
          p.watchValues ({ 2, 3 }, { Field::len });
          p.setParam (2, Field::len, 7.0f);
          p.setParam (3, Field::len, 9.0f);
          p.endStep();
      },
      "Set Duration",
      { Kind::value, Kind::value } },
    { "clearFan",
      [] (auto& f, auto&) {
          f.giveFan (2, { 10, 11 });
      },
      [] (auto&, auto& p)
      {
          p.beginStep ("Clear Fan");
          p.watchFans ({ 2 });
          p.clearFan (2);
          p.endStep();
      },
      "Clear Fan",
      { Kind::fan } },
    { "triggerNotes",
      {},
      [] (auto& f, auto& p)
      {
          p.beginStep ("Trigger Notes");
          p.watchValues ({ 5 }, { Field::note });
          p.watchNotes ({ 5 });
          p.setTriggerNotes (5, f.notesOf ({ 40, 52 }));
          p.endStep();
      },
      "Trigger Notes",
      { Kind::value, Kind::notes } },
    { "clearTriggerNotes",
      [] (auto& f, auto& p) {
          p.setTriggerNotes (5, f.notesOf ({ 40, 52 }));
      },
      [] (auto&, auto& p)
      {
          p.beginStep ("One Trigger Note");
          p.watchNotes ({ 5 });
          p.clearTriggerNotes (5);
          p.endStep();
      },
      "One Trigger Note",
      { Kind::notes } },
    { "markInStep",
      {},
      [] (auto&, auto& p)
      {
          p.beginStep ("Load Automation");
          // A mark needs no watch, but it is recorded only inside an open step: markWithoutAStep
          // expects nothing from the same setter.
          p.setMark (1, "auto-1");
          p.endStep();
      },
      "Load Automation",
      { Kind::mark } },
    { "tempoRangeInStep",
      {},
      [] (auto&, auto& p)
      {
          p.beginStep ("Tempo Range");
          // The tempo session opens after beginStep and closes before endStep, so its range change
          // becomes part of the step.
          p.beginTempoEdit (6);
          p.setTempoRange (6, { 0.5f, 2.0f });
          p.endTempoEdit();
          p.endStep();
      },
      "Tempo Range",
      { Kind::range } },
    { "curveAndRangeInStep",
      {},
      [] (auto& f, auto& p)
      {
          p.beginStep ("Tempo Window");
          p.beginTempoEdit (6);
          p.setTempo (6, f.clipOf ({ 1, 1.1f }));
          p.setTempoRange (6, { 0.25f, 4.0f });
          p.endTempoEdit();
          p.endStep();
      },
      "Tempo Window",
      { Kind::curve, Kind::range } },
    { "drawingInsideStep",
      {},
      [] (auto& f, auto& p)
      {
          p.beginStep ("Paste Curve");
          // On its own editDrawn makes a step called Drawing Edit; inside an open step its edit
          // joins that step and takes its name.
          p.editDrawn (8, f.clipOf ({ 5, 6, 7 }));
          p.endStep();
      },
      "Paste Curve",
      { Kind::curve } },
    { "globalsInsideStep",
      {},
      [] (auto& f, auto& p)
      {
          p.beginStep ("Routing");
          p.setOutput (f.otherOutput());
          p.setThru (f.otherThru());
          p.endStep();
      },
      "Routing",
      { Kind::global, Kind::global } },
    { "recordedFirstThenWatched",
      [] (auto& f, auto& p)
      {
          f.giveFan (1, { 3 });
          p.setTriggerNotes (1, f.notesOf ({ 60, 64 }));
      },
      [] (auto&, auto& p)
      {
          p.beginStep ("Mixed");
          // The expected order follows neither the watches nor the setters. The mark, though set
          // last, comes first; the watched pieces follow as value, fan, notes, the reverse of the
          // order they are watched in.
          p.watchNotes ({ 1 });
          p.watchFans ({ 1 });
          p.watchValues ({ 1 }, { Field::start });
          p.setParam (1, Field::start, 33.0f);
          p.clearFan (1);
          p.clearTriggerNotes (1);
          p.setMark (1, "curve-9");
          p.endStep();
      },
      "Mixed",
      { Kind::mark, Kind::value, Kind::fan, Kind::notes } },
};

INSTANTIATE_TEST_SUITE_P (StepRecording, OneNamedStep, ::testing::ValuesIn (kRecordCases),
                          [] (const auto& p) { return std::string (p.param.what); });

//==============================================================================
struct NothingCase
{
    const char* what;
    Act prepare;
    Act act;
};

class NothingRecorded : public test::UndoFixture, public ::testing::WithParamInterface<NothingCase>
{
};

TEST_P (NothingRecorded, UnchangedEditsLeaveBothListsAlone)
{
    const auto& c = GetParam();
    if (c.prepare)
        c.prepare (*this, *processor);

    // Two steps are made and only the newer is parked, so both lists hold something and a cleared
    // redo chain or a stray step would show.
    processor->setOutput (otherOutput());
    processor->setThru (otherThru());
    parkNewestForRedo();
    const auto undoNames = names();
    const auto redoNames = names (List::redo);

    c.act (*this, *processor);

    EXPECT_EQ (names(), undoNames);
    EXPECT_EQ (names (List::redo), redoNames);
    EXPECT_EQ (depth(), 0);
}

const std::vector<NothingCase> kNothingCases {
    { "sameOutput", {}, [] (auto&, auto& p) { p.setOutput (p.getOutput()); } },
    { "sameThru", {}, [] (auto&, auto& p) { p.setThru (p.getThru()); } },
    { "sameDrawing",
      [] (auto& f, auto& p) {
          p.setDrawn (3, f.clipOf ({ 1, 2 }));
      },
      [] (auto& f, auto& p) {
          p.editDrawn (3, f.clipOf ({ 1, 2 }));
      } },
    { "drawingOutsideTheCopy",
      {},
      [] (auto& f, auto& p) {
          p.editDrawn (300, f.clipOf ({ 1, 2 }));
      } },
    { "sameTempoCurve",
      [] (auto& f, auto& p) {
          p.setTempo (3, f.clipOf ({ 1, 2 }));
      },
      [] (auto& f, auto& p) {
          p.editTempo (3, f.clipOf ({ 1, 2 }));
      } },
    { "flatCurveOnNoCurve",
      {},
      [] (auto& f, auto& p) {
          // A curve that is 1 throughout counts as no change on a slot without a curve, while the
          // { 1, 2 } of the tempoCurve case is recorded.
          p.editTempo (3, f.clipOf ({ 1, 1 }));
      } },
    { "onePointCurveOnNoCurve", {}, [] (auto& f, auto& p) { p.editTempo (3, f.clipOf ({ 4 })); } },
    { "nameTypedBack", [] (auto&, auto& p) { p.setSlotName (2, "Old"); },
      [] (auto&, auto& p)
      {
          p.beginRename ({ 2 });
          p.setSlotName (2, "New");
          // What counts is the name at the start of the session against the one at its end, so Old
          // to New to Old is no change.
          p.setSlotName (2, "Old");
          p.endRename();
      } },
    { "renameRestored",
      {},
      [] (auto&, auto& p)
      {
          p.beginRename ({ 2, 3 });
          p.setSlotName (2, "A");
          p.setSlotName (3, "B");
          p.restoreRename();
          p.endRename();
      } },
    { "valueChangedAndBack",
      {},
      [] (auto&, auto& p)
      {
          const auto was = p.rawValue (4, Field::cc);
          p.beginStep ("CC");
          p.watchValues ({ 4 }, { Field::cc });
          p.setParam (4, Field::cc, 99.0f);
          p.setParam (4, Field::cc, was);
          p.endStep();
      } },
    { "setterBeforeItsWatch",
      {},
      [] (auto&, auto& p)
      {
          p.beginStep ("Late Watch");
          p.setParam (4, Field::cc, 98.0f);
          // The watch finds 98 already in place and takes it as the old side; at endStep both
          // sides are 98 and no edit results.
          p.watchValues ({ 4 }, { Field::cc });
          p.endStep();
      } },
    { "emptyStep",
      {},
      [] (auto&, auto& p)
      {
          p.beginStep ("Nothing");
          p.endStep();
      } },
    { "watchesWithoutAStep",
      {},
      [] (auto& f, auto& p)
      {
          p.watchValues ({ 4 }, { Field::cc });
          p.watchNotes ({ 4 });
          p.setParam (4, Field::cc, 97.0f);
          p.setTriggerNotes (4, f.notesOf ({ 30, 31 }));
          // No step was opened, so this unmatched endStep must leave the depth at 0 and not take
          // it below.
          p.endStep();
      } },
    { "markWithoutAStep", {}, [] (auto&, auto& p) { p.setMark (1, "auto-7"); } },
    { "sameMarkInAStep", [] (auto&, auto& p) { p.setMark (1, "auto-7"); },
      [] (auto&, auto& p)
      {
          p.beginStep ("Mark");
          p.setMark (1, "auto-7");
          p.endStep();
      } },
    { "rangeWithoutAStep",
      {},
      [] (auto&, auto& p)
      {
          p.beginTempoEdit (6);
          p.setTempoRange (6, { 0.5f, 2.0f });
          p.endTempoEdit();
      } },
    { "rangeSessionEndedByBeginStep",
      {},
      [] (auto&, auto& p)
      {
          p.beginTempoEdit (6);
          p.setTempoRange (6, { 0.5f, 2.0f });
          // beginStep closes the tempo session opened before it, so the range change falls outside
          // Later, which then ends empty.
          p.beginStep ("Later");
          p.endStep();
      } },
    { "unchangedFansAndNotes",
      [] (auto& f, auto&) {
          f.giveFan (2, { 1, 2 });
      },
      [] (auto& f, auto& p)
      {
          p.beginStep ("Look");
          p.watchFans ({ 2, 3, -1, 256 });
          p.watchNotes ({ 2, 3 });
          // Gives the slot an equal fan again: fans are compared by content, so writing one is not
          // yet an edit.
          f.giveFan (2, { 1, 2 });
          p.endStep();
      } },
    { "whileApplying",
      {},
      [] (auto& f, auto& p)
      {
          {
              // undoSessionsLocked wants the slot lock held. The inner block releases it before
              // the edits below, which lock the same non-recursive mutex themselves and would
              // otherwise deadlock.
              const std::lock_guard<std::mutex> lock (p.getSlotLock());
              p.undoSessionsLocked().setApplying (true);
          }
          p.setOutput (f.otherOutput());
          p.editDrawn (2, f.clipOf ({ 9, 8 }));
          p.beginStep ("Applying");
          p.watchValues ({ 2 }, { Field::cc });
          p.setParam (2, Field::cc, 3.0f);
          p.endStep();
          const std::lock_guard<std::mutex> lock (p.getSlotLock());
          p.undoSessionsLocked().setApplying (false);
      } },
};

INSTANTIATE_TEST_SUITE_P (StepRecording, NothingRecorded, ::testing::ValuesIn (kNothingCases),
                          [] (const auto& p) { return std::string (p.param.what); });

} // namespace
