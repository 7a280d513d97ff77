// The drawing tools in a real editor window: the lane toolbar's DRAW button, a pencil stroke and
// a dragged stamp, each with mouse events that go in through the window's peer.

#include "editor/VlmEditor.h"
#include "editor/WindowHands.h"
#include "model/Preferences.h"
#include "ui_kit/DesktopWindows.h"

#include <cmath>

namespace
{
class DrawingSession : public vlm::test::EditorTest
{
protected:
    DrawingSession()
    {
        copy->setEditorZoom (1.0f);
        editor = std::make_unique<VlmEditor> (*copy);
        vlm::test::showInFront (*editor);
        vlm::test::settleInFront (*editor);
    }
    ~DrawingSession() override
    {
        editor.reset();
        vlm::mac::pencilMode = vlm::mac::PencilMode::freehand;
        vlm::test::pump (20);
    }

    /** The lane's pixel of a clip position and lane value, on the window's peer. */
    juce::Point<float> onPeer (double x, double value) const
    {
        auto& lane = editor->view().lane;
        return editor->getLocalPoint (&lane, juce::Point<float> (lane.xToPx (x), lane.vToPx (value)));
    }

    std::unique_ptr<VlmProcessor> copy = vlm::test::makeCopy();
    std::unique_ptr<VlmEditor> editor;
};
} // namespace

TEST_F (DrawingSession, APencilStrokeAndADraggedStampWithRealMouseEvents)
{
    auto& view = editor->view();
    auto& lane = view.lane;
    ASSERT_NE (editor->getPeer(), nullptr);
    vlm::test::Hands hands { *editor->getPeer() };
    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    view.chooseCurve (0);
    view.pollNow();
    ASSERT_TRUE (lane.editable());
    ASSERT_TRUE (view.laneTools.drawButton.isVisible());

    // DRAW turns the pencil on; a wavy stroke becomes a few points, as one step.
    vlm::mac::pencilMode = vlm::mac::PencilMode::smooth;
    hands.click (view.laneTools.drawButton);
    ASSERT_TRUE (lane.pencil);
    EXPECT_TRUE (view.laneTools.drawButton.on);
    const auto before = copy->getDrawn (0);
    hands.mouse (onPeer (0.1, 30), {});
    hands.mouse (onPeer (0.1, 30), down);
    for (int i = 1; i <= 40; ++i)
    {
        const auto x = 0.1 + 0.8 * i / 40.0;
        hands.mouse (onPeer (x, 64.0 + 40.0 * std::sin (x * 9.0)), down);
        if (i == 30)
        {
            vlm::test::pump (5);
            EXPECT_TRUE (lane.stroking);
            vlm::test::keepPicture (*editor, "pencil-stroke.png");
        }
    }
    hands.mouse (onPeer (0.9, 64.0 + 40.0 * std::sin (0.9 * 9.0)), {});
    vlm::test::pump (10);
    EXPECT_FALSE (lane.stroking);
    EXPECT_TRUE (lane.statusText().startsWith ("Drew ")) << lane.statusText();
    EXPECT_TRUE (lane.statusText().endsWith (" in curves")) << lane.statusText();
    const auto drawn = copy->getDrawn (0);
    EXPECT_NE (drawn, before);
    EXPECT_GT (drawn.size(), 3u);
    EXPECT_LT (drawn.size(), 40u);
    EXPECT_FALSE (copy->getUndoName().isEmpty());

    // A Sine stamp dragged over two grid steps: two cycles, one more step.
    vlm::ui::LaneTools::applyShapeResult (lane, 9); // Sine, rising
    ASSERT_TRUE (lane.stampShape);
    EXPECT_FALSE (lane.pencil);
    lane.setSnap (2, 3, false, false);
    const auto from = onPeer (0.25, 20);
    const auto to = onPeer (0.5, 110);
    hands.mouse (from, {});
    hands.mouse (from, down);
    for (int i = 1; i <= 10; ++i)
    {
        hands.mouse (from + (to - from) * (float) i / 10.0f, down);
        if (i == 8)
        {
            vlm::test::pump (5);
            EXPECT_TRUE (lane.moved);
            vlm::test::keepPicture (*editor, "stamp-drag.png");
        }
    }
    hands.mouse (to, {});
    vlm::test::pump (10);
    EXPECT_EQ (lane.statusText(), "Stamped: Sine (rising), 2 cycles");
    EXPECT_NEAR (lane.stampWidth, 0.25, 1e-9);
    EXPECT_TRUE (view.laneTools.shapeButton.caption.startsWith ("SHAPE: SINE"));
}
