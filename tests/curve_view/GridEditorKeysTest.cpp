/*
 * Sends key presses to the lane editor and checks that each one has the same effect as calling its
 * command. The main test runs a case twice from the same prepared slot, once by key and once by
 * command, and compares the two State snapshots. Other tests cover keys that must be left alone, a
 * busy editor, the handler that is asked first, the size of a nudge, and how a shape spreads over
 * the selected segments. Calls to prepare put the slot, selection, clipboard and status back, but
 * not the undo history.
 */
#include "EditorFixture.h"

#include <functional>

namespace vlm
{
namespace
{
using Layer = ui::GridEditor::Layer;
using Mods = juce::ModifierKeys;

class GridEditorKeys : public test::EditorFixture
{
protected:
    /** Slot 1 on the lane, points 1 and 2 selected and on the clipboard, snap off. */
    void prepare()
    {
        drawnSlot (1, pointsAt ({ { 0.0f, 10.0f }, { 0.25f, 40.0f }, { 0.5f, 60.0f }, { 1.0f, 20.0f } }));
        lane.setSlot (1);
        lane.setSnap (0, 0, false, false);
        lane.select (1, 2);
        lane.copy();
        // Copying can leave a status text of its own. A fixed marker and an empty status make both
        // runs of a case start alike, which matters because State includes the status.
        lane.marker = 0.7;
        lane.say ("", false);
    }

    // The parts of the editor that a key may change, held by value so that a snapshot survives the
    // next prepare.
    struct State
    {
        DrawnClip clip;
        ui::GridEditor::Points selection;
        juce::String status;
        // Relative to baseDepth, so an undo shows as a negative number.
        int depth = 0;
        bool stamp = false;
        bool pencil = false;

        bool operator== (const State&) const = default;
    };

    State state() const
    {
        // Filled by position, so the values have to stay in the order of State's fields.
        return {
            lane.displayed(), lane.selection, lane.statusText(), undoDepth() - baseDepth, lane.stampShape.has_value(),
            lane.pencil
        };
    }

    // The undo depth at the start of a run. The history keeps growing from run to run, so only
    // differences from this can be compared.
    int baseDepth = 0;

    float xOf (int i) const { return lane.displayed().points[(std::size_t) i].x; }
    float valueOf (int i) const { return lane.displayed().points[(std::size_t) i].value; }
};

TEST_F (GridEditorKeys, EachKeyDoesWhatItsCommandDoes)
{
    const auto command = Mods::commandModifier;
    const auto shift = Mods::shiftModifier;
    const auto option = Mods::altModifier;
    struct Case
    {
        juce::KeyPress key;
        std::function<void (ui::GridEditor&)> before;
        std::function<void (ui::GridEditor&)> action;
        const char* name;
    };
    const auto none = [] (ui::GridEditor&) {};
    // Gives undo a step of the case's own to take back; the next helper goes one further and
    // leaves a step to redo.
    const auto edited = [] (ui::GridEditor& e) { e.nudge (0, 1); };
    const auto undone = [] (ui::GridEditor& e)
    {
        e.nudge (0, 1);
        e.undo();
    };
    // The selection from prepare is still there in the Escape cases with the stamp or the pencil.
    // Their commands only switch that tool off, so the comparison also shows that Escape cancels
    // the tool and keeps the points selected.
    const Case cases[] = {
        { { 'z', command, 0 }, edited, [] (ui::GridEditor& e) { e.undo(); }, "Command-Z" },
        { { 'z', command | shift, 0 }, undone, [] (ui::GridEditor& e) { e.redo(); }, "Shift-Command-Z" },
        { { 'a', command, 0 },
          [] (ui::GridEditor& e) { e.deselectAll(); },
          [] (ui::GridEditor& e) { e.selectAll(); },
          "Command-A" },
        { { 'c', command, 0 }, none, [] (ui::GridEditor& e) { e.copy(); }, "Command-C" },
        { { 'd', command, 0 }, none, [] (ui::GridEditor& e) { e.duplicate(); }, "Command-D" },
        { { 'v', command, 0 }, none, [] (ui::GridEditor& e) { e.paste(); }, "Command-V" },
        { { 'x', command, 0 }, none, [] (ui::GridEditor& e) { e.cut(); }, "Command-X" },
        { { 'c', command | shift, 0 }, none, [] (ui::GridEditor& e) { e.copyCurve(); }, "Shift-Command-C" },
        { { 'v', command | shift, 0 },
          [] (ui::GridEditor& e)
          {
              e.copyCurve();
              // Replaces the drawing behind the editor's back; pasting the copied curve over
              // itself would leave the clip as it was. The refresh makes the editor read the
              // change.
              e.processor.setDrawn (1, DrawnClip {});
              e.refresh();
          },
          [] (ui::GridEditor& e) { e.pasteCurve(); },
          "Shift-Command-V" },
        { { juce::KeyPress::deleteKey, 0, 0 }, none, [] (ui::GridEditor& e) { e.deleteSelected(); }, "Delete" },
        { { juce::KeyPress::backspaceKey, shift, 0 },
          none,
          [] (ui::GridEditor& e) { e.deleteSelected(); },
          "Shift-Backspace" },
        { { juce::KeyPress::escapeKey, 0, 0 },
          [] (ui::GridEditor& e) { e.setStampShape (shapes::Shape {}, false); },
          [] (ui::GridEditor& e) { e.setStampShape (std::nullopt, false); },
          "Escape with the stamp armed" },
        { { juce::KeyPress::escapeKey, 0, 0 },
          [] (ui::GridEditor& e) { e.setPencil (true); },
          [] (ui::GridEditor& e) { e.setPencil (false); },
          "Escape with the pencil on" },
        { { juce::KeyPress::escapeKey, 0, 0 },
          none,
          [] (ui::GridEditor& e) { e.deselectAll(); },
          "Escape with points selected" },
        { { juce::KeyPress::leftKey, option, 0 }, none, [] (ui::GridEditor& e) { e.nudge (-1, 0); }, "Option-Left" },
        { { juce::KeyPress::rightKey, option, 0 }, none, [] (ui::GridEditor& e) { e.nudge (1, 0); }, "Option-Right" },
        { { juce::KeyPress::upKey, option, 0 }, none, [] (ui::GridEditor& e) { e.nudge (0, 1); }, "Option-Up" },
        { { juce::KeyPress::downKey, option | shift, 0 },
          none,
          [] (ui::GridEditor& e) { e.nudge (0, -1, true); },
          "Shift-Option-Down" },
    };
    for (const auto& c : cases)
    {
        prepare();
        c.before (lane);
        baseDepth = undoDepth();
        const auto start = state();
        EXPECT_TRUE (lane.keyPressed (c.key)) << c.name;
        const auto pressed = state();

        // The second run needs the same start as the first, so the slot is prepared again and the
        // depth is measured anew.
        prepare();
        c.before (lane);
        baseDepth = undoDepth();
        c.action (lane);
        EXPECT_TRUE (pressed == state()) << c.name << ": the key does what its command does";
        // Without this check a case would also pass if neither the key nor the command had any
        // effect.
        EXPECT_FALSE (pressed == start) << c.name << ": the key did something";
    }
}

TEST_F (GridEditorKeys, OtherKeysAndOtherEditorsAreLeftToTheParent)
{
    const auto command = Mods::commandModifier;
    // Each entry is close to a working key but has a modifier too few or too many, or a letter
    // with no command. Returning false lets JUCE offer the key to the parent component.
    const juce::KeyPress ignored[] = {
        { 'a', 0, 'a' },
        { 'q', command, 0 },
        { 'z', command | Mods::altModifier, 0 },
        { juce::KeyPress::deleteKey, Mods::altModifier, 0 },
        { juce::KeyPress::leftKey, 0, 0 },
        { juce::KeyPress::rightKey, Mods::altModifier | command, 0 },
        { juce::KeyPress::escapeKey, command, 0 },
    };
    prepare();
    const auto start = state();
    for (const auto& key : ignored)
    {
        EXPECT_FALSE (lane.keyPressed (key)) << key.getTextDescription();
        EXPECT_TRUE (state() == start) << key.getTextDescription();
    }

    // Escape is used only while there is something to cancel: with no tool on and no selection it
    // goes to the parent.
    lane.deselectAll();
    EXPECT_FALSE (lane.keyPressed ({ juce::KeyPress::escapeKey, 0, 0 })) << "nothing to cancel";

    // With the curve field at 0 the slot has no drawing to edit, so select all and nudge are
    // refused, while undo is still handled.
    processor->setParam (1, Field::curve, 0.0f);
    lane.refresh();
    ASSERT_FALSE (lane.editable());
    EXPECT_FALSE (lane.keyPressed ({ 'a', command, 0 }));
    EXPECT_FALSE (lane.keyPressed ({ juce::KeyPress::leftKey, Mods::altModifier, 0 }));
    EXPECT_TRUE (lane.keyPressed ({ 'z', command, 0 })) << "undo works on any editor";
}

TEST_F (GridEditorKeys, ABusyEditorSwallowsKeysAndThePreHandlerComesFirst)
{
    prepare();
    const auto start = state();
    // During a box selection keys are reported as handled but do nothing, so they neither change
    // the clip nor reach the parent.
    lane.boxSelecting = true;
    EXPECT_TRUE (lane.keyPressed ({ 'a', Mods::commandModifier, 0 }));
    EXPECT_TRUE (lane.keyPressed ({ juce::KeyPress::deleteKey, 0, 0 }));
    EXPECT_TRUE (lane.keyPressed ({ juce::KeyPress::rightKey, Mods::altModifier, 0 }));
    EXPECT_TRUE (state() == start);
    lane.boxSelecting = false;

    int asked = 0;
    // A returned value is the final answer, even false, and the editor's own handling is skipped.
    // An empty optional lets the key go on, and the delete then takes the clip from 4 points to 2.
    lane.keyPreHandler = [&] (const juce::KeyPress&) -> std::optional<bool>
    {
        ++asked;
        return false;
    };
    EXPECT_FALSE (lane.keyPressed ({ juce::KeyPress::deleteKey, 0, 0 }));
    EXPECT_EQ (asked, 1);
    EXPECT_TRUE (state() == start);
    lane.keyPreHandler = [] (const juce::KeyPress&) -> std::optional<bool> { return std::nullopt; };
    EXPECT_TRUE (lane.keyPressed ({ juce::KeyPress::deleteKey, 0, 0 }));
    EXPECT_EQ (lane.displayed().size(), 2u);
}

TEST_F (GridEditorKeys, NudgesStepByTheSnapOrAHundredthOfTheView)
{
    prepare();
    lane.select (1, 1);
    lane.nudge (1, 0);
    EXPECT_NEAR (xOf (1), 0.26, 1e-6) << "snap off, whole clip in view: 1/100";
    lane.nudge (1, 0, true);
    EXPECT_NEAR (xOf (1), 0.26 + 1.0 / 1600.0, 1e-6) << "Shift: 1/1600";
    lane.setSnap (2, 0, false, false);
    // A nudge moves by one snap step from where the point is; it doesn't pull the point onto the
    // grid, so the earlier offset stays in the result.
    lane.nudge (-1, 0);
    EXPECT_NEAR (xOf (1), 0.26 + 1.0 / 1600.0 - lane.snapStepX(), 1e-6);
    lane.nudge (0, 2);
    EXPECT_FLOAT_EQ (valueOf (1), 42.0f);
    EXPECT_EQ (newestStep().empty(), false);

    const auto depth = undoDepth();
    lane.select (0, 0);
    lane.nudge (-1, 0);
    EXPECT_EQ (lane.statusText(), "The first and last points stay at the ends");
    lane.select (2, 2);
    // From 60 this stops at the top of the range, 127, and is recorded. The next nudge has no room
    // left and only sets the text.
    lane.nudge (0, 100);
    lane.nudge (0, 1);
    EXPECT_EQ (lane.statusText(), "It can't move further that way");
    EXPECT_EQ (undoDepth(), depth + 1) << "only the move that changed something is a step";
    lane.deselectAll();
    lane.nudge (0, 1);
    EXPECT_EQ (lane.statusText(), "Select points to nudge them");

    tempo.setSlot (1);
    tempo.select (1, 1);
    const auto before = tempo.bpmOf (tempo.displayed().points[1].value);
    tempo.nudge (0, 1);
    EXPECT_NEAR (tempo.bpmOf (tempo.displayed().points[1].value), before + 1.0, 1e-3) << "a tempo step is 1 BPM";
}

// A segment is numbered by its left point, which stores its shape, bend and from. Setting the
// shape of a segment with both ends selected reaches the other segments whose two ends are
// selected; with one end selected it changes that segment alone.
TEST_F (GridEditorKeys, SegmentShapesReachEverySelectedSegment)
{
    using UC = fwk::dsp::UnitCurve;
    prepare();
    auto clip = lane.displayed();
    clip.points[1].shape = (uint8_t) UC::bend;
    clip.points[1].bend = -0.3f;
    clip.points[1].from = 0.2f;
    processor->setDrawn (1, clip);
    lane.refresh();

    // Points 1 to 3 enclose segments 1 and 2. Segment 1 is bent already and keeps -0.3, but its
    // from goes back to 0; segment 2 is new to bending and gets 0.5.
    lane.select (1, 3);
    const auto depth = undoDepth();
    lane.setSegmentShape (1, UC::bend);
    auto after = lane.displayed();
    EXPECT_EQ (after.points[1].bend, -0.3f) << "a bent segment keeps its bend";
    EXPECT_EQ (after.points[1].from, 0.0f);
    EXPECT_EQ (after.points[2].shape, (uint8_t) UC::bend);
    EXPECT_EQ (after.points[2].bend, 0.5f);
    EXPECT_EQ (after.points[0].shape, (uint8_t) UC::linear) << "segment 0 has an unselected end";
    EXPECT_EQ (undoDepth(), depth + 1);

    lane.setSegmentShape (2, UC::hold);
    after = lane.displayed();
    EXPECT_EQ (after.points[1].shape, (uint8_t) UC::hold);
    EXPECT_EQ (after.points[1].bend, 0.0f);
    EXPECT_EQ (after.points[2].shape, (uint8_t) UC::hold);

    lane.select (1, 1);
    lane.setSegmentShape (0, UC::sCurve);
    after = lane.displayed();
    EXPECT_EQ (after.points[0].shape, (uint8_t) UC::sCurve);
    EXPECT_EQ (after.points[1].shape, (uint8_t) UC::hold) << "one end selected: that segment alone";

    const auto kept = lane.displayed();
    // Four points make segments 0 to 2, so 3 and -1 lie just outside at either end and are
    // ignored.
    lane.setSegmentShape (3, UC::linear);
    lane.setSegmentShape (-1, UC::linear);
    EXPECT_EQ (lane.displayed(), kept);
}

} // namespace
} // namespace vlm
