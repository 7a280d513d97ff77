/*
 * Runs recorded edits on a real processor copy and compares whole snapshots taken before and after
 * undo and redo. A table pairs an action that records one step with an optional disturbance of the
 * data that step looks for, and feeds two parameterised suites, the second taking only the rows
 * with a disturbance. The ApplyEdit tests then hand built edits straight to the processor, or
 * follow single rules through undo and redo, such as which slot tokens come back and how a tempo
 * range is refitted. Both fixtures start from six filled slots, so indexes 0 to 5 are valid unless
 * a test changes the count.
 */
#include "UndoFixture.h"

#include "state/UndoSlots.h"
#include "support/SlotContent.h"

#include <functional>
#include <numeric>

// Undo and redo of every edit kind: undo gives back the copy as it was before the step, redo the
// copy as it was after it, and an edit whose side no longer matches the live data changes nothing.

using namespace vlm;

namespace
{
using Act = std::function<void (test::UndoFixture&, VlmProcessor&)>;

/** Everything undo can change in a copy. */
struct Whole
{
    std::vector<test::LiveSlot> slots;
    // The parameters' normalised values from 0 to 1, not the enum values that setOutput and
    // setThru take.
    float output = 0.0f, thru = 0.0f;

    // Compares member by member and floats exactly, which is why a linked tempo edit needs
    // rangesFollowed first.
    bool operator== (const Whole&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Whole;
// without it a failed comparison would print raw bytes.
void PrintTo (const Whole& w, std::ostream* os)
{
    *os << "output " << w.output << " thru " << w.thru << " slots " << ::testing::PrintToString (w.slots);
}

Whole wholeOf (const VlmProcessor& p)
{
    return { test::liveSlots (p), p.outputParameter()->getValue(), p.thruParameter()->getValue() };
}

// Needs a count of at least 3, because slot 2 is set up at the end. Equal counts give equal
// contents, as the count is also the random seed.
void fillSlots (VlmProcessor& p, int count)
{
    // The count is set first so that the indexes written in the loop exist.
    p.setSlotCount (count);
    juce::Random random (count);
    for (int i = 0; i < count; ++i)
        p.putSlot (i, test::randomSlot (random), 0);
    // Slot 2 is the one most table rows edit. Its tempo is fixed here because the linked tempo row
    // passes 120 as the tempo it starts from.
    p.setParam (2, Field::bpm, 120.0f);
    p.setParam (2, Field::tsrc, 0.0f);
}

/** Output and MIDI Thru have three choices: a step from one to another finds the third after
    this. The step's two sides are the default and the newest recorded one. */
void moveToThirdChoice (VlmProcessor& p, juce::RangedAudioParameter& parameter)
{
    // The current value is read once, before the loop writes. With a default of 0 and a current
    // value of 0.5, only 1 passes both tests. If the two were equal, two choices would pass and
    // the later one would stay.
    const auto now = parameter.getValue();
    const auto first = parameter.getDefaultValue();
    for (const auto choice : { 0.0f, 0.5f, 1.0f })
        if (choice != now && choice != first)
            p.writeQuietly (parameter, choice);
}

// A null disturb marks a structural edit and keeps the row out of the second suite. The act must
// leave exactly one step and a visible change, since the tests assert both.
struct EditCase
{
    const char* what;
    Act act;     // records one step
    Act disturb; // changes the live data the step's edits look for, without recording
};

const std::vector<EditCase>& editCases()
{
    static const std::vector<EditCase> cases {
        { "value",
          [] (auto&, VlmProcessor& p)
          {
              // The slot is watched after the step opens and before the value is written, an order
              // the fan and notes rows share.
              p.beginStep ("Edit");
              p.watchValues ({ 2 }, { Field::cc });
              p.setParam (2, Field::cc, 55.0f);
              p.endStep();
          },
          [] (auto&, VlmProcessor& p) { p.setParam (2, Field::cc, 99.0f); } },
        { "fan",
          [] (test::UndoFixture& f, VlmProcessor& p)
          {
              p.beginStep ("Fan");
              p.watchFans ({ 2 });
              // giveFan itself records nothing, so the step relies on the watch set just before
              // it.
              f.giveFan (2, { 7, 8, 9 });
              p.endStep();
          },
          [] (test::UndoFixture& f, auto&) { f.giveFan (2, { 1 }); } },
        { "notes",
          [] (auto&, VlmProcessor& p)
          {
              // The note set and the note value are watched in one step, so a trigger change that
              // moves both is undone as one.
              p.beginStep ("Notes");
              p.watchNotes ({ 2 });
              p.watchValues ({ 2 }, { Field::note });
              p.setTriggerNotes (2, test::UndoFixture::notesOf ({ 30, 42, 54 }));
              p.endStep();
          },
          [] (auto&, VlmProcessor& p) {
              p.setTriggerNotes (2, test::UndoFixture::notesOf ({ 31, 43 }));
          } },
        { "mark",
          [] (auto&, VlmProcessor& p)
          {
              // No watch is set here: setMark by itself has to land in the open step.
              p.beginStep ("Mark");
              p.setMark (2, "library-id");
              p.endStep();
          },
          [] (auto&, VlmProcessor& p) { p.setMark (2, "elsewhere"); } },
        { "name",
          [] (auto&, VlmProcessor& p)
          {
              // A rename has its own begin and end calls in place of beginStep, and must still
              // leave a single step.
              p.beginRename ({ 2 });
              p.setSlotName (2, juce::String::fromUTF8 ("Fader \xe2\x88\x92 in"));
              p.endRename();
          },
          [] (auto&, VlmProcessor& p) { p.setSlotName (2, "typed since"); } },
        { "range",
          [] (auto&, VlmProcessor& p)
          {
              // The tempo edit opens and closes inside an open step; the two brackets together
              // must leave one step, not two.
              p.beginStep ("Range");
              p.beginTempoEdit (2);
              p.setTempoRange (2, { 0.1f, 8.0f });
              p.endTempoEdit();
              p.endStep();
          },
          [] (auto&, VlmProcessor& p) {
              p.setTempoRange (2, { 0.2f, 9.0f });
          } },
        { "drawing",
          [] (auto&, VlmProcessor& p) {
              // editDrawn records a whole step by itself, while the setDrawn of the disturbance
              // changes the same data without recording.
              p.editDrawn (2, test::UndoFixture::clipOf ({ 1, 60, 2 }));
          },
          [] (auto&, VlmProcessor& p) {
              p.setDrawn (2, test::UndoFixture::clipOf ({ 5, 6 }));
          } },
        { "tempo curve",
          [] (auto&, VlmProcessor& p) {
              p.editTempo (2, test::UndoFixture::clipOf ({ 1.0f, 2.5f, 0.75f }));
          },
          [] (auto&, VlmProcessor& p) {
              p.setTempo (2, test::UndoFixture::clipOf ({ 1.0f, 1.5f }));
          } },
        { "linked tempo curve",
          [] (auto&, VlmProcessor& p)
          {
              // The editor shows the slot's range; undo scales it back by the Tempo's ratio.
              p.editTempoFrom (2, test::UndoFixture::clipOf ({ 1.5f, 2.0f }), 120.0, p.getTempoRange (2), true);
          },
          [] (auto&, VlmProcessor& p) {
              p.setTempo (2, test::UndoFixture::clipOf ({ 1.0f, 1.5f }));
          } },
        { "output", [] (test::UndoFixture& f, VlmProcessor& p) { p.setOutput (f.otherOutput()); },
          [] (auto&, VlmProcessor& p) { moveToThirdChoice (p, *p.outputParameter()); } },
        { "thru", [] (test::UndoFixture& f, VlmProcessor& p) { p.setThru (f.otherThru()); },
          [] (auto&, VlmProcessor& p) { moveToThirdChoice (p, *p.thruParameter()); } },
        { "add slot", [] (auto&, VlmProcessor& p) { p.addSlot(); }, nullptr },
        { "insert slots",
          [] (auto&, VlmProcessor& p)
          {
              juce::Random random (5);
              // Two slots go in at index 1, so the slots from there on move up by two and undo has
              // to close the gap.
              p.insertSlots (1, { test::randomSlot (random), test::randomSlot (random) }, {});
          },
          nullptr },
        { "remove slots",
          [] (auto&, VlmProcessor& p) {
              // The two indexes are not adjacent, so undo must put each slot back at its own place
              // and cannot insert them as one block.
              p.removeSlots ({ 1, 4 });
          },
          nullptr },
        { "remove every slot",
          [] (auto&, VlmProcessor& p) {
              // All six indexes are named, yet the copy keeps one reset slot, so undo must replace
              // that slot as well as restore the six.
              p.removeSlots ({ 0, 1, 2, 3, 4, 5 });
          },
          nullptr },
        { "move slots",
          [] (auto&, VlmProcessor& p) {
              p.moveSlots ({ 0, 1 }, 5);
          },
          nullptr },
    };
    return cases;
}

// UndoFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EveryEdit : public test::UndoFixture, public ::testing::WithParamInterface<EditCase>
{
protected:
    void SetUp() override { fillSlots (*processor, 6); }

    /** A linked tempo edit carries the range through the Tempo's ratio, so it comes back to
        within rounding only: checked here, then taken from the expectation. */
    static Whole rangesFollowed (Whole actual, const Whole& expected)
    {
        // The row is found by its text, so this string must match the table's. Other rows pass
        // through unchanged and are compared exactly.
        if (std::string (GetParam().what) != "linked tempo curve")
            return actual;
        // Stops at the shorter list; a difference in slot count is left for the caller's
        // comparison to report.
        for (size_t i = 0; i < actual.slots.size() && i < expected.slots.size(); ++i)
        {
            auto& range = actual.slots[i].content.tempoRange;
            const auto& wanted = expected.slots[i].content.tempoRange;
            // The tolerance is relative: a wanted low of 0.5 allows a difference of 0.000005.
            EXPECT_NEAR (range.low, wanted.low, 1.0e-5f * wanted.low);
            EXPECT_NEAR (range.high, wanted.high, 1.0e-5f * wanted.high);
            // With the range checked and replaced, the caller's exact comparison still covers
            // everything else in the slot.
            range = wanted;
        }
        return actual;
    }
};

std::string caseName (const ::testing::TestParamInfo<EditCase>& info)
{
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in parameter names, so "add slot"
    // becomes "addslot". Names must stay unique after this. The cast is needed because isalnum is
    // undefined for negative char values.
    for (const char* c = info.param.what; *c != 0; ++c)
        if (std::isalnum ((unsigned char) *c))
            name += *c;
    return name;
}
} // namespace

TEST_P (EveryEdit, UndoGivesBackTheCopyBeforeAndRedoTheCopyAfter)
{
    const auto& c = GetParam();
    const auto before = wholeOf (*processor);
    c.act (*this, *processor);
    const auto after = wholeOf (*processor);
    ASSERT_EQ (count(), 1u);
    // An act that changed nothing would let the undo check below pass without proving anything.
    ASSERT_FALSE (before == after);

    // The second round shows that a step is still whole, and still matches the live data, after a
    // trip through both lists.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE (processor->undo().has_value());
        EXPECT_EQ (rangesFollowed (wholeOf (*processor), before), before) << "round " << round;

        ASSERT_TRUE (processor->redo().has_value());
        // Redo is held to the snapshot taken after the act, with the tempo range allowed its
        // rounding.
        auto again = rangesFollowed (wholeOf (*processor), after);

        // A removal of every slot puts slot 1 back reset, under an identity of its own.
        if (std::string (c.what) == "remove every slot")
            again.slots[0].token = after.slots[0].token;
        EXPECT_EQ (again, after) << "round " << round;
    }
    EXPECT_EQ (count(), 1u);
    EXPECT_EQ (count (List::redo), 0u);
}

// Structural edits look for no data, only for indexes that fit: see ApplyEdit below.
class EveryDataEdit : public EveryEdit
{
};

// Moves the live data on after the step is recorded, then undoes. The step still counts as undone:
// it returns a result and goes to the redo list, though the copy keeps its disturbed state.
TEST_P (EveryDataEdit, AnEditWhoseDataMovedOnChangesNothing)
{
    const auto& c = GetParam();
    ASSERT_TRUE (c.disturb);

    c.act (*this, *processor);
    c.disturb (*this, *processor);
    const auto disturbed = wholeOf (*processor);

    const auto result = processor->undo();
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (wholeOf (*processor), disturbed);
    EXPECT_EQ (count(), 0u);
    EXPECT_EQ (count (List::redo), 1u);
}

// Runs all rows, the structural ones included, through the round trip of undo and redo.
INSTANTIATE_TEST_SUITE_P (Kinds, EveryEdit, ::testing::ValuesIn (editCases()), caseName);

namespace
{
// Picks the rows that have a disturbance; an empty std::function tests as false.
std::vector<EditCase> dataCases()
{
    std::vector<EditCase> cases;
    for (const auto& c : editCases())
        if (c.disturb)
            cases.push_back (c);
    return cases;
}
} // namespace

// Tests belong to the suite they are declared for, so this runs only the EveryDataEdit test and
// does not repeat the round trip inherited from EveryEdit.
INSTANTIATE_TEST_SUITE_P (Kinds, EveryDataEdit, ::testing::ValuesIn (dataCases()), caseName);

//==============================================================================
namespace
{
class ApplyEdit : public test::UndoFixture
{
protected:
    void SetUp() override { fillSlots (*processor, 6); }

    /** Applies an edit in one direction and says whether the copy stayed as it was. */
    bool changesNothing (undo::Edit edit, bool undoing)
    {
        // The edit goes straight to applyEdit without passing through the history, so the
        // snapshots show what the edit alone does.
        const auto before = wholeOf (*processor);
        processor->applyEdit (edit, undoing);
        return wholeOf (*processor) == before;
    }
};
} // namespace

TEST_F (ApplyEdit, StructuralEditsWithIndexesThatDoNotFitChangeNothing)
{
    juce::Random random (1);
    // The slot's content is valid, so a refusal can come only from the indexes, lists or lanes
    // under test.
    const auto slot = undo::slotOf (test::randomSlot (random));

    struct Case
    {
        const char* what;
        undo::Edit edit;
        bool undoing;
    };
    // The direction decides what an edit does: undoing an insert removes slots, undoing a removal
    // restores them. With six slots, undoing an insert of two at 5 would need slots 5 and 6, and 6
    // does not exist. Undoing an insert of six at 0 would leave no slot at all. Restoring at 2 and
    // 9 would make eight slots, where 9 is past the end.
    const std::vector<Case> cases {
        { "insert beyond the slots", undo::InsertEdit { 5, { slot, slot }, {} }, true },
        { "insert of every slot", undo::InsertEdit { 0, std::vector<undo::Slot> (6, slot), {} }, true },
        { "insert at a negative position", undo::InsertEdit { -1, { slot }, {} }, true },
        { "insert of nothing", undo::InsertEdit { 0, {}, {} }, true },
        { "restore not ascending", undo::RemoveEdit { { 3, 2 }, { slot, slot }, false, {}, {} }, true },
        { "restore beyond the end", undo::RemoveEdit { { 2, 9 }, { slot, slot }, false, {}, {} }, true },
        { "restore of nothing", undo::RemoveEdit { {}, {}, false, {}, {} }, true },
        { "remove outside", undo::RemoveEdit { { 6, 7 }, { slot, slot }, false, {}, {} }, false },
        { "move repeating", undo::MoveEdit { { 1, 1 }, { 2, 3 } }, false },
        { "move of unequal lists", undo::MoveEdit { { 1, 2 }, { 3 } }, false },
        { "move outside", undo::MoveEdit { { 4 }, { 6 } }, false },
        { "move to where it is", undo::MoveEdit { { 2, 3 }, { 2, 3 } }, true },
        { "value of a slot outside", undo::ValueEdit { 6, Field::cc, 0.0f, 1.0f }, false },
        { "drawing of a slot outside", undo::CurveEdit { 7, 0, {}, { {}, {} }, 0, 0 }, false },
        { "unknown lane", undo::CurveEdit { 1, 2, {}, { {}, {} }, 0, 0 }, false },
        { "global neither output nor thru", undo::GlobalEdit { 2, 0.0f, 1.0f }, false },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (changesNothing (c.edit, c.undoing)) << c.what;
}

TEST_F (ApplyEdit, RestoreSlotsRefusesWhatCannotFit)
{
    const std::vector<SlotCopy> two (2);
    // The return value is the number of slots put back, so 0 means refused. The three calls try
    // falling indexes, a negative index and an index list shorter than the list of copies.
    EXPECT_EQ (processor->restoreSlots ({ 3, 2 }, two, {}), 0);
    EXPECT_EQ (processor->restoreSlots ({ -1, 2 }, two, {}), 0);
    EXPECT_EQ (processor->restoreSlots ({}, two, {}), 0);

    processor->setSlotCount (255);
    // Two more slots would make 257, which is refused as a whole: the count stays 255 and not even
    // the first slot goes in.
    EXPECT_EQ (processor->restoreSlots ({ 0, 1 }, two, {}), 0);
    EXPECT_EQ (processor->getSlotCount(), 255);
    // Index 255 is one past the last of 255 slots, a valid place to restore to, and the resulting
    // 256 slots are accepted. The restored slot takes the token given for it.
    EXPECT_EQ (processor->restoreSlots ({ 255 }, two, { 31337u }), 1);
    EXPECT_EQ (processor->getSlotToken (255), 31337u);
}

TEST_F (ApplyEdit, UndoOfRemovingSlotsTwoAndFiveOfEightPutsThemBackWithTheirTokens)
{
    // Fills again with eight slots, as the fixture starts with six. The removed indexes 1 and 4
    // are slots two and five counted from one.
    fillSlots (*processor, 8);
    const auto before = test::liveSlots (*processor);
    processor->removeSlots ({ 1, 4 });
    // Takes away the tokens the removal reported, so the last check sees only what undo adds to
    // that list.
    test::drainRemovedTokens (*processor);

    const auto result = processor->undo();
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->name, "Remove Slots");
    EXPECT_TRUE (result->structural);
    EXPECT_EQ (processor->getSlotCount(), 8);
    EXPECT_EQ (test::liveSlots (*processor), before);
    EXPECT_TRUE (test::drainRemovedTokens (*processor).empty());
}

TEST_F (ApplyEdit, UndoOfRemovingEverySlotGivesSlotOneBackAndStopsTheResetSlot)
{
    fillSlots (*processor, 3);
    const auto before = test::liveSlots (*processor);
    processor->removeSlots ({ 0, 1, 2 });
    EXPECT_EQ (test::drainRemovedTokens (*processor),
               (std::vector<uint32_t> { before[0].token, before[1].token, before[2].token }));
    // The slot left after removing all of them has a token of its own, which undo must report as
    // removed when the old slots return.
    const auto resetToken = processor->getSlotToken (0);

    ASSERT_TRUE (processor->undo().has_value());
    EXPECT_EQ (test::liveSlots (*processor), before);
    EXPECT_EQ (test::drainRemovedTokens (*processor), (std::vector<uint32_t> { resetToken }));

    // Slot 1 as it stood before the undo (renamed since) comes back with redo.
    processor->redo();
    // The name is set outside a rename bracket, so no step lands between the redo and the undo.
    // That undo has to keep the slot as it now stands for the last redo to bring back this name.
    processor->setSlotName (0, "left behind");
    processor->undo();
    processor->redo();
    EXPECT_EQ (processor->getSlotCount(), 1);
    EXPECT_EQ (processor->getSlotName (0), "left behind");
}

TEST_F (ApplyEdit, UndoAndRedoOfAddSlotBringBackTheSameSlotAndToken)
{
    const auto position = processor->addSlot();
    // The name is given after the step was recorded, so redo can only bring it back if undo takes
    // the slot as it stands at that moment.
    processor->setSlotName (position, "added");
    const auto token = processor->getSlotToken (position);
    const auto added = processor->copyOfSlot (position);

    processor->undo();
    EXPECT_EQ (processor->getSlotCount(), position);
    // Only the last token is looked at, so tokens reported before the undo do not matter.
    EXPECT_EQ (test::drainRemovedTokens (*processor).back(), token);

    processor->redo();
    EXPECT_EQ (processor->getSlotCount(), position + 1);
    EXPECT_EQ (processor->getSlotToken (position), token);
    EXPECT_EQ (processor->copyOfSlot (position), added);
}

TEST_F (ApplyEdit, UndoWithAStepOpenReturnsNothingButEndsTheSessions)
{
    // Puts one step in the history, so the refusal below comes from the open step and not from an
    // empty list.
    processor->setOutput (otherOutput());
    processor->beginStep ("Open");
    // The test never closes this edit itself. The undo call must end it although it returns
    // nothing, or the drawing would be missing from the step checked at the end.
    processor->beginDrawnEdit (1);
    processor->setDrawn (1, clipOf ({ 3, 4 }));

    EXPECT_FALSE (processor->undo().has_value());
    EXPECT_FALSE (processor->redo().has_value());
    EXPECT_EQ (count(), 1u);
    EXPECT_EQ (count (List::redo), 0u);

    // The drawing joined the open step, which lands when it closes.
    processor->endStep();
    EXPECT_EQ (names().back(), "Open");
    EXPECT_EQ (newestKinds(), (std::vector<Kind> { Kind::curve }));
}

TEST_F (ApplyEdit, UndoAndRedoOfTheOutputPortPutBackTheDestinationUnlessItMovedOn)
{
    const auto name = juce::String::fromUTF8 ("Desk \xc2\xb7 Network");
    processor->setOutputPort (name, 7);
    ASSERT_EQ (processor->getOutputPortRef(), (vlm::PortRef { name, 7 }));

    auto result = processor->undo();
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->name, "Output Port");
    // No port was chosen before the step, so undo goes back to an empty reference.
    EXPECT_EQ (processor->getOutputPortRef(), vlm::PortRef {});
    ASSERT_TRUE (processor->redo().has_value());
    EXPECT_EQ (processor->getOutputPortRef(), (vlm::PortRef { name, 7 }));

    // Chosen again since (without recording): the step's side is gone, so undo changes nothing.
    processor->putOutputPort ({ "Elsewhere", 9 });
    ASSERT_TRUE (processor->undo().has_value());
    EXPECT_EQ (processor->getOutputPortRef(), (vlm::PortRef { "Elsewhere", 9 }));
    EXPECT_EQ (count (List::redo), 1u);
}

TEST_F (ApplyEdit, UndoAfterTheHostMovedTheValueChangesNothingButMovesTheStep)
{
    undo::View view;
    view.focused = 3;
    view.chosen.set (3);
    // The view is handed over before the edit, so the step can store it and undo can return it for
    // the editor to select again.
    processor->takeUndoView (view, this);
    auto& output = *processor->outputParameter();
    const auto first = output.getValue();
    processor->setOutput (otherOutput());
    const auto second = output.getValue();
    // Picks the choice that is on neither side of the step. With sides 0 and 1 it is 0.5, with 0.5
    // and 1 it is 0, and with 0 and 0.5 it is 1.
    const auto third = first != 0.5f && second != 0.5f ? 0.5f : (first != 0.0f && second != 0.0f ? 0.0f : 1.0f);
    processor->writeQuietly (output, third);

    const auto result = processor->undo();
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->name, "Output");
    EXPECT_EQ (result->view, view);
    EXPECT_FALSE (result->structural);
    EXPECT_EQ (output.getValue(), third);
    EXPECT_EQ (count (List::redo), 1u);
    // The step left the undo list even though it changed nothing, so a second undo finds none.
    EXPECT_FALSE (processor->undo().has_value());
}

TEST_F (ApplyEdit, UndoOfATempoCurveFromNoneFitsTheRangeToTheRestoredCurve)
{
    // Slot 4 has no curve; the step goes from none to a curve, and redo comes back to it.
    processor->setTempoRange (4, {});
    processor->setTempo (4, {});
    processor->editTempo (4, clipOf ({ 2.0f, 3.0f }));
    processor->undo();
    EXPECT_FALSE (processor->hasTempoCurve (4));

    // A step back to a curve with values between 1 and 3 widens the default range.
    processor->setTempoRange (4, {});
    processor->redo();
    // The curve holds 2 and 3. The low end of 0.625 is already below both, so only the high end
    // has to reach as far as 3.
    EXPECT_EQ (processor->getTempoRange (4), (TempoRange { 0.625f, 3.0f }));
}

TEST_F (ApplyEdit, UndoOfALinkedTempoEditScalesTheRangeOnlyWithTheSlotsOwnTempo)
{
    for (const auto source : { 0.0f, 1.0f })
    {
        processor->setParam (2, Field::tsrc, source);
        processor->setParam (2, Field::bpm, 120.0f);
        // Clears the curve the previous round left, so both rounds begin with no curve and a tempo
        // of 120.
        processor->setTempo (2, {});
        processor->editTempoFrom (2, clipOf ({ 1.5f, 3.0f }), 120.0, {}, true);
        // The curve's first value of 1.5 goes into the slot's tempo: 120 times 1.5 is 180.
        ASSERT_EQ (processor->rawValue (2, Field::bpm), 180.0f);
        const auto range = processor->getTempoRange (2);

        processor->undo();
        EXPECT_EQ (processor->rawValue (2, Field::bpm), 120.0f);
        // Undo takes the tempo from 180 back to 120, a ratio of 1.5. The range follows that ratio
        // only when tsrc is 0; otherwise it keeps its size.
        const auto scale = source == 0.0f ? 1.5f : 1.0f;
        const auto fitted = processor->getTempoRange (2);
        // The low end is held at 1 or below: a low of 0.8 would scale to 1.2 and come out as 1.
        // The high end has no such bound here.
        EXPECT_FLOAT_EQ (fitted.low, std::min (range.low * scale, 1.0f)) << source;
        EXPECT_FLOAT_EQ (fitted.high, range.high * scale) << source;
    }
}

TEST_F (ApplyEdit, ValueFanAndNotesRunsKeepTheirSlotsOpenUntilAnotherKind)
{
    // The step below holds a value edit of slot 3, a move and another value edit of slot 3;
    // every bracket opened is closed again, and the slot is written twice.
    const auto writes = processor->writers().slotWriteCount (3);
    processor->beginStep ("Mixed");
    processor->watchValues ({ 3 }, { Field::cc });
    processor->setParam (3, Field::cc, 11.0f);
    processor->endStep();

    const auto generation = processor->writers().generation();
    undo::Step step;
    // The old side is read from the live parameter, because an edit whose side does not match the
    // live value would be skipped and the slot not written.
    step.edits.push_back (undo::ValueEdit { 3, Field::cc, processor->getParam (3, Field::cc)->getValue(), 0.5f });
    // A different kind between the two value edits, so the first run has to close before the
    // second opens. It moves slot 5 to 4, so index 3 still means the same slot afterwards.
    step.edits.push_back (undo::MoveEdit { { 5 }, { 4 } });
    step.edits.push_back (undo::ValueEdit { 3, Field::start, processor->getParam (3, Field::start)->getValue(), 0.5f });
    processor->applyStep (step, false);

    EXPECT_TRUE (vlm::SlotWriters::isSteady (processor->writers().slotWriteCount (3)));
    EXPECT_EQ (processor->writers().busy(), 0);
    // The count rises by two for each write, once at its start and once at its end, so two writes
    // give 4. A single bracket held open across the move would give 2.
    EXPECT_EQ (processor->writers().slotWriteCount (3) - writes, 4);
    EXPECT_GT (processor->writers().generation(), generation);
}
