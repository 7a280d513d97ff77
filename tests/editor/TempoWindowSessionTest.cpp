// The tempo window in a real editor window: opened from the tempo chip, a tempo curve drawn with
// mouse events that go in through the window's peer, undone and redone with the keys, a range
// typed into a box and cancelled with Escape, typed again and kept by a press outside the window.
// With VELMORA_SCREENSHOTS naming a folder the session keeps tempo-window.png there.

#include "editor/VlmEditor.h"
#include "editor/WindowHands.h"
#include "ui_kit/DesktopWindows.h"

namespace
{
using Kind = vlm::ui::GridEditor::HitKind;

class TempoWindowSession : public vlm::test::EditorTest
{
protected:
    TempoWindowSession()
    {
        copy->setParam (0, vlm::Field::mode, 2.0f);
        copy->setParam (0, vlm::Field::tsrc, 0.0f);
        copy->setParam (0, vlm::Field::bpm, 120.0f);
        copy->setEditorZoom (1.0f);
        editor = std::make_unique<VlmEditor> (*copy);
        vlm::test::showInFront (*editor);
        vlm::test::settleInFront (*editor);
    }
    ~TempoWindowSession() override
    {
        editor.reset();
        vlm::test::pump (20);
    }

    /** The tempo editor's pixel of a clip position and a tempo in BPM. */
    juce::Point<int> tempoAt (double x, double bpm)
    {
        auto& tempo = editor->view().tempoCard->tempoEditor();
        return { juce::roundToInt (tempo.xToPx (x)), juce::roundToInt (tempo.vToPx (tempo.laneOf (bpm))) };
    }

    /** The tempo in BPM of the stored curve's point. */
    double bpmOf (size_t point) const
    {
        return copy->getTempo (0).points[point].value * copy->rawValue (0, vlm::Field::bpm);
    }

    std::unique_ptr<VlmProcessor> copy = vlm::test::makeCopy();
    std::unique_ptr<VlmEditor> editor;
};
} // namespace

TEST_F (TempoWindowSession, ATempoCurveIsDrawnUndoneAndItsRangeTypedInTheOpenWindow)
{
    auto& view = editor->view();
    auto& card = *view.tempoCard;
    auto& tempo = card.tempoEditor();
    ASSERT_NE (editor->getPeer(), nullptr);
    vlm::test::Hands hands { *editor->getPeer() };

    // The chip opens the window over the view, with the keyboard.
    view.pollNow();
    ASSERT_TRUE (view.tempoChip.isEnabled());
    hands.click (view.tempoChip);
    ASSERT_TRUE (card.isVisible());
    EXPECT_TRUE (card.hasKeyboardFocus (true));
    EXPECT_EQ (tempo.getSlot(), 0);
    ASSERT_EQ (copy->getTempo (0).size(), 2u);

    // A click on the curve adds a point, and the point dragged up to about 150 BPM, each a step.
    const auto onLine = tempoAt (0.5, 120.0);
    ASSERT_EQ (tempo.findTarget (onLine.toFloat()).kind, Kind::line);
    hands.clickAt (tempo, onLine);
    ASSERT_EQ (copy->getTempo (0).size(), 3u);
    hands.dragAt (tempo, tempoAt (copy->getTempo (0).points[1].x, 120.0), tempoAt (0.5, 150.0) - onLine);
    const auto risen = bpmOf (1);
    EXPECT_NEAR (risen, 150.0, 4.0);
    EXPECT_NEAR (copy->rawValue (0, vlm::Field::bpm), 120.0f, 0.01f) << "the first point stays the Tempo";
    vlm::test::keepPicture (*editor, "tempo-window.png");

    // Control-Z in the window is the view's undo, said in the window; Shift brings the step back.
    const auto step = copy->getUndoName();
    hands.key ('z', vlm::test::ctrl, 'z');
    EXPECT_NEAR (bpmOf (1), 120.0, 0.5);
    EXPECT_EQ (tempo.statusText(), "Undone: " + step);
    hands.key ('Z', vlm::test::ctrlShift, 'Z');
    EXPECT_NEAR (bpmOf (1), risen, 0.01);
    EXPECT_EQ (tempo.statusText(), "Redone: " + step);
    EXPECT_TRUE (card.isVisible());

    // A click on the high box opens its typing; Escape there cancels only that typing.
    auto& high = card.panel.highBox;
    const auto stored = copy->getTempoRange (0);
    hands.click (high);
    ASSERT_TRUE (high.isTyping());
    hands.key (juce::KeyPress::backspaceKey);
    hands.type ("190");
    hands.key (juce::KeyPress::escapeKey);
    vlm::test::runUntil ([&high] { return ! high.isTyping(); }, 2000);
    EXPECT_FALSE (high.isTyping());
    EXPECT_TRUE (card.isVisible());
    EXPECT_EQ (copy->getTempoRange (0), stored);

    // Typed again and a press outside the window: kept, the window closed, the keys back home.
    hands.click (high);
    ASSERT_TRUE (high.isTyping());
    hands.key (juce::KeyPress::backspaceKey);
    hands.type ("190");
    hands.clickAt (view, { 8, view.getHeight() - 8 });
    EXPECT_FALSE (card.isVisible());
    EXPECT_NEAR (copy->getTempoRange (0).high * 120.0f, 190.0f, 0.01f);
    EXPECT_TRUE (view.hasKeyboardFocus (true));

    // Opened again, Escape closes it.
    hands.click (view.tempoChip);
    ASSERT_TRUE (card.isVisible());
    EXPECT_TRUE (hands.key (juce::KeyPress::escapeKey));
    EXPECT_FALSE (card.isVisible());
}
