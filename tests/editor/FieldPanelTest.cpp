/*
 * Checks that each edit made in the field panel reaches the chosen slots as a single named undo
 * step. The tests put slots in a known state, choose some of them, then act on the view's widgets
 * through their callbacks, typed text or a simulated mouse. Results are read from the processor
 * copy, not from the widgets, and undo and redo show that the step holds the whole change. A table
 * of gestures runs through one shared test; the other tests cover drags, refused input, program
 * change slots, drawings and layout. The first slot given to choose becomes the focused one.
 */
#include "editor/PanelFixture.h"
#include "ui_kit/FieldFixture.h"

namespace
{
using vlm::Field;
using vlm::test::FieldPanel;

/** One gesture of the panel on the focused slot. */
struct Gesture
{
    const char* what;
    // The field written by the gesture. Its before and after values have to differ, or the shared
    // test would pass without the gesture doing anything.
    Field field;
    const char* caption; // the step's field name
    float before;        // plain value every slot starts with
    std::function<void (VlmView&)> act;
    float after; // plain value every chosen slot ends with
};

void writeWhole (vlm::ui::ValueField& field, float plainValue)
{
    // The field takes a value in the parameter's 0 to 1 range, so the plain value is converted
    // first.
    field.writeWhole (field.parameter->convertTo0to1 (plainValue));
}

// The numbers passed in are widget positions, not field values. A chip's results count from 1, so
// picking 5 stores 4. The curve selector has DRAWN in front, so segment 2 (EXP) stores 1. The
// typed rows give the plain value itself.
const Gesture kGestures[] {
    { "Start typed", Field::start, "Start", 0.0f, [] (VlmView& v) { writeWhole (v.startField, 40.0f); }, 40.0f },
    { "End typed", Field::end, "End", 127.0f, [] (VlmView& v) { writeWhole (v.endField, 90.0f); }, 90.0f },
    { "Channel typed", Field::ch, "Channel", 1.0f, [] (VlmView& v) { writeWhole (v.channelField, 5.0f); }, 5.0f },
    { "Tempo typed", Field::bpm, "Tempo", 120.0f, [] (VlmView& v) { writeWhole (v.tempoField, 96.0f); }, 96.0f },
    { "Length typed", Field::len, "Length", 2.0f, [] (VlmView& v) { writeWhole (v.lengthField, 8.0f); }, 8.0f },
    { "CC typed", Field::cc, "CC", 21.0f, [] (VlmView& v) { writeWhole (v.ccField, 64.0f); }, 64.0f },
    { "Trigger typed", Field::note, "Trigger", 36.0f, [] (VlmView& v) { writeWhole (v.triggerField, 48.0f); }, 48.0f },
    { "Signature", Field::sig, "Signature", 2.0f, [] (VlmView& v) { v.signatureField.setSignature (6, 8); }, 7.0f },
    { "Time selector", Field::mode, "Time", 2.0f, [] (VlmView& v) { v.timeMode.onChange (0); }, 0.0f },
    { "MAINSTAGE toggle", Field::tsrc, "MainStage Tempo", 0.0f,
      [] (VlmView& v)
      {
          // The handler is called directly, with no click to change the toggle, so the row sets
          // its state first.
          v.mainStageToggle.on = false;
          v.mainStageToggle.onClick();
      },
      1.0f },
    { "Beat chip", Field::beat, "Beat", 2.0f, [] (VlmView& v) { v.beatChip.picked (5, v.focusedSlot); }, 4.0f },
    { "Starts On chip", Field::grid, "Starts On", 0.0f, [] (VlmView& v) { v.startsOnChip.picked (5, v.focusedSlot); },
      4.0f },
    { "Curve selector", Field::curve, "Curve", 0.0f, [] (VlmView& v) { v.curveShape.onChange (2); }, 1.0f },
};

class EveryGesture : public FieldPanel, public ::testing::WithParamInterface<Gesture>
{
};

TEST_P (EveryGesture, IsOneNamedStepOnEveryChosenSlotAndUndoesWhole)
{
    const auto& g = GetParam();
    const std::vector<int> slots { 2, 4, 7 };
    // All ten slots start from the same value, so slot 3, which is not chosen, has a known value
    // to be compared with afterwards.
    for (int s = 0; s < 10; ++s)
        set (s, g.field, g.before);
    choose (slots);
    // Taken after the setup, so that only the gesture can account for the one extra step.
    const auto stepsBefore = stepCount();

    g.act (*view);

    // The tolerance allows for rounding on the way through the parameter's 0 to 1 range.
    for (const auto s : slots)
        EXPECT_NEAR (plain (s, g.field), g.after, 1.0e-3f) << g.what << ", slot " << s;
    EXPECT_EQ (plain (3, g.field), g.before) << "an unchosen slot is left alone";
    EXPECT_EQ (stepCount(), stepsBefore + 1) << g.what;
    EXPECT_EQ (copy->getUndoName(), juce::String (g.caption) + " on 3 Slots");

    // The selection moves before undo: the step gives back the one it was made with.
    view->clickSlot (9, {});
    const auto undone = copy->undo();
    ASSERT_TRUE (undone.has_value());
    for (const auto s : slots)
        EXPECT_NEAR (plain (s, g.field), g.before, 1.0e-3f) << g.what << ", slot " << s;
    // Focus 2 and the choice of 2, 4 and 7 come from the step, although slot 9 was clicked just
    // before the undo.
    EXPECT_EQ (undone->view.focused, 2);
    EXPECT_EQ (undone->view.chosen.count(), 3u);
    EXPECT_TRUE (undone->view.chosen.test (4) && undone->view.chosen.test (7));
}

INSTANTIATE_TEST_SUITE_P (
    Panel, EveryGesture, ::testing::ValuesIn (kGestures),
    [] (const ::testing::TestParamInfo<Gesture>& gesture)
    {
        // googletest allows no spaces in a test name, so only the letters are kept: "Start typed"
        // becomes "Starttyped". Rows must still differ once digits and signs are dropped, because
        // names have to be unique.
        auto name =
            juce::String (gesture.param.what).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        return name.toStdString();
    });

TEST_F (FieldPanel, OneSlotStepsNameTheSlot)
{
    choose ({ 2 });
    writeWhole (view->startField, 12.0f);
    EXPECT_EQ (copy->getUndoName(), "Start on Slot 3");
    // Several slots are named by their count and a single one by its number from 1, so index 2
    // above reads Slot 3.
    EXPECT_EQ (VlmView::onSlots ("Length", { 0, 1, 2, 3 }), "Length on 4 Slots");
}

TEST_F (FieldPanel, DraggingStartWithThreeSlotsChosenIsOneStepUndoneWhole)
{
    // Slots 3, 5 and 8 chosen, slot 3 focused: drag its Start field up with the mouse.
    for (const auto s : { 2, 4, 7 })
        set (s, Field::start, 10.0f);
    choose ({ 2, 4, 7 });
    ASSERT_GT (view->startField.getHeight(), 20);

    vlm::test::Pointer mouse (view->startField);
    const juce::Point<float> inBox ((float) view->startField.getWidth() / 2.0f, 27.0f);
    mouse.press (inBox);
    // Ten moves of 4 pixels, up to 40. Each may write a new value, yet all of them belong to the
    // step opened by the press.
    for (int dy = 4; dy <= 40; dy += 4)
        mouse.dragTo (inBox.translated (0.0f, (float) -dy));
    EXPECT_TRUE (view->chosenEditOpen) << "the step stays open through the drag";
    mouse.release (inBox.translated (0.0f, -40.0f));
    EXPECT_FALSE (view->chosenEditOpen);

    const auto moved = plain (2, Field::start);
    EXPECT_GT (moved, 10.0f);
    // The slots have to follow the focused one exactly, whatever value the drag distance gives.
    EXPECT_EQ (plains ({ 2, 4, 7 }, Field::start), std::vector<float> (3, moved));
    EXPECT_EQ (stepCount(), 1);
    EXPECT_EQ (copy->getUndoName(), "Start on 3 Slots");

    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_EQ (plains ({ 2, 4, 7 }, Field::start), std::vector<float> (3, 10.0f));
    // Redo has to restore the dragged value on all three slots, not just on the focused one.
    ASSERT_TRUE (copy->redo().has_value());
    EXPECT_EQ (plains ({ 2, 4, 7 }, Field::start), std::vector<float> (3, moved));
}

TEST_F (FieldPanel, ClosingTheViewMidDragKeepsTheValuesWrittenAsOneStep)
{
    choose ({ 1, 2 });
    vlm::test::Pointer mouse (view->endField);
    const juce::Point<float> inBox (30.0f, 27.0f);
    mouse.press (inBox);
    mouse.dragTo (inBox.translated (0.0f, 8.0f));
    mouse.dragTo (inBox.translated (0.0f, 30.0f));
    const auto dragged = plain (1, Field::end);
    // Makes sure the drag has written something; with End still at 127 the checks after closing
    // would prove nothing.
    ASSERT_LT (dragged, 127.0f);
    // The mouse is never released, so closing the view has to end the open step. From here on only
    // the copy may be used.
    view.reset();

    EXPECT_EQ (plains ({ 1, 2 }, Field::end), std::vector<float> (2, dragged));
    EXPECT_EQ (copy->getUndoName(), "End on 2 Slots");
    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_EQ (plains ({ 1, 2 }, Field::end), std::vector<float> (2, 127.0f));
}

TEST_F (FieldPanel, AProgramChangeSlotKeepsTheFieldsItHolds)
{
    copy->writeProgramChange (4, { 7, -1, -1 }, 1);
    // Read after the program change is written, because these are the values that later edits must
    // leave alone.
    const auto heldEnd = plain (4, Field::end);
    const auto heldCc = plain (4, Field::cc);
    // Slot 2 is an ordinary slot beside the program change slot, so each write below shows both
    // outcomes: it lands on 2 and passes over the held fields of 4.
    choose ({ 2, 4 });

    writeWhole (view->endField, 33.0f);
    writeWhole (view->ccField, 99.0f);
    writeWhole (view->channelField, 9.0f);

    EXPECT_EQ (plain (2, Field::end), 33.0f);
    EXPECT_EQ (plain (4, Field::end), heldEnd);
    EXPECT_EQ (plain (2, Field::cc), 99.0f);
    EXPECT_EQ (plain (4, Field::cc), heldCc);
    EXPECT_EQ (plain (4, Field::ch), 9.0f) << "the channel is not one of the held fields";

    // Calls the shared write directly, without a widget, to show that Start is held there as well.
    view->setOnChosen (Field::start, 5.0f, "Start");
    EXPECT_EQ (plain (2, Field::start), 5.0f);
    EXPECT_NE (plain (4, Field::start), 5.0f);
}

TEST_F (FieldPanel, DraggingTriggerReplacesEveryNoteSetInOneStep)
{
    copy->setTriggerNotes (5, vlm::NoteSet::of (36));
    vlm::NoteSet chord;
    for (const auto n : { 24, 28, 31 })
        chord.add (n);
    copy->setTriggerNotes (6, chord);
    // One slot has a single note and the other a chord, so the drag has to replace both kinds of
    // set.
    choose ({ 5, 6 });
    const auto steps = stepCount();

    vlm::test::Pointer mouse (view->triggerField);
    const juce::Point<float> inBox (30.0f, 27.0f);
    mouse.press (inBox);
    for (int dy = 4; dy <= 24; dy += 4)
        mouse.dragTo (inBox.translated (0.0f, (float) -dy));
    mouse.release (inBox.translated (0.0f, -24.0f));

    // The note reached depends on the drag, so the test only asks that it is not 36 and then uses
    // it as the expected value for both slots.
    const auto note = (int) plain (5, Field::note);
    EXPECT_NE (note, 36);
    EXPECT_EQ ((int) plain (6, Field::note), note);
    EXPECT_EQ (copy->getTriggerNotes (5), vlm::NoteSet::of (note));
    EXPECT_EQ (copy->getTriggerNotes (6), vlm::NoteSet::of (note));
    EXPECT_EQ (stepCount(), steps + 1);
    EXPECT_EQ (copy->getUndoName(), "Trigger on 2 Slots");

    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_EQ (copy->getTriggerNotes (6), chord);
    // With the chord back, the Trigger Note reads 24 again, the chord's lowest note.
    EXPECT_EQ ((int) plain (6, Field::note), 24);

    // The set is gone, not only hidden behind another Trigger Note.
    ASSERT_TRUE (copy->redo().has_value());
    // 24 is the note the chord had as its Trigger Note. If the chord were still stored, going back
    // to that note would bring it out again.
    set (6, Field::note, 24.0f);
    EXPECT_EQ (copy->getTriggerNotes (6), vlm::NoteSet::of (24));
}

TEST_F (FieldPanel, AnNrpnSlotTakesTypedNumbersAndIgnoresDragging)
{
    // The kind is set before the slot is chosen, so the panel binds the CC field to the NRPN
    // parameter when it shows the slot.
    set (1, Field::msg, (float) vlm::SlotMessage::nrpn);
    set (1, Field::nrpn, 100.0f);
    choose ({ 1 });
    ASSERT_TRUE (view->ccIsNrpn);
    EXPECT_EQ (view->ccField.parameter, copy->slotParameter (1, Field::nrpn));
    EXPECT_TRUE (view->ccField.typingOnly);

    vlm::test::Pointer mouse (view->ccField);
    const juce::Point<float> inBox (30.0f, 27.0f);
    mouse.press (inBox);
    mouse.dragTo (inBox.translated (0.0f, -30.0f));
    mouse.release (inBox.translated (0.0f, -30.0f));
    // The drag of 30 pixels changes nothing, since a field that only takes typing ignores the
    // mouse movement.
    EXPECT_EQ (plain (1, Field::nrpn), 100.0f);

    struct Typed
    {
        const char* text;
        float expected;
    };
    // The order matters, as each text starts from the result before it. "12/34" is read as 12 *
    // 128 + 34 = 1570 and "777" as the whole number. The last two are refused, so 777 stays.
    for (const auto& t : { Typed { "12/34", 12.0f * 128.0f + 34.0f }, Typed { "777", 777.0f },
                           Typed { "not a number", 777.0f }, Typed { "1e999999", 777.0f } })
    {
        view->ccField.beginEdit();
        ASSERT_NE (view->ccField.typing, nullptr);
        view->ccField.typing->setText (t.text, false);
        view->ccField.endEdit (true, true);
        EXPECT_EQ (plain (1, Field::nrpn), t.expected) << t.text;
    }
    EXPECT_EQ (copy->getUndoName(), "NRPN on Slot 2");

    // Back to a plain CC: the field drags its CC Number again.
    set (1, Field::msg, (float) vlm::SlotMessage::cc);
    // Focusing another slot and coming back makes the panel bind the field again for the new kind.
    view->clickSlot (0, {});
    view->clickSlot (1, {});
    EXPECT_FALSE (view->ccIsNrpn);
    EXPECT_FALSE (view->ccField.typingOnly);
    EXPECT_EQ (view->ccField.parameter, copy->slotParameter (1, Field::cc));
}

TEST_F (FieldPanel, TypedTriggerTextIsReadByTheNoteParserOrRefused)
{
    choose ({ 0 });
    const auto typeTrigger = [this] (const juce::String& text)
    {
        view->triggerField.beginEdit();
        ASSERT_NE (view->triggerField.typing, nullptr);
        view->triggerField.typing->setText (text, false);
        view->triggerField.endEdit (true, true);
    };
    // None of these is a note, the empty text included, so the trigger stays at 36 and, as checked
    // after the loop, no undo step is made.
    for (const auto* text : { "H9", "", "C#", "-" })
    {
        typeTrigger (text);
        EXPECT_EQ (plain (0, Field::note), 36.0f) << text;
    }
    EXPECT_FALSE (copy->canUndo());

    struct Typed
    {
        juce::String text;
        float note;
    };
    // The last text comes from noteName, so the test checks that the parser reads back the
    // program's own spelling without fixing which octave number it uses.
    for (const auto& t :
         { Typed { "60", 60.0f }, Typed { "999999999999999999999", 127.0f }, Typed { vlm::noteName (50), 50.0f } })
    {
        typeTrigger (t.text);
        EXPECT_EQ (plain (0, Field::note), t.note) << t.text; // held to the note range, never wrapped
    }
}

TEST_F (FieldPanel, DrawnKeepsTheRampAsTheSlotsDrawing)
{
    set (0, Field::curve, 0.0f);
    set (0, Field::start, 20.0f);
    set (0, Field::end, 100.0f);
    set (1, Field::curve, 0.0f);
    // Taken before the gesture, while the curve is still the ramp from 20 to 100 that the new
    // drawing has to match.
    const auto ramp = VlmProcessor::rampAsDrawing (copy->getSlotSettings (0));
    const auto otherDrawing = vlm::test::clipOf ({ 5.0f, 60.0f, 7.0f });
    copy->setDrawn (1, otherDrawing);
    choose ({ 0, 1 });
    ASSERT_FALSE (copy->hasDrawing (0));

    // Segment 0 is DRAWN, stored as 4. Slot 0 has no drawing yet and gets its ramp as one; slot 1
    // already has one and must keep it.
    view->curveShape.onChange (0);

    EXPECT_EQ (plain (0, Field::curve), 4.0f);
    EXPECT_EQ (plain (1, Field::curve), 4.0f);
    ASSERT_TRUE (copy->hasDrawing (0));
    EXPECT_EQ (copy->getDrawn (0), ramp);
    EXPECT_EQ (copy->getDrawn (1), otherDrawing) << "a drawing of its own stays";
    EXPECT_EQ (stepCount(), 1);
    EXPECT_EQ (copy->getUndoName(), "Curve on 2 Slots");

    ASSERT_TRUE (copy->undo().has_value());
    EXPECT_EQ (plain (0, Field::curve), 0.0f);
    // Undo takes away the drawing as well as the curve value, so both were written in the same
    // step.
    EXPECT_FALSE (copy->hasDrawing (0));
}

TEST_F (FieldPanel, CurveSegmentsOutOfRangeAreClamped)
{
    choose ({ 0 });
    // 99 is held to the last segment, 4, which stores 3. Below, -4 is held to segment 0, which
    // stores 4.
    view->curveShape.onChange (99);
    EXPECT_EQ (plain (0, Field::curve), 3.0f); // S-CURVE
    view->curveShape.onChange (-4);
    EXPECT_EQ (plain (0, Field::curve), 4.0f); // DRAWN
}

TEST_F (FieldPanel, TheBeatChipWritesTheSlotItShowedWhenFocusMovedAway)
{
    choose ({ 2, 3 });
    const auto shown = view->focusedSlot; // the menu opened for this slot
    view->clickSlot (6, {});              // the focus moves to a slot outside the old choice
    // The result is 1 plus the unit, and the slot is the one the menu was opened for. That slot is
    // no longer in the choice, so it alone is written: slot 3, chosen with it earlier, keeps its
    // quarter, and so does slot 6.
    view->beatChip.picked (1 + (int) vlm::BeatUnit::eighth, shown);

    EXPECT_EQ (plain (2, Field::beat), (float) vlm::BeatUnit::eighth);
    EXPECT_EQ (plain (3, Field::beat), (float) vlm::BeatUnit::quarter);
    EXPECT_EQ (plain (6, Field::beat), (float) vlm::BeatUnit::quarter);
    EXPECT_EQ (copy->getUndoName(), "Beat on Slot 3");

    view->startsOnChip.picked (1 + (int) vlm::StartGrid::bar, shown);
    EXPECT_EQ (plain (2, Field::grid), (float) vlm::StartGrid::bar);
    EXPECT_EQ (copy->getUndoName(), "Starts On on Slot 3");

    view->beatChip.picked (0, 6); // dismissed
    view->beatChip.picked (7, 6); // out of range
    // The name is still that of the last real choice, so neither 0 nor 7 has added a step of its
    // own.
    EXPECT_EQ (copy->getUndoName(), "Starts On on Slot 3");
}

TEST_F (FieldPanel, ThePowerDotSwitchesEveryChosenSlotAsOneStep)
{
    for (int s = 0; s < 10; ++s)
        set (s, Field::on, 0.0f);
    choose ({ 1, 2, 3 });
    // The state is set without a notification, so the explicit onClick call is the only thing that
    // runs the handler.
    view->dot.setToggleState (true, juce::dontSendNotification);
    view->dot.onClick();
    EXPECT_EQ (plains ({ 1, 2, 3 }, Field::on), std::vector<float> (3, 1.0f));
    EXPECT_EQ (plain (4, Field::on), 0.0f);
    EXPECT_EQ (copy->getUndoName(), "Switch 3 Slots On");
    // The dot opens and closes its step within one click, unlike a drag, which holds it open until
    // the release.
    EXPECT_FALSE (view->chosenEditOpen);

    choose ({ 2 });
    view->dot.setToggleState (false, juce::dontSendNotification);
    view->dot.onClick();
    EXPECT_EQ (copy->getUndoName(), "Switch Slot 3 Off");
    EXPECT_EQ (plain (2, Field::on), 0.0f);
}

TEST_F (FieldPanel, TheDotFollowsTheFocusedSlotsSwitch)
{
    // One slot is on and the other off, so the dot has to change with the focus to pass both
    // checks.
    set (3, Field::on, 1.0f);
    set (4, Field::on, 0.0f);
    view->clickSlot (3, {});
    EXPECT_TRUE (view->dot.getToggleState());
    view->clickSlot (4, {});
    EXPECT_FALSE (view->dot.getToggleState());
}

TEST_F (FieldPanel, TheTempoWindowOpensBesideTheTempoFieldAndCloses)
{
    const auto tempo = view->tempoField.getBounds();
    const auto area = view->tempoCardArea();
    EXPECT_EQ (area.getWidth(), 800);
    EXPECT_EQ (area.getHeight(), 437);
    // The window sits 6 below the tempo field, but moves up where needed to keep 8 free under its
    // height of 437, which makes the 445.
    EXPECT_EQ (area.getY(), std::min (tempo.getBottom() + 6, view->getHeight() - 445));
    EXPECT_EQ (area.getX(),
               std::min (std::max (tempo.getX() - 24, view->listArea.getRight() + 8), view->getWidth() - 808));
    // Two extremes of the sideways limits. A field at the far left is held 8 to the right of the
    // list; one at the far right leaves 8 beside the card, so a width of 100 gives the 108.
    EXPECT_EQ (view->cardLeft ({ 0, 0, 10, 10 }, 100), view->listArea.getRight() + 8);
    EXPECT_EQ (view->cardLeft ({ 1090, 0, 10, 10 }, 100), view->getWidth() - 108);

    view->tempoChip.onClick();
    EXPECT_TRUE (view->tempoCard->isVisible());
    EXPECT_EQ (view->tempoCard->cardArea(), area);
    // The same chip closes the window when it is already open.
    view->tempoChip.onClick();
    EXPECT_FALSE (view->tempoCard->isVisible());
}

TEST_F (FieldPanel, WidgetsCarryTheirIdsAndCaptions)
{
    EXPECT_EQ (view->nameBox.getComponentID(), "slotName");
    EXPECT_EQ (view->curveShape.getComponentID(), "curve");
    EXPECT_EQ (view->tempoChip.getComponentID(), "tempoChip");
    EXPECT_EQ (view->beatChip.getComponentID(), "beatChip");
    EXPECT_EQ (view->startsOnChip.getComponentID(), "startsOnChip");
    // The order is part of the behaviour, because onChange receives the position in this list: 0
    // means DRAWN and 4 means S-CURVE.
    EXPECT_EQ (view->curveShape.labels, juce::StringArray ({ "DRAWN", "LINEAR", "EXP", "LOG", "S-CURVE" }));
    EXPECT_EQ (view->timeMode.labels, juce::StringArray ({ "SECONDS", "BEATS", "BARS" }));
    EXPECT_EQ (view->triggerField.fixedTextReserve, 36.0f);
    EXPECT_EQ (view->tempoField.textInset, 27.0f);
    EXPECT_EQ (view->header.title, "Velmora");
    EXPECT_EQ (view->header.version, "v2.1.0");
    EXPECT_EQ (view->header.flags, 49);
    // A sample of widgets, each of which has to be a direct child of the view, visible and given a
    // real area by the layout.
    for (auto* c :
         std::initializer_list<juce::Component*> { &view->header, &view->triggerField, &view->startField,
                                                   &view->signatureField, &view->curveShape, &view->beatChip })
    {
        EXPECT_TRUE (c->isVisible());
        EXPECT_FALSE (c->getBounds().isEmpty());
        EXPECT_EQ (c->getParentComponent(), view.get());
    }
}
} // namespace
