/*
 * Drives the editors' copy, cut and paste commands and checks, after each, the status text,
 * whether it is a warning, and how many undo steps were added. The lane and tempo editors work on
 * one processor and share its undo list, and both use the one clipboard of the process. What a
 * paste does depends on the clipboard's kind, on the layer the content came from and on the marker
 * or the chosen slots, so the tests run commands in sequences where each relies on what the last
 * one left.
 */
#include "EditorFixture.h"
#include "curve_view/Clipboard.h"

using namespace vlm;
using Editor = ui::GridEditor;

namespace
{
class GridEditorClipboard : public test::EditorFixture
{
protected:
    GridEditorClipboard()
    {
        // The clipboard is shared by the whole process, so it is emptied here to keep one test's
        // copy out of the next.
        ui::clipboard() = {};
        processor->setSlotCount (6);
        drawnSlot (0, fivePoints());
        lane.setSlot (0);
    }

    static DrawnClip fivePoints()
    {
        return pointsAt ({ { 0, 0 }, { 0.25f, 40 }, { 0.5f, 80 }, { 0.75f, 40 }, { 1, 127 } });
    }

    /** The text, the warning style and the number of steps a command leaves. */
    void expectSaid (Editor& e, int depthBefore, const char* text, bool warning, int steps)
    {
        EXPECT_EQ (e.statusText(), juce::String::fromUTF8 (text));
        EXPECT_EQ (e.statusIsWarning(), warning);
        // The steps are counted from depthBefore, not from the last command, so a test that keeps
        // one depth passes a running total.
        EXPECT_EQ (undoDepth(), depthBefore + steps);
    }
};

TEST_F (GridEditorClipboard, CopyAndPastePointsAtTheMarker)
{
    EXPECT_FALSE (Editor::canPaste());
    auto depth = undoDepth();
    lane.paste();
    expectSaid (lane, depth, "The clipboard is empty, so nothing was pasted", false, 0);
    lane.copy();
    expectSaid (lane, depth, "Nothing is selected, so nothing was copied", false, 0);

    lane.select (1, 2);
    lane.copy();
    expectSaid (lane, depth, "Copied 2 points", false, 0);
    const auto& board = ui::clipboard();
    EXPECT_TRUE (Editor::canPaste());
    EXPECT_EQ (board.kind, ui::Clipboard::copiedPoints);
    ASSERT_EQ (board.points.size(), 2u);
    // Positions are stored relative to the first copied point: 0.25 and 0.5 become 0 and 0.25.
    EXPECT_EQ (board.points[0].x, 0.0f);
    EXPECT_EQ (board.points[1].x, 0.25f);
    EXPECT_FALSE (board.fromTempo);
    // The length of the whole automation goes along, not that of the selection: 2 bars of 4/4 are
    // 8 quarter notes, which last 4 seconds at 120.
    EXPECT_NEAR (board.quarters, 8.0, 1e-5);
    EXPECT_NEAR (board.seconds, 4.0, 1e-5);

    lane.marker = 0.5;
    lane.paste();
    expectSaid (lane, depth, "Pasted 2 points", false, 1);
    EXPECT_EQ (newestStep(), "Drawing Edit");
    // The marker moves to the end of what was pasted, 0.5 + 0.25, so a second paste would carry on
    // from there.
    EXPECT_EQ (lane.marker, 0.75);
    const auto pasted = processor->getDrawn (0);
    EXPECT_EQ (lane.numSelected(), 2);
    for (std::size_t i = 0; i < pasted.size(); ++i)
        if (lane.selection.test (i))
        {
            EXPECT_TRUE (pasted.points[i].x == 0.5f || pasted.points[i].x == 0.75f) << pasted.points[i].x;
        }

    depth = undoDepth();
    lane.marker = 1.0;
    lane.paste();
    expectSaid (lane, depth, "Nothing pasted: the marker is at the end of the automation", true, 0);
    EXPECT_EQ (lane.marker, 1.0);
    // The copied points span 0.25, so from 0.9 they would reach 1.15 and have to be cut at 1.0.
    lane.marker = 0.9;
    lane.paste();
    expectSaid (lane, depth, "Pasted, and cut where it ran past the end of the automation", true, 1);
    EXPECT_NE (processor->getDrawn (0), pasted);
}

TEST_F (GridEditorClipboard, CutKeepsTheEndsAndCopiesEveryPoint)
{
    const auto depth = undoDepth();
    lane.cut();
    expectSaid (lane, depth, "Nothing is selected, so nothing was cut", false, 0);
    lane.selectAll();
    lane.cut();
    expectSaid (lane, depth, "Cut 5 points. A drawing keeps its first and last points", false, 1);
    // The two end points stay in the drawing, yet the clipboard receives them too and the message
    // counts all five.
    EXPECT_EQ (processor->getDrawn (0).count, 2u);
    EXPECT_EQ (ui::clipboard().points.size(), 5u);
    EXPECT_EQ (lane.numSelected(), 0);

    drawnSlot (1, fivePoints());
    lane.setSlot (1);
    lane.select (1, 3);
    lane.cut();
    // Points 1 to 3 are inside the drawing, so the message says nothing of the ends. The total of
    // 2 is the two cuts; drawing slot 1 in between added no step.
    expectSaid (lane, depth, "Cut 3 points", false, 2);
}

TEST_F (GridEditorClipboard, CutOnADrawingOfTwoPointsCopiesThemAndSaysItKeepsThem)
{
    drawnSlot (2, pointsAt ({ { 0, 10 }, { 1, 90 } }));
    lane.setSlot (2);
    const auto depth = undoDepth();
    const struct
    {
        int first, last;
        const char* said;
    } cases[] = {
        { 0, 1, "Cut 2 points. A drawing keeps its first and last points" },
        { 1, 1, "Cut 1 point. A drawing keeps its first and last points" },
    };
    // Both cases can share one depth because neither cut changes the drawing, so no step is
    // recorded. The points are still copied and the selection is still cleared.
    for (const auto& c : cases)
    {
        lane.select (c.first, c.last);
        lane.cut();
        expectSaid (lane, depth, c.said, false, 0);
        EXPECT_EQ (processor->getDrawn (2).count, 2u);
        EXPECT_EQ (ui::clipboard().points.size(), (size_t) (c.last - c.first + 1));
        EXPECT_EQ (lane.numSelected(), 0);
    }
}

TEST_F (GridEditorClipboard, PointsKeepTheirMusicalLengthOrTheirSeconds)
{
    lane.select (1, 2); // a quarter of 2 bars: 2 quarter notes
    lane.copy();
    drawnSlot (1, fivePoints(), 4.0f);
    lane.setSlot (1);
    // The source is 8 quarter notes long and this slot 16, so copied distances are halved.
    EXPECT_NEAR (lane.clipboardScale(), 0.5, 1e-6);
    lane.paste();
    auto clip = processor->getDrawn (1);
    EXPECT_NEAR (clip.points[(std::size_t) lane.selection._Find_first()].x, 0.0, 1e-6);
    // The copied span of 0.25 times the scale of 0.5, from a marker at 0.
    EXPECT_NEAR (lane.marker, 0.125, 1e-6) << "2 quarter notes of 4 bars";

    // From a 4-second slot into 2 bars at 120 (4 s): the same length.
    processor->setParam (2, Field::mode, 0.0f);
    // In this mode the length is in seconds and gives no count of quarter notes, so the scale has
    // to come from the two durations.
    processor->setParam (2, Field::len, 4.0f);
    processor->setParam (2, Field::curve, 4.0f);
    processor->setDrawn (2, fivePoints());
    lane.setSlot (2);
    lane.select (1, 2);
    lane.copy();
    lane.setSlot (0);
    EXPECT_NEAR (lane.clipboardScale(), 1.0, 1e-6);
}

TEST_F (GridEditorClipboard, PointsStayOnTheirOwnLayer)
{
    processor->setTempoRange (0, { 0.5f, 2.0f });
    processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.5f, 1.5f }, { 1, 1 } }));
    tempo.setSlot (0);
    tempo.select (1, 1);
    tempo.copy();
    EXPECT_TRUE (ui::clipboard().fromTempo);
    EXPECT_NEAR (ui::clipboard().points[0].value, 1.5f, 1e-5) << "tempo points hold shares";

    const auto depth = undoDepth();
    lane.paste();
    expectSaid (lane, depth, "Those points are a tempo curve's: paste them in a tempo window", true, 0);

    // Into another tempo window of another range: the same tempo share.
    processor->setTempoRange (1, { 0.25f, 4.0f });
    tempo.setSlot (1);
    tempo.marker = 0.25;
    tempo.paste();
    expectSaid (tempo, depth, "Pasted 1 point", false, 1);
    EXPECT_EQ (newestStep(), "Tempo Curve Edit");
    const auto curve = processor->getTempo (1);
    bool found = false;
    // Looks for the value at any index, so the test does not depend on which other points the
    // paste leaves in the curve.
    for (std::size_t i = 0; i < curve.size(); ++i)
        found = found || std::abs (curve.points[i].value - 1.5f) < 1e-4f;
    EXPECT_TRUE (found);

    lane.select (1, 1);
    lane.copy();
    tempo.paste();
    // The one step is the tempo paste above; the refused pastes on either layer add none.
    expectSaid (tempo, depth + 1, "Those points are an automation's: paste them in its lane", true, 0);
}

TEST_F (GridEditorClipboard, WholeCurvesPasteIntoTheChosenSlotsAsOneStep)
{
    auto depth = undoDepth();
    lane.pasteCurve();
    expectSaid (lane, depth, "No whole curve has been copied", false, 0);
    lane.copyCurve();
    expectSaid (lane, depth, "Copied the whole curve, with its length", false, 0);
    EXPECT_TRUE (Editor::hasCurve());

    // When set, this callback names the slots a whole curve goes to. Once it is null again, the
    // paste goes to the editor's own slot.
    lane.chosenSlots = [] { return std::vector<int> { 1, 2, 3 }; };
    // Slot 1 gets a different drawing first, so finding the five points there shows that the paste
    // replaced it.
    drawnSlot (1, test::clipOf ({ 0, 127 }));
    lane.setSlot (1);
    lane.paste(); // a whole curve on the clipboard goes to the whole-curve paste
    expectSaid (lane, depth, "Pasted the whole curve into 3 slots, with its length", false, 1);
    EXPECT_EQ (newestStep(), "Paste Curve into 3 Slots");
    for (const auto slot : { 1, 2, 3 })
        EXPECT_EQ (processor->getDrawn (slot), fivePoints()) << slot;

    lane.chosenSlots = nullptr;
    lane.setSlot (4);
    lane.pasteCurve();
    expectSaid (lane, depth, "Pasted the whole curve, with its length", false, 2);
    EXPECT_EQ (newestStep(), "Paste Curve");

    depth = undoDepth();
    tempo.setSlot (0);
    tempo.pasteCurve();
    // A whole curve on the wrong layer is refused without the warning style, unlike copied points
    // on the wrong layer.
    expectSaid (tempo, depth, "That's an automation's curve: paste it in its lane", false, 0);
    processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.5f, 1.2f }, { 1, 0.8f } }));
    tempo.copyCurve();
    expectSaid (tempo, depth, "Copied the whole tempo curve", false, 0);
    // The tempo copy changed the clipboard's kind, and hasCurve answers for whole automations, not
    // for tempo curves.
    EXPECT_FALSE (Editor::hasCurve());
    lane.pasteCurve();
    expectSaid (lane, depth, "That's a tempo curve: paste it in a tempo window", false, 0);
    tempo.setSlot (4);
    tempo.paste();
    expectSaid (tempo, depth, "Pasted the whole tempo curve", false, 1);
    EXPECT_EQ (newestStep(), "Paste Tempo Curve");
    EXPECT_EQ (processor->getTempo (4), processor->getTempo (0));

    ui::clipboard() = {};
    tempo.pasteCurve();
    expectSaid (tempo, depth + 1, "No whole tempo curve has been copied", false, 0);
}

} // namespace
