/*
 * Drives typed entry on the grid editors: a curve is put into a slot through the processor, a box
 * is opened on one point, text goes in, and ending the typing either applies or drops it. Each
 * test then reads what the editor displays, its status line and often the undo depth, so that
 * refused text is shown to leave both curve and history alone. The lane editor takes values and
 * positions, or a console control's own wording once one is picked; the tempo editor takes BPM. An
 * open box belongs to a point index, so a box has to be open before its text is set, and the
 * selection has to be made before it opens.
 */
#include "EditorFixture.h"

#include "consoles/ConsoleTestSupport.h"
#include "consoles/LawTables.h"
#include "consoles/ValueLaws.h"

namespace vlm
{
namespace
{
using Layer = ui::GridEditor::Layer;

// Adds one-call typing and two ready-made slots to the shared editor fixture. The slots are
// different ones, 1 for the lane and 2 for the tempo, so each helper also points its editor at the
// slot it fills.
class GridEditorTyping : public test::EditorFixture
{
protected:
    /** Opens the box on `point` with `chosen` selected, types `text` and commits. */
    void type (ui::GridEditor& e, int point, std::initializer_list<int> chosen, const juce::String& text,
               bool position = false)
    {
        // Clears what an earlier call selected. The new choice is made before the box opens
        // because opening on an unselected point would make that point the whole selection.
        e.selection.reset();
        for (auto i : chosen)
            e.selection.set ((std::size_t) i);
        e.editPoint (point, position);
        // A fatal assertion leaves only this helper, not the calling test. It still keeps the next
        // line from using a null box.
        ASSERT_NE (e.typingBox, nullptr);
        e.typingBox->setText (text, false);
        e.endTyping (true);
    }

    /** Slot 1 on the lane: four points, the middle two at 40 and 60. */
    void laneSlot()
    {
        // Positions run from 0 to 1 across the slot and values from 0 to 127. The 20 between the
        // middle points gives the tests a known spacing to look for when both move.
        drawnSlot (1, pointsAt ({ { 0.0f, 10.0f }, { 0.25f, 40.0f }, { 0.5f, 60.0f }, { 1.0f, 20.0f } }));
        lane.setSlot (1);
    }

    /** Slot 2's tempo curve over 37.5..150 BPM (Tempo 75, range 0.5..2), flat at 75 BPM. */
    void tempoSlot()
    {
        processor->setParam (2, Field::mode, 2.0f);
        processor->setParam (2, Field::bpm, 75.0f);
        processor->setTempoRange (2, { 0.5f, 2.0f });
        // Tempo points are stored as multiples of the slot's Tempo, so 1.0 is 75 BPM and the range
        // 0.5 to 2 gives 37.5 to 150.
        processor->setTempo (2, pointsAt ({ { 0.0f, 1.0f }, { 0.5f, 1.0f }, { 1.0f, 1.0f } }));
        tempo.setSlot (2);
    }

    // Reads the curve the editor shows, in lane units from 0 to 127 even on the tempo layer. The
    // index isn't checked, so `i` must name an existing point.
    float valueOf (const ui::GridEditor& e, int i) const { return e.displayed().points[(std::size_t) i].value; }
};

// A typed value becomes a shift applied to every selected point. With 1 and 2 chosen, "50" moves
// point 1 by +10, so point 2 goes from 60 to 70. "127" asks for +87, but point 2 has only 67 left
// below 127, so both move by 67 and end at 107 and 127 with a warning. "200" on one point is
// simply held to 127, with no warning.
TEST_F (GridEditorTyping, LaneValuesMoveTheWholeSelectionAndReport)
{
    struct Case
    {
        std::initializer_list<int> chosen;
        const char* text;
        float typed;  // the typed point's value after
        float second; // point 2's value after
        const char* status;
        bool warning;
        int steps; // undo steps added
    };
    const Case cases[] = {
        { { 1 }, "abc", 40, 60, "\"abc\" isn't a value from 0 to 127", true, 0 },
        { { 1 }, "", 40, 60, "\"\" isn't a value from 0 to 127", true, 0 },
        { { 1 }, "200", 127, 60, "Value 127", false, 1 },
        { { 1, 2 }, "50", 50, 70, "Value 50", false, 1 },
        { { 1, 2 }, "127", 107, 127, "Stopped at 107: the selection stays inside 0 to 127", true, 1 },
        { { 2 }, "12.5", 12.5f, 0, "Value 12.5", false, 1 },
    };
    for (const auto& c : cases)
    {
        laneSlot();
        // Taken after the slot is filled, so that only steps added by the typing count.
        const auto depth = undoDepth();
        // A single chosen point is the one typed on; with two chosen, the box opens on point 1 and
        // point 2 follows.
        const auto point = c.chosen.size() == 1 ? *c.chosen.begin() : 1;
        type (lane, point, c.chosen, c.text);
        // The point not typed on. For the row that types on point 2 this is point 1, which must
        // still be at 40, and the row's `second` isn't used.
        const auto other = point == 1 ? 2 : 1;
        EXPECT_FLOAT_EQ (valueOf (lane, point), c.typed) << c.text;
        EXPECT_FLOAT_EQ (valueOf (lane, other), point == 1 ? c.second : 40.0f) << c.text;
        EXPECT_EQ (lane.statusText(), c.status) << c.text;
        EXPECT_EQ (lane.statusIsWarning(), c.warning) << c.text;
        EXPECT_EQ (undoDepth() - depth, c.steps) << c.text;
        // Refused text closes the box too, so these hold for every row.
        EXPECT_EQ (lane.typingBox, nullptr);
        EXPECT_EQ (lane.typingIndex, -1);
    }
}

TEST_F (GridEditorTyping, TheBoxOpensOnThePointWithItsTextAndPrompt)
{
    laneSlot();
    lane.select (1, 2);
    lane.editPoint (1, false);
    ASSERT_NE (lane.typingBox, nullptr);
    EXPECT_EQ (lane.typingBox->getText(), "40");
    EXPECT_EQ (lane.statusText(), "Type a value from 0 to 127, and press Return");
    EXPECT_TRUE (lane.selection.test (1) && lane.selection.test (2)) << "a selected point keeps the selection";
    const auto box = lane.typingBox->getBounds();
    EXPECT_EQ (box.getWidth(), 96);
    EXPECT_EQ (box.getHeight(), 26);
    EXPECT_TRUE (lane.getLocalBounds().reduced (2).contains (box));
    EXPECT_NEAR (box.getCentreX(), lane.xToPx (0.25), 1.0);

    // Opened while the box on point 1 is still up: the one box moves to point 3 and now holds a
    // position, the slot's end at 1.0.
    lane.editPoint (3, true);
    EXPECT_EQ (lane.typingIndex, 3);
    EXPECT_EQ (lane.selection.count(), 1u) << "an unselected point becomes the selection alone";
    EXPECT_EQ (lane.typingBox->getText(), lane.typedPosition (1.0));
    EXPECT_EQ (lane.statusText(), "Type a position, as bar beat sixteenth, and press Return");

    lane.editPoint (9, false);
    EXPECT_EQ (lane.typingBox, nullptr) << "no such point: the old box is closed and none opens";
}

TEST_F (GridEditorTyping, EscapeAndAVanishedPointApplyNothing)
{
    laneSlot();
    const auto depth = undoDepth();
    lane.editPoint (1, false);
    lane.typingBox->setText ("90", false);
    lane.typingBox->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // Closing after a key press is waited for, since the box need not be gone by the time
    // `keyPressed` returns.
    ASSERT_TRUE (test::runUntil ([this] { return lane.typingBox == nullptr; }, 2000));
    EXPECT_FLOAT_EQ (valueOf (lane, 1), 40.0f) << "a cancelled box applies nothing";
    EXPECT_EQ (undoDepth(), depth);

    lane.editPoint (2, false);
    lane.typingBox->setText ("90", false);
    // The curve shrinks to two points while the box is open on index 2. Committing must then write
    // nothing, neither to a missing point nor to a neighbour.
    processor->setDrawn (1, pointsAt ({ { 0.0f, 5.0f }, { 1.0f, 6.0f } }));
    lane.refresh();
    lane.endTyping (true);
    EXPECT_EQ (lane.displayed(), pointsAt ({ { 0.0f, 5.0f }, { 1.0f, 6.0f } }));

    lane.editPoint (1, false);
    lane.typingBox->setText ("90", false);
    lane.typingBox->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (test::runUntil ([this] { return lane.typingBox == nullptr; }, 2000));
    EXPECT_FLOAT_EQ (valueOf (lane, 1), 90.0f) << "Return commits";
    EXPECT_EQ (lane.statusText(), "Value 90");
    EXPECT_EQ (lane.typingBox, nullptr);
}

// The third point sits at 0.75 here, which leaves room for point 1 to reach the middle. "2 1 1"
// lands on 0.5, so the slot is two bars long.
TEST_F (GridEditorTyping, PositionsMoveAsFarAsTheNeighboursAllow)
{
    drawnSlot (1, pointsAt ({ { 0.0f, 10.0f }, { 0.25f, 40.0f }, { 0.75f, 60.0f }, { 1.0f, 20.0f } }));
    lane.setSlot (1);
    type (lane, 1, { 1 }, "2 1 1", true);
    EXPECT_FLOAT_EQ (lane.displayed().points[1].x, 0.5f);
    EXPECT_EQ (lane.statusText(), "Moved to 2 1 1");

    // With four beats to the bar this asks for 0.875, beyond the neighbour at 0.75. The exact
    // stopping place is left open, and the expected message is built from wherever the point
    // landed.
    type (lane, 1, { 1 }, "2 4 1", true);
    const auto x = lane.displayed().points[1].x;
    EXPECT_LE (x, 0.75f);
    EXPECT_GT (x, 0.5f);
    EXPECT_EQ (lane.statusText(), "Stopped at " + lane.typedPosition (x) + ": it can't pass the points either side");
    EXPECT_TRUE (lane.statusIsWarning());

    const auto depth = undoDepth();
    type (lane, 1, { 1 }, "later", true);
    EXPECT_EQ (lane.statusText(), "\"later\" isn't a position in this slot");
    EXPECT_EQ (undoDepth(), depth);

    // A readable position is still refused on an end point, with its own message.
    type (lane, 0, { 0 }, "1 3 1", true);
    EXPECT_FLOAT_EQ (lane.displayed().points[0].x, 0.0f);
    EXPECT_EQ (lane.statusText(), "The first and last points stay at the ends");
}

TEST_F (GridEditorTyping, TemposStayInsideTheVisibleRange)
{
    tempoSlot();
    tempo.editPoint (1, false);
    EXPECT_EQ (tempo.typingBox->getText(), "75");
    EXPECT_EQ (tempo.statusText(), "Type a tempo in BPM, and press Return");
    tempo.endTyping (false);

    // Spaces and a BPM suffix in either case are accepted around the number.
    type (tempo, 1, { 1 }, " 140 bpm", false);
    EXPECT_NEAR (tempo.bpmOf (valueOf (tempo, 1)), 140.0, 1e-3);
    EXPECT_EQ (tempo.statusText(), "Tempo 140 BPM");

    // 300 is over the 150 BPM top, so the point stops at lane value 127. Unlike a lane value of
    // 200, this is reported as a stop.
    type (tempo, 1, { 1 }, "300BPM", false);
    EXPECT_FLOAT_EQ (valueOf (tempo, 1), 127.0f);
    EXPECT_EQ (tempo.statusText(),
               "Stopped at " + tempo.valueText (127.0) +
                   ": the selection stays inside the window's range. Widen the range to go further");

    const auto depth = undoDepth();
    // Zero, negatives, a unit with no number, empty text, words, not-a-number and a number too
    // large for a double are all refused. The depth is compared once after the loop, so one stray
    // step from any of them would show.
    for (const auto* bad : { "0", "-20", "bpm", "", "fast", "nan", "1e999" })
    {
        type (tempo, 1, { 1 }, bad, false);
        EXPECT_EQ (tempo.statusText(), "\"" + juce::String (bad) + "\" isn't a tempo") << bad;
    }
    EXPECT_EQ (undoDepth(), depth);
}

TEST_F (GridEditorTyping, TheHostsTempoPointIsNotTypedAndOtherUnitsAreWordedByTheirBeat)
{
    tempoSlot();
    processor->setParam (2, Field::tsrc, 1.0f);
    tempo.refresh();
    tempo.editPoint (0, false);
    EXPECT_EQ (tempo.typingBox, nullptr);
    EXPECT_EQ (tempo.statusText(), "The first point is MainStage's tempo, which this slot follows");
    // Gives the first point back to the slot before the beat wording is tried.
    processor->setParam (2, Field::tsrc, 0.0f);

    processor->setParam (2, Field::beat, 3.0f);
    tempo.refresh();
    tempo.editPoint (1, false);
    EXPECT_EQ (tempo.statusText(),
               "Type a tempo in " + ui::beatName (BeatUnit::dottedQuarter) + " notes a minute, and press Return");
    // Set by hand rather than through `type`, because the box is already open and its prompt had
    // to be read first.
    tempo.typingBox->setText ("100", false);
    tempo.endTyping (true);
    EXPECT_EQ (tempo.statusText(), "Tempo: " + tempo.valueText (tempo.laneOf (100.0)));
}

TEST_F (GridEditorTyping, ConsoleTextsReadUnderTheControlsLaw)
{
    const auto& sq = desks::test::deskById ("ah-sq");
    const auto pick = desks::test::pickByName (sq, "Inputs", 3, "Fader");
    const auto law =
        desks::controlsOf (desks::stripsOf (sq)[(std::size_t) pick.strip])[(std::size_t) pick.control].scale;
    laneSlot();
    processor->setDesk (desks::deskIndexOf ("ah-sq"));
    processor->pickDeskControl (1, pick);
    lane.editPoint (1, false);
    EXPECT_EQ (lane.typingBox->getText(), lane.valueText (40.0));
    lane.endTyping (false);

    const auto text = lane.valueText (50.0);
    type (lane, 1, { 1, 2 }, text);
    // The text may be rounded, so the expected value is what the control's law reads back from it,
    // not exactly 50. Point 2 keeps its distance of 20 from that.
    const auto typed = *desks::valueFromText (law, text.toStdString());
    EXPECT_NEAR (valueOf (lane, 1), typed, 1e-4);
    EXPECT_NEAR (valueOf (lane, 2), typed + 20.0, 1e-4) << "the selection moves with it";
    EXPECT_EQ (lane.statusText(), "Value " + text);

    // Point 2 is 20 above point 1 and reaches 127 first, so point 1 stops at 107, worded in the
    // control's own units.
    type (lane, 1, { 1, 2 }, lane.valueText (127.0));
    EXPECT_FLOAT_EQ (valueOf (lane, 2), 127.0f);
    EXPECT_EQ (lane.statusText(), "Stopped at " + lane.valueText (107.0) + ": the selection stays inside 0 to 127");

    type (lane, 1, { 1 }, "loud");
    EXPECT_EQ (lane.statusText(), "\"loud\" isn't a setting for this control: type one " +
                                      juce::String::fromUTF8 (desks::typedExample (law)));
    processor->setDesk (-1);
}

TEST_F (GridEditorTyping, NothingOpensOnAnEditorThatCannotEdit)
{
    processor->setParam (1, Field::curve, 0.0f);
    lane.setSlot (1);
    lane.editPoint (0, false);
    EXPECT_EQ (lane.typingBox, nullptr);
    // Ending with no box open must be harmless and leave no point marked as being typed.
    lane.endTyping (true);
    EXPECT_EQ (lane.typingIndex, -1);
}

} // namespace
} // namespace vlm
