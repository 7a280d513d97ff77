/*
 * Checks the tempo window by calling the view's own handlers: the chip's onClick, clickSlot,
 * keyPressed and timerCallback take the place of mouse, keys and timer. The fixture gives two
 * slots the same tempo settings and chooses slot 3. The tests open the window, type into the range
 * box or redraw the curve, and read the outcome from the processor copy and from the status lines
 * of the window and the lane. Text typed in a box stays out of the copy until closing the window
 * keeps it or an undo drops it.
 */
#include "editor/PanelFixture.h"

namespace
{
using vlm::Field;

// The titles hold a middle dot, written as the two UTF-8 bytes C2 B7. fromUTF8 turns them into one
// character, which building a juce::String straight from the char pointer would not do.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

/** The main view of ten slots whose slots 3 and 5 count bars at their own tempo of 120 BPM. */
class TempoWindow : public vlm::test::FieldPanel
{
protected:
    TempoWindow()
    {
        for (const auto slot : { 3, 5 })
        {
            set (slot, Field::mode, 2.0f);
            set (slot, Field::tsrc, 0.0f);
            set (slot, Field::bpm, 120.0f);
        }
        choose ({ 3 });
        // One pass by hand, so the view has taken in the fields set above before a test begins.
        view->timerCallback();
    }

    vlm::ui::TempoCard& card() { return *view->tempoCard; }
    vlm::ui::GridEditor& tempo() { return view->tempoCard->tempoEditor(); }
    // The high end is stored as a multiple of the slot's Tempo, not in BPM: 140 BPM at a Tempo of
    // 120 is about 1.1667.
    float highShare (int slot) const { return copy->getTempoRange (slot).high; }

    // Leaves the text in the box without committing it; the false keeps setText from sending a
    // change message. A failed ASSERT returns only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void typeHigh (const juce::String& text)
    {
        card().panel.highBox.beginEdit();
        ASSERT_NE (card().panel.highBox.typingField(), nullptr);
        card().panel.highBox.typingField()->setText (text, false);
    }

    /** The tempo curve drawn again with its first point at `bpm`, as one edit. */
    void drawFirstTempo (double bpm)
    {
        auto clip = tempo().displayed();
        ASSERT_GE (clip.size(), 2u);
        // The curve holds lane values, not BPM, so the tempo is converted first.
        clip.points[0].value = (float) tempo().laneOf (bpm);
        tempo().apply (clip);
    }

    bool key (juce::KeyPress press) { return card().keyPressed (press); }
};

TEST_F (TempoWindow, TheTempoChipOpensTheWindowForTheFocusedSlotAndClosesItKeepingWhatWasTyped)
{
    ASSERT_FALSE (card().isVisible());
    view->tempoChip.onClick();
    ASSERT_TRUE (card().isVisible());
    EXPECT_EQ (card().panel.getSlot(), 3);
    EXPECT_EQ (tempo().getSlot(), 3);
    EXPECT_EQ (card().title(), utf8 ("Slot 4 \xc2\xb7 Tempo"));
    // The component spans the whole view while the card fills only its own area, so the two bounds
    // are checked apart.
    EXPECT_EQ (card().cardArea(), view->tempoCardArea());
    EXPECT_EQ (card().getBounds(), view->getLocalBounds());
    EXPECT_TRUE (view->tempoChip.windowOpen);

    ASSERT_NO_FATAL_FAILURE (typeHigh ("140"));
    // The box is still being typed in here, so closing has to commit the 140 before the window
    // hides.
    view->tempoChip.onClick();
    EXPECT_FALSE (card().isVisible());
    EXPECT_FALSE (view->tempoChip.windowOpen);
    EXPECT_NEAR (highShare (3), 140.0f / 120.0f, 1e-4f);

    // Open again and close from the view: what was typed is kept too; a second close does nothing.
    view->openTempo();
    ASSERT_NO_FATAL_FAILURE (typeHigh ("130"));
    view->closeTempo();
    EXPECT_FALSE (card().isVisible());
    EXPECT_NEAR (highShare (3), 130.0f / 120.0f, 1e-4f);
    view->closeTempo();
    EXPECT_FALSE (card().isVisible());
}

TEST_F (TempoWindow, TheWindowFollowsTheFocusedSlot)
{
    view->openTempo();
    view->clickSlot (5, {});
    EXPECT_EQ (card().panel.getSlot(), 5);
    EXPECT_EQ (tempo().getSlot(), 5);
    EXPECT_EQ (card().title(), utf8 ("Slot 6 \xc2\xb7 Tempo"));

    // Following the trigger keeps the window's view; a click starts it afresh.
    tempo().setView (0.5, 0.75);
    view->focusSlot (3, true);
    EXPECT_EQ (tempo().getSlot(), 3);
    EXPECT_DOUBLE_EQ (tempo().viewStart, 0.5);
    view->clickSlot (5, {});
    EXPECT_DOUBLE_EQ (tempo().viewStart, 0.0);

    // The view holds its focus to its own slots, so the window never shows one past them.
    view->focusSlot (40, false);
    // The ten slots are numbered 0 to 9, so 40 ends on 9 and -3 below on 0.
    EXPECT_EQ (card().panel.getSlot(), 9);
    view->focusSlot (-3, false);
    EXPECT_EQ (card().panel.getSlot(), 0);
}

TEST_F (TempoWindow, LayingTheViewOutAgainPlacesTheOpenWindow)
{
    view->openTempo();
    for (const auto& size : { juce::Point<int> { 1400, 800 }, juce::Point<int> { 1000, 560 } })
    {
        view->setSize (size.x, size.y);
        EXPECT_EQ (card().getBounds(), view->getLocalBounds());
        EXPECT_EQ (card().cardArea(), view->tempoCardArea());
        EXPECT_EQ (card().panel.getBounds().getTopLeft(),
                   view->tempoCardArea().getTopLeft() + juce::Point<int> (0, 57));
    }
}

TEST_F (TempoWindow, DrawingATempoCurveRebasesTheSlotsTempoAndTheViewsHistoryStepsIt)
{
    view->openTempo();
    const auto steps = stepCount();
    drawFirstTempo (150.0);
    // The first point always equals the Tempo, so drawing it at 150 moves the field from 120 to
    // 150 and leaves the point stored as 1. Both changes belong to one step, or a single undo
    // would split them.
    EXPECT_NEAR (plain (3, Field::bpm), 150.0f, 0.01f);
    EXPECT_NEAR (copy->getTempo (3).points[0].value, 1.0f, 1e-5f) << "the curve starts at the new Tempo";
    EXPECT_EQ (stepCount(), steps + 1);
    view->timerCallback();
    EXPECT_TRUE (view->tempoField.shownText().startsWith ("150"));

    // Command-Z in the window is the view's undo: reported in the window's own status line.
    view->lane.say ({}, false);
    EXPECT_TRUE (key (juce::KeyPress ('z', kCommand, 'z')));
    EXPECT_NEAR (plain (3, Field::bpm), 120.0f, 0.01f);
    // An undone step becomes the next one to redo, so its name is now the redo name. After the
    // redo below it is the undo name again.
    EXPECT_EQ (tempo().statusText(), "Undone: " + copy->getRedoName());
    EXPECT_TRUE (tempo().statusText().startsWith ("Undone: "));

    EXPECT_TRUE (key (juce::KeyPress ('Z', kCommand.withFlags (juce::ModifierKeys::shiftModifier), 'Z')));
    EXPECT_NEAR (plain (3, Field::bpm), 150.0f, 0.01f);
    EXPECT_EQ (tempo().statusText(), "Redone: " + copy->getUndoName());
    // The lane was emptied before the keys, so text here would mean that the report went to the
    // wrong editor.
    EXPECT_TRUE (view->lane.statusText().isEmpty());
    EXPECT_TRUE (card().isVisible());

    // The editor's own keys take the same way.
    tempo().undo();
    EXPECT_NEAR (plain (3, Field::bpm), 120.0f, 0.01f);
    EXPECT_TRUE (tempo().statusText().startsWith ("Undone: "));
}

TEST_F (TempoWindow, AnUndoFromTheHeaderDropsWhatIsTypedInTheRangeBoxes)
{
    view->openTempo();
    const auto highBefore = highShare (3);
    drawFirstTempo (150.0);
    // The share is noted before and after the drawing, as undo has to restore the first and redo
    // the second.
    const auto high = highShare (3);
    ASSERT_NO_FATAL_FAILURE (typeHigh ("100"));
    // If the typed 100 were kept first, it would be the newest step, and this undo would take it
    // back and leave the Tempo at 150.
    view->stepFromHeader (true);
    EXPECT_FALSE (card().panel.highBox.isTyping());
    EXPECT_NEAR (plain (3, Field::bpm), 120.0f, 0.01f);
    EXPECT_FLOAT_EQ (highShare (3), highBefore);
    view->stepFromHeader (false);
    EXPECT_FLOAT_EQ (highShare (3), high);
}

TEST_F (TempoWindow, TheHostSaveNoticeShowsInTheOpenWindow)
{
    // Imitates a host's save by reading the state eight times in a row. The pause sets each run
    // apart from the one before.
    const auto hostSaves = [this]
    {
        juce::Thread::sleep (200); // a new run of reads
        juce::MemoryBlock state;
        for (int i = 0; i < 8; ++i)
            copy->getStateInformation (state);
    };
    view->sizer.homeCopy = copy.get();
    view->sizer.isFullScreen = [] { return false; };
    view->timerCallback(); // the first pass only takes the count
    view->openTempo();
    hostSaves();
    view->timerCallback();
    EXPECT_EQ (tempo().statusText(), "The save reached MainStage.");
    EXPECT_FALSE (tempo().statusIsWarning());
    EXPECT_TRUE (view->lane.statusText().isEmpty());

    view->closeTempo();
    // Removes the first notice, which would otherwise still be there and look like a second one.
    tempo().say ({}, false);
    hostSaves();
    view->timerCallback();
    EXPECT_TRUE (tempo().statusText().isEmpty()) << "a closed window says nothing";
}
} // namespace
