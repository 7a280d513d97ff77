// The curve lane in a real editor window: points added, dragged and bent with mouse events that
// go in through the window's peer, and the last gesture undone from the header bar.

#include "editor/VlmEditor.h"
#include "editor/WindowHands.h"
#include "ui_kit/DesktopWindows.h"

namespace
{
using Kind = vlm::ui::GridEditor::HitKind;

class CurveSession : public vlm::test::EditorTest
{
protected:
    CurveSession()
    {
        copy->setEditorZoom (1.0f);
        editor = std::make_unique<VlmEditor> (*copy);
        vlm::test::showInFront (*editor);
        vlm::test::settleInFront (*editor);
    }
    ~CurveSession() override
    {
        editor.reset();
        vlm::test::pump (20);
    }

    /** The lane's pixel of a clip position and lane value. */
    juce::Point<int> laneAt (double x, double value) const
    {
        auto& lane = editor->view().lane;
        return { juce::roundToInt (lane.xToPx (x)), juce::roundToInt (lane.vToPx (value)) };
    }

    std::unique_ptr<VlmProcessor> copy = vlm::test::makeCopy();
    std::unique_ptr<VlmEditor> editor;
};
} // namespace

TEST_F (CurveSession, PointsAreAddedDraggedAndBentWithTheMouseAndTheBendIsUndoneFromTheHeader)
{
    auto& view = editor->view();
    auto& lane = view.lane;
    ASSERT_NE (editor->getPeer(), nullptr);
    vlm::test::Hands hands { *editor->getPeer() };

    // DRAWN keeps the slot's ramp as its drawing, which the lane then edits.
    view.chooseCurve (0);
    view.pollNow();
    ASSERT_TRUE (lane.editable());
    ASSERT_EQ (copy->getDrawn (0).size(), 2u);
    vlm::test::keepPicture (*editor, "curve-session-before.png");

    // A click on the line adds a point there, as one step.
    auto clip = copy->getDrawn (0);
    const auto onLine = laneAt (0.25, clip.points[0].value + 0.25 * (clip.points[1].value - clip.points[0].value));
    ASSERT_EQ (lane.findTarget (onLine.toFloat()).kind, Kind::line);
    hands.clickAt (lane, onLine);
    clip = copy->getDrawn (0);
    ASSERT_EQ (clip.size(), 3u);
    EXPECT_NEAR (clip.points[1].x, 0.25, 2.0 / lane.getWidth());
    const auto added = copy->getUndoName();
    EXPECT_TRUE (added.isNotEmpty());

    // The new point dragged up 40 px rises, as one more step.
    const auto valueBefore = clip.points[1].value;
    hands.dragAt (lane, laneAt (clip.points[1].x, clip.points[1].value), { 0, -40 });
    clip = copy->getDrawn (0);
    ASSERT_EQ (clip.size(), 3u);
    EXPECT_GT (clip.points[1].value, valueBefore + 10.0f);

    // A segment's bend handle dragged up bends it.
    int segment = -1;
    for (int s = 0; s < 2 && segment < 0; ++s)
        if (lane.getBendHandle (s).has_value())
            segment = s;
    ASSERT_GE (segment, 0) << "neither segment shows a bend handle";
    hands.dragAt (lane, lane.getBendHandle (segment)->roundToInt(), { 0, -30 });
    clip = copy->getDrawn (0);
    EXPECT_NE (clip.points[(size_t) segment].bend, 0.0f);
    const auto bentValue = clip.points[1].value;
    vlm::test::keepPicture (*editor, "curve-session-after.png");

    // The header's Undo takes the bend back and the lane says so; the dragged point stays.
    const auto bendStep = copy->getUndoName();
    // The header places its tools when it paints, which a loaded display may still owe.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! view.header.toolRect (fwk::ui::HeaderBar::undoTool).isEmpty(); }));
    const auto undoArea = view.header.toolRect (fwk::ui::HeaderBar::undoTool);
    hands.clickAt (view.header, undoArea.getCentre().roundToInt());
    clip = copy->getDrawn (0);
    EXPECT_EQ (clip.points[(size_t) segment].bend, 0.0f);
    EXPECT_EQ (clip.points[1].value, bentValue);
    EXPECT_EQ (lane.statusText(), "Undone: " + bendStep);
}
