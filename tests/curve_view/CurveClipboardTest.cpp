/*
 * Copies a whole automation out of one processor and pastes it into slots of another, by way of
 * the one clipboard they share in the process. The copy fills the clipboard and marks its kind;
 * the paste reads that kind, writes the chosen slots as a single undo step of the receiving
 * processor and returns how many it wrote. The tests compare automations read back from both
 * sides, and also look at the clipboard's own fields.
 */
#include "curve_view/Clipboard.h"
#include "curve_view/GridEditor.h"
#include "model/ValueTexts.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using vlm::Field;
using vlm::ui::GridEditor;

/** Two copies of the plug-in in one process, each with five slots, and an empty curve clipboard. */
class CurveClipboard : public ::testing::Test
{
protected:
    CurveClipboard()
    {
        // The clipboard outlives a test, so without this reset a curve copied by an earlier one
        // would still be there to paste.
        vlm::ui::clipboard() = {};
        for (auto* copy : { source.get(), target.get() })
            copy->setSlotCount (5);
    }

    /** Slot 0 of the source: 3 bars of 7/8 drawn as 0, 100, 20, 127. */
    void drawSource()
    {
        source->setParam (0, Field::mode, 2.0f);
        source->setParam (0, Field::len, 3.0f);
        source->setParam (0, Field::sig, (float) vlm::signatureIndexOf (7, 8));
        source->setParam (0, Field::curve, 4.0f);
        source->setDrawn (0, vlm::test::clipOf ({ 0.0f, 100.0f, 20.0f, 127.0f }));
    }

    // Declared before the two processors so that it is set up before they are made and is torn
    // down after they are gone.
    vlm::test::ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> source = vlm::test::makeCopy();
    std::unique_ptr<VlmProcessor> target = vlm::test::makeCopy();
};

void expectSameAutomation (const vlm::presets::Automation& a, const vlm::presets::Automation& b)
{
    EXPECT_EQ (a.mode, b.mode);
    EXPECT_FLOAT_EQ (a.duration, b.duration);
    EXPECT_EQ (a.signature, b.signature);
    // The sizes must match before the loop indexes both clips. A failed ASSERT leaves this helper,
    // not the test that called it.
    ASSERT_EQ (a.clip.size(), b.clip.size());
    for (size_t i = 0; i < a.clip.size(); ++i)
        EXPECT_EQ (a.clip.points[i], b.clip.points[i]) << "point " << i;
}
} // namespace

TEST_F (CurveClipboard, AWholeCurveCopiedInOneCopyPastesIntoSeveralSlotsOfAnotherAsOneNamedStep)
{
    drawSource();
    EXPECT_FALSE (GridEditor::hasCurve());
    GridEditor::copyCurveOf (*source, 0);
    ASSERT_TRUE (GridEditor::hasCurve());

    const auto copied = source->getAutomation (0);
    // Fresh slots of the target hold equal automations, so slot 0's state also serves to check
    // slot 2, and slot 1's state serves for all three pasted slots after the undo.
    const auto untouched0 = target->getAutomation (0);
    const auto before = target->getAutomation (1);

    EXPECT_EQ (GridEditor::pasteCurveInto (*target, { 1, 3, 4 }), 3);
    for (const auto slot : { 1, 3, 4 })
    {
        SCOPED_TRACE (slot);
        expectSameAutomation (target->getAutomation (slot), copied);
        EXPECT_EQ (target->getSlotSettings (slot).curve, 4); // Drawn
    }
    expectSameAutomation (target->getAutomation (0), untouched0);
    expectSameAutomation (target->getAutomation (2), untouched0);

    // One step for all three slots, and undo takes every slot back.
    EXPECT_EQ (target->getUndoName(), "Paste Curve into 3 Slots");
    const auto undone = target->undo();
    ASSERT_TRUE (undone.has_value());
    EXPECT_EQ (undone->name, "Paste Curve into 3 Slots");
    for (const auto slot : { 1, 3, 4 })
        expectSameAutomation (target->getAutomation (slot), before);
    // The paste was the sole step on the list: setting the slot count in the fixture left none.
    EXPECT_FALSE (target->canUndo());

    // The source copy's history holds nothing of it.
    EXPECT_NE (source->getUndoName(), "Paste Curve into 3 Slots");
}

TEST_F (CurveClipboard, OneSlotIsNamedPasteCurveAndASlotWithoutADrawingGivesItsRamp)
{
    // Slot 2 was never drawn, so the copy has to build its clip from these two values: one point
    // at 10 and one at 90.
    source->setParam (2, Field::start, 10.0f);
    source->setParam (2, Field::end, 90.0f);
    GridEditor::copyCurveOf (*source, 2);
    ASSERT_EQ (vlm::ui::clipboard().automation.clip.size(), 2u);

    EXPECT_EQ (GridEditor::pasteCurveInto (*target, { 0 }), 1);
    EXPECT_EQ (target->getUndoName(), "Paste Curve");
    const auto pasted = target->getAutomation (0);
    ASSERT_EQ (pasted.clip.size(), 2u);
    EXPECT_FLOAT_EQ (pasted.clip.points[0].value, 10.0f);
    EXPECT_FLOAT_EQ (pasted.clip.points[1].value, 90.0f);
}

TEST_F (CurveClipboard, NothingIsPastedWithoutAWholeAutomationOrWithoutSlots)
{
    drawSource();
    auto& board = vlm::ui::clipboard();
    struct Case
    {
        int kind;
        std::vector<int> slots;
    };
    const std::vector<Case> cases {
        { vlm::ui::Clipboard::empty, { 0 } },
        { vlm::ui::Clipboard::copiedPoints, { 0, 1 } },
        { vlm::ui::Clipboard::wholeTempoCurve, { 0 } },
        { vlm::ui::Clipboard::wholeAutomation, {} },
    };
    // A real copy comes first, so the clipboard does hold an automation in each case. The paste is
    // then refused because of the kind, or in the last case because of the empty slot list, and
    // not for want of data.
    GridEditor::copyCurveOf (*source, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        board.kind = c.kind;
        EXPECT_EQ (GridEditor::hasCurve(), c.kind == vlm::ui::Clipboard::wholeAutomation);
        EXPECT_EQ (GridEditor::pasteCurveInto (*target, c.slots), 0);
        EXPECT_FALSE (target->canUndo());
    }
}

TEST_F (CurveClipboard, CopyingAWholeCurveEmptiesThePointsAndKeepsTheTempoCurve)
{
    auto& board = vlm::ui::clipboard();
    // Leftovers of an earlier point copy and tempo copy, set by hand to show which of them the
    // whole-curve copy clears.
    board.kind = vlm::ui::Clipboard::copiedPoints;
    board.points.resize (3);
    board.tempoCurve = vlm::test::clipOf ({ 1.0f, 2.0f });
    drawSource();

    GridEditor::copyCurveOf (*source, 0);
    EXPECT_EQ (board.kind, vlm::ui::Clipboard::wholeAutomation);
    EXPECT_TRUE (board.points.empty());
    EXPECT_EQ (board.tempoCurve.size(), 2u);
    expectSameAutomation (board.automation, source->getAutomation (0));
}
