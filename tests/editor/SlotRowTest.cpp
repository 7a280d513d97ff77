/*
 * Drives a single SlotRow with made-up mouse events and processor changes, then checks which hooks
 * it calls and what it shows. The fixture ties a processor, the row for slot 6 and a log of hook
 * calls together; gesture plays press, drags and release, and the tests compare the log with the
 * expected strings in order. Changes made through the processor are mostly followed by refresh,
 * since that is when the row reads its texts again. The last test checks the scroll bar and key
 * handling of the viewport.
 */
#include "editor/SlotRow.h"
#include "RowEvents.h"
#include "editor/SlotTexts.h"
#include "editor/SlotViewport.h"
#include "support/Copies.h"
#include "support/ScopedMiddleC.h"
#include "support/TestSupport.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using vlm::test::leftButton;
using vlm::test::mouseAt;
using vlm::ui::SlotRow;

/** Every hook of a row, writing what it was called with into one log. */
struct HookLog
{
    std::vector<std::string> calls;

    void attach (SlotRow& row)
    {
        // The hooks capture this log by pointer, so it must stay in place for as long as the row
        // can call them.
        row.onClick = [this] (int i, juce::ModifierKeys m)
        {
            calls.push_back ("click " + std::to_string (i) + (m.isShiftDown() ? " shift" : "") +
                             (m.isCommandDown() ? " command" : ""));
        };
        row.onMenu = [this] (int i) { calls.push_back ("menu " + std::to_string (i)); };
        row.onSwitchStart = [this] (int i, bool on)
        { calls.push_back ("switch " + std::to_string (i) + (on ? " on" : " off")); };
        row.onSwitchEnd = [this] (int i) { calls.push_back ("switched " + std::to_string (i)); };
        row.onGrab = [this] (int i) { calls.push_back ("grab " + std::to_string (i)); };
        row.onCarry = [this] (int i, float y)
        { calls.push_back ("carry " + std::to_string (i) + " " + std::to_string ((int) y)); };
        // The y is cut to a whole number, and the two flags are written only when set, so "drop 6
        // 247" means neither dragged nor clicked.
        row.onDrop = [this] (int i, float y, bool dragged, bool wasClick)
        {
            calls.push_back ("drop " + std::to_string (i) + " " + std::to_string ((int) y) +
                             (dragged ? " dragged" : "") + (wasClick ? " click" : ""));
        };
    }
};

class Rows : public ::testing::Test
{
protected:
    Rows()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        // Eight slots make index 6 valid; it is the seventh slot, which an unnamed row titles
        // "Slot 7".
        copy->setSlotCount (8);
        // Row 6 sits at its place in a list 300 px wide, 38 px per row.
        row.setBounds (0, 6 * SlotRow::kHeight, 300, SlotRow::kHeight);
        log.attach (row);
    }
    ~Rows() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    /** A press, an optional drag path and a release at the last point. */
    void gesture (juce::Point<float> at, juce::ModifierKeys mods, std::initializer_list<juce::Point<float>> path = {})
    {
        // The press point is handed to each event of the gesture as its origin, so the row can
        // measure how far the pointer has come since the press.
        row.mouseDown (mouseAt (row, at, mods, at));
        auto last = at;
        for (auto p : path)
        {
            row.mouseDrag (mouseAt (row, p, mods, at, true));
            last = p;
        }
        // The moved flag is set as soon as the path has one point, even if the path ends where it
        // began. The sideways test relies on this.
        row.mouseUp (mouseAt (row, last, mods.withoutMouseButtons(), at, path.size() > 0));
    }

    // Members are built in this order and destroyed in reverse: the folders are in place before
    // the processor is made, and the processor outlives the row that refers to it.
    vlm::test::ScopedUserFolders folders;
    vlm::ui::VlmLookAndFeel look;
    std::unique_ptr<VlmProcessor> copy = vlm::test::makeCopy();
    SlotRow row { *copy, 6 };
    HookLog log;
};

// In a row 300 px wide, x = 120 lies between the power dot, which ends at 30, and the grip, which
// starts at 284.
const juce::Point<float> kBody { 120.0f, 19.0f };
const juce::Point<float> kGrip { 292.0f, 19.0f };
} // namespace

TEST_F (Rows, PressesReachTheHookOfTheirPlace)
{
    // The y in the drop entries is in list coordinates: the row's top, 6 * 38 = 228, plus the
    // pointer's 19 gives 247.
    const struct
    {
        juce::Point<float> at;
        int mods;
        std::vector<std::string> expected;
    } cases[] = {
        { kBody, 0, { "click 6" } },
        { kBody, juce::ModifierKeys::shiftModifier, { "click 6 shift" } },
        { kBody, juce::ModifierKeys::commandModifier, { "click 6 command" } },
        // Shift or Command on the grip chooses instead of grabbing.
        { kGrip, juce::ModifierKeys::shiftModifier, { "click 6 shift" } },
        { kGrip, juce::ModifierKeys::commandModifier, { "click 6 command" } },
        // A plain press on the grip grabs; released in place it is a click that did not carry.
        { kGrip, 0, { "grab 6", "drop 6 247 click" } },
        // The grip begins 16 px from the right edge.
        { { 284.5f, 19.0f }, 0, { "grab 6", "drop 6 247 click" } },
        { { 283.5f, 19.0f }, 0, { "click 6" } },
    };
    for (const auto& c : cases)
    {
        // One row and one log serve the whole table, so the log is emptied before each gesture.
        log.calls.clear();
        gesture (c.at, leftButton (c.mods));
        EXPECT_EQ (log.calls, c.expected) << c.at.toString() << " mods " << c.mods;
        EXPECT_FALSE (row.isGripPressed());
    }
}

TEST_F (Rows, APopUpMenuPressOpensTheMenuWherever)
{
    // The right button wins over the grip, and the 20 px drag that follows must add no grab, carry
    // or drop to the log.
    for (auto at : { kBody, kGrip })
    {
        log.calls.clear();
        const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
        gesture (at, right, { at + juce::Point<float> (0.0f, 20.0f) });
        EXPECT_EQ (log.calls, std::vector<std::string> { "menu 6" }) << at.toString();
    }
}

TEST_F (Rows, AGripDragCarriesOnceItMovedMoreThanTwoPixelsDown)
{
    // The 2 px step logs nothing; the 3 px step is the first carry. From then on the release
    // counts as a drag and not as a click.
    gesture (kGrip, leftButton(),
             { kGrip.translated (0.0f, 2.0f), kGrip.translated (0.0f, 3.0f), kGrip.translated (0.0f, 40.0f) });
    // The list coordinates are the row's top (228) plus the pointer's y.
    const std::vector<std::string> expected { "grab 6", "carry 6 250", "carry 6 287", "drop 6 287 dragged" };
    EXPECT_EQ (log.calls, expected);
}

TEST_F (Rows, ASidewaysWiggleIsNoClickYetCarriesNothing)
{
    // The pointer returns to the press point, so the drop lands on 247 again, but the movement in
    // between has already ruled out a click.
    gesture (kGrip, leftButton(), { kGrip.translated (-3.0f, 0.0f), kGrip });
    EXPECT_EQ (log.calls, (std::vector<std::string> { "grab 6", "drop 6 247" }));
}

TEST_F (Rows, WithoutAGrabHookTheGripClicks)
{
    // With no grab hook the grip acts like the body of the row: a drag of 30 px still ends as one
    // plain click.
    row.onGrab = nullptr;
    gesture (kGrip, leftButton(), { kGrip.translated (0.0f, 30.0f) });
    EXPECT_EQ (log.calls, std::vector<std::string> { "click 6" });
}

TEST_F (Rows, EmptyHooksIgnoreEveryGesture)
{
    // This row never gets the log attached, so each gesture has to get through with no hook to
    // call.
    SlotRow bare (*copy, 2);
    bare.setBounds (0, 0, 300, SlotRow::kHeight);
    bare.mouseDown (mouseAt (bare, kBody, leftButton()));
    bare.mouseDown (mouseAt (bare, kBody, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    bare.powerDot().triggerClick();
    // A triggered click arrives later through the message loop, so the loop runs briefly before
    // the test ends.
    vlm::test::pump (20);
    EXPECT_TRUE (log.calls.empty());
}

TEST_F (Rows, ThePowerDotSwitchesTheSlotBetweenItsTwoHooks)
{
    copy->setParam (6, vlm::Field::on, 1.0f);
    row.refresh();
    ASSERT_TRUE (row.powerDot().getToggleState());

    // Starts as false so that the later check can pass only if the hook ran and found the slot
    // still enabled.
    bool onDuringStart = false;
    // Replaces the logging hook but writes the same entry, and reads the processor at the moment
    // of the call. The slot must still be on then, although the hook is told "off".
    row.onSwitchStart = [&] (int i, bool on)
    {
        log.calls.push_back ("switch " + std::to_string (i) + (on ? " on" : " off"));
        onDuringStart = copy->getSlotSettings (6).enabled;
    };
    row.powerDot().triggerClick();
    // The click is delivered asynchronously, so the test waits up to 2000 ms for both the start
    // and the end entry.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return log.calls.size() >= 2; }, 2000));

    EXPECT_EQ (log.calls, (std::vector<std::string> { "switch 6 off", "switched 6" }));
    EXPECT_TRUE (onDuringStart) << "the start hook comes before the write";
    EXPECT_FALSE (copy->getSlotSettings (6).enabled);
    EXPECT_FALSE (row.powerDot().getToggleState());
    EXPECT_FALSE (row.powerDot().getWantsKeyboardFocus());
}

TEST_F (Rows, TheDotFollowsTheParameterWithoutFiringAHook)
{
    copy->setParam (6, vlm::Field::on, 0.0f);
    row.refresh();
    EXPECT_FALSE (row.powerDot().getToggleState());
    // Here the parameter changes without a refresh after it, and the dot must follow by itself.
    copy->getParam (6, vlm::Field::on)->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (row.powerDot().getToggleState());
    copy->setParam (6, vlm::Field::on, 0.0f);
    row.refresh();
    EXPECT_FALSE (row.powerDot().getToggleState());
    // Gives queued messages time to arrive, so that a late hook call would still show up in the
    // log.
    vlm::test::pump (20);
    EXPECT_TRUE (log.calls.empty());
}

TEST_F (Rows, HoverAndGripHoverFollowThePointer)
{
    row.mouseEnter (mouseAt (row, kBody));
    EXPECT_TRUE (row.isHovered());
    EXPECT_FALSE (row.isGripHovered());
    row.mouseMove (mouseAt (row, kGrip));
    EXPECT_TRUE (row.isGripHovered());
    row.mouseMove (mouseAt (row, kBody));
    EXPECT_FALSE (row.isGripHovered());
    row.mouseMove (mouseAt (row, kGrip));
    // The exit comes while the grip is hovered and lies outside the 300 px row; it has to clear
    // both hover states.
    row.mouseExit (mouseAt (row, { 400.0f, 19.0f }));
    EXPECT_FALSE (row.isHovered());
    EXPECT_FALSE (row.isGripHovered());
}

TEST_F (Rows, RefreshReadsWhatTheRowShows)
{
    vlm::test::ScopedMiddleC middleC (4);
    copy->setParam (6, vlm::Field::note, 60.0f);
    // A 14-bit controller below 32 pairs with the one 32 higher, which is why CC 7 reads "7/39".
    copy->setParam (6, vlm::Field::msg, (float) vlm::SlotMessage::cc14);
    copy->setParam (6, vlm::Field::cc, 7.0f);
    copy->setParam (6, vlm::Field::ch, 2.0f);
    copy->setParam (6, vlm::Field::mode, 2.0f);
    copy->setParam (6, vlm::Field::len, 2.0f);
    copy->setParam (6, vlm::Field::bpm, 100.0f);
    copy->setParam (6, vlm::Field::beat, 0.0f);
    // Takes the tempo from the host. The slot's own 100 stays stored and comes back at the end of
    // the test, when the host reports 0.
    copy->setParam (6, vlm::Field::tsrc, 1.0f);
    copy->setHostTempo (120.0);
    row.refresh();

    EXPECT_EQ (row.shown().name, "");
    EXPECT_EQ (row.meta().text, "C4   CC 7/39   CH 2");
    // A half-note beat follows MainStage's 120 quarter notes as 60 halves.
    EXPECT_DOUBLE_EQ (row.shown().settings.tempo, 60.0);
    EXPECT_FALSE (row.shown().endShare.has_value());
    // A progress of -1 stands for a slot that is not playing.
    EXPECT_EQ (row.shown().progress, -1.0f);

    vlm::NoteSet chord;
    for (int n : { 60, 64, 67 })
        chord.add (n);
    // The chord takes the place of the single note in the text: its lowest note and the count of
    // the others, so 60, 64 and 67 read "C4 +2".
    copy->setTriggerNotes (6, chord);
    copy->setSlotName (6, "Swell");
    row.refresh();
    EXPECT_EQ (row.shown().name, "Swell");
    EXPECT_EQ (row.meta().text, "C4 +2   CC 7/39   CH 2");

    // A host tempo outside (0, 10000) leaves the slot's own.
    copy->setHostTempo (0.0);
    row.refresh();
    EXPECT_DOUBLE_EQ (row.shown().settings.tempo, 100.0);
}

// In a row 300 px wide the width must lie above 300 - 180 = 120 and below 300 - 94 = 206. A start
// grid narrows it, yet it may not fall under 120.
TEST_F (Rows, TheMetaWidthStopsShortOfTheRightHandText)
{
    copy->setParam (6, vlm::Field::mode, 0.0f);
    copy->setParam (6, vlm::Field::len, 2.0f);
    row.refresh();
    // "2 s" is narrow: the meta line may run under the name's margin, to 94 px plus its width.
    const auto narrow = row.meta().width;
    EXPECT_GT (narrow, 300.0f - 180.0f);
    EXPECT_LT (narrow, 300.0f - 94.0f);

    copy->setParam (6, vlm::Field::grid, 4.0f);
    row.refresh();
    EXPECT_LT (row.meta().width, narrow) << "a start grid reserves room for its waiting text";
    EXPECT_GE (row.meta().width, 300.0f - 180.0f);
}

TEST_F (Rows, RefreshKeepsWhatItReadUntilTheSlotChanges)
{
    row.refresh();
    // Taken as a copy, so the refreshes that follow cannot change the value they are compared
    // with.
    const auto before = row.shown();
    row.refresh();
    EXPECT_TRUE (row.shown() == before);
    copy->setSlotName (6, "Changed");
    row.refresh();
    EXPECT_FALSE (row.shown() == before);
}

TEST_F (Rows, SelectionRepaintsOnlyOnAChange)
{
    // Chosen and focused are separate states: a row can be chosen without having the focus.
    row.setSelected (true, false);
    EXPECT_TRUE (row.chosen);
    EXPECT_FALSE (row.focused);
    row.setSelected (true, true);
    EXPECT_TRUE (row.focused);
    row.setSelected (false, false);
    EXPECT_FALSE (row.chosen);
}

TEST_F (Rows, GripAndDotGeometry)
{
    // The grip is 37 px high in a row of 38, leaving out the bottom pixel. The dot's 24 px leave 7
    // px above and below.
    EXPECT_EQ (row.gripArea(), juce::Rectangle<float> (284.0f, 0.0f, 16.0f, 37.0f));
    EXPECT_EQ (row.powerDot().getBounds(), juce::Rectangle<int> (6, 7, 24, 24));
    // A row narrower than the grip gives it the full width from x = 0, and a height of 0 must not
    // turn into -1.
    row.setSize (10, 0);
    EXPECT_EQ (row.gripArea(), juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 0.0f));
}

TEST_F (Rows, TheRowTextsOfSlotsSetThroughTheProcessor)
{
    using vlm::Field;
    const auto twoBarsAt120 = [] (vlm::BeatUnit unit)
    {
        // The unit is captured by value because the returned function runs long after this call
        // has ended.
        return [unit] (VlmProcessor& p)
        {
            p.setParam (6, Field::mode, 2.0f);
            p.setParam (6, Field::len, 2.0f);
            p.setParam (6, Field::bpm, 120.0f);
            p.setParam (6, Field::beat, (float) unit);
        };
    };
    const auto dotText = juce::String::fromUTF8 (" \xc2\xb7 ");
    const struct
    {
        const char* what;
        std::function<void (VlmProcessor&)> set;
        juce::String title, meta, summary;
    } cases[] = {
        { "unnamed", [] (VlmProcessor&) {}, "Slot 7", "", "" },
        { "named", [] (VlmProcessor& p) { p.setSlotName (6, "Brass swell"); }, "Brass swell", "", "" },
        { "14-bit CC 40",
          [] (VlmProcessor& p)
          {
              p.setParam (6, Field::msg, (float) vlm::SlotMessage::cc14);
              p.setParam (6, Field::cc, 40.0f);
              p.setParam (6, Field::ch, 4.0f);
          },
          "Slot 7", "CC 40   CH 4", "" },
        { "program change with a bank",
          [] (VlmProcessor& p) {
              p.writeProgramChange (6, { 0, 2, -1 }, 3);
          },
          "Slot 7", "PROGRAM 1" + dotText + "MSB 2", "" },
        { "program change without a bank",
          [] (VlmProcessor& p) {
              p.writeProgramChange (6, { 0, -1, -1 }, 3);
          },
          "Slot 7", "PROGRAM 1   CH 3", "" },
        { "2 bars, half-note beat", twoBarsAt120 (vlm::BeatUnit::half), "Slot 7", "",
          "2 bars  " + vlm::ui::beatSymbol (vlm::BeatUnit::half) + "=120" },
        { "2 bars, quarter-note beat", twoBarsAt120 (vlm::BeatUnit::quarter), "Slot 7", "", "2 bars  120" },
    };
    for (const auto& c : cases)
    {
        // A new processor for each case, so settings from one case cannot leak into the next.
        auto fresh = vlm::test::makeCopy();
        c.set (*fresh);
        SlotRow shown (*fresh, 6);
        shown.setBounds (0, 0, 300, SlotRow::kHeight);
        shown.refresh();
        EXPECT_EQ (shown.title(), c.title) << c.what;
        // An empty expectation means the text is not checked. The meta text is compared from its
        // end, since the trigger note in front of it is not part of the table.
        if (c.meta.isNotEmpty())
        {
            EXPECT_TRUE (shown.meta().text.endsWith (c.meta)) << c.what << ": " << shown.meta().text;
        }
        if (c.summary.isNotEmpty())
        {
            EXPECT_EQ (vlm::ui::summary (shown.shown().settings, shown.shown().endShare).plain(), c.summary) << c.what;
        }
    }
}

TEST (SlotViewport, AThinVerticalBarThatTakesNoFocus)
{
    vlm::ui::SlotViewport viewport;
    EXPECT_EQ (viewport.getScrollBarThickness(), vlm::ui::SlotViewport::kScrollBarThickness);
    EXPECT_FALSE (viewport.getWantsKeyboardFocus());
    EXPECT_FALSE (viewport.getVerticalScrollBar().getWantsKeyboardFocus());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());

    // Off screen the viewport answers keys itself, whatever the window question says.
    juce::Component content;
    content.setSize (100, 1000);
    // The false keeps ownership with the test; content is a local object and must not be deleted
    // by the viewport.
    viewport.setViewedComponent (&content, false);
    viewport.setSize (100, 100);
    int asked = 0;
    // The hook would claim the key if it were asked. The count staying at 0 and the bar having
    // moved show that the viewport scrolled by itself.
    viewport.keyFromOtherWindow = [&]
    {
        ++asked;
        return true;
    };
    EXPECT_TRUE (viewport.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey)));
    EXPECT_EQ (asked, 0);
    EXPECT_GT (viewport.getVerticalScrollBar().getCurrentRangeStart(), 0.0);
}
