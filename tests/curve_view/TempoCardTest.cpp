/*
 * Drives a tempo card over a real processor and checks what is shown and, above all, what is
 * stored. Text typed into a range box or onto a curve point stays pending until the card closes or
 * the typing ends, and the way it ends decides whether it is kept. The tests type through the
 * fixture's helpers, close or press a key, then read the range and the curve back from the
 * processor. Both are stored as shares of the slot's 120 BPM. Other tests cover retargeting,
 * layout and the painted pixels.
 */
#include "curve_view/TempoCard.h"
#include "processor/VlmProcessor.h"
#include "support/Copies.h"
#include "support/TestSupport.h"
#include "ui_kit/Theme.h"

#include "PointerEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vlm
{
namespace
{
const juce::ModifierKeys kCommand { juce::ModifierKeys::commandModifier };
const juce::ModifierKeys kLeft { juce::ModifierKeys::leftButtonModifier };

/** A card over a 1100 x 604 view of a real processor whose slots 3 and 5 count bars at 120 BPM
    with a flat tempo curve of three points, shown over 75..150 BPM. */
class TempoCardTest : public ::testing::Test
{
public: // the cases of a table reach the fixture from their lambdas
    TempoCardTest()
    {
        // A value of 1 at the start, middle and end means 120 BPM throughout; the middle point is
        // the one the tests retype.
        for (const auto x : { 0.0f, 0.5f, 1.0f })
        {
            DrawnPoint p;
            p.x = x;
            p.value = 1.0f;
            flat.add (p);
        }
        for (const auto slot : { 3, 5 })
        {
            processor->setParam (slot, Field::mode, 2.0f);
            processor->setParam (slot, Field::bpm, 120.0f);
            // Shares of 120 BPM: 0.625 x 120 = 75 and 1.25 x 120 = 150.
            processor->setTempoRange (slot, { 0.625f, 1.25f });
            processor->setTempo (slot, flat);
        }

        view.setBounds (0, 0, 1100, 604);
        // Adds the card without showing it, so that the tests begin with a closed card.
        view.addChildComponent (card);
        card.setBounds (view.getLocalBounds());
        card.onClosed = [this] { ++closings; };
    }

    ui::GridEditor& editor() { return card.tempoEditor(); }
    // A share of the slot's tempo, not BPM: 1.25 stands for 150.
    float highShare() const { return processor->getTempoRange (3).high; }

    /** Opens the high box's typing field and types into it. */
    void typeHigh (const juce::String& text)
    {
        card.panel.highBox.beginEdit();
        // A fatal assertion in a helper returns from the helper only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE (card.panel.highBox.typingField(), nullptr);
        // Passing false sets the text without notifying listeners, so it is left as pending
        // typing.
        card.panel.highBox.typingField()->setText (text, false);
    }

    /** Opens the editor's inline box on the middle tempo point and types into it. */
    void typeMiddlePoint (const juce::String& text)
    {
        // Clears first so that the middle point, index 1, is the only one selected when its box
        // opens.
        editor().selection.reset();
        editor().selection.set (1);
        editor().editPoint (1, false);
        ASSERT_NE (editor().typingBox, nullptr);
        editor().typingBox->setText (text, false);
    }

    float middleBpm() const { return processor->getTempo (3).points[1].value * 120.0f; }

    // Sends the press alone, without a release: the card closes on the way down.
    void press (juce::Component& target, juce::Point<int> at)
    {
        target.mouseDown (gallery::pointerEvent (target, at.toFloat(), kLeft));
    }

    // The order of these members matters. The user folders are in place before the processor is
    // made, and the processor exists before the card takes a reference to it. Destruction runs
    // backwards, so the card goes before its parent view and the processor.
    DrawnClip flat;
    test::ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> processor = test::makeCopy();
    juce::Component view;
    ui::TempoCard card { *processor };
    // Spans x from 150 to 950 and y from 60 to 497; the positions expected below are worked out
    // from these edges.
    const juce::Rectangle<int> area { 150, 60, 800, 437 };
    int closings = 0;
};

TEST_F (TempoCardTest, OpenShowsTheSlotHeldToTheSlotRangeInItsArea)
{
    struct Case
    {
        int given, shown;
        const char* title;
    };
    // Titles count from 1 while slots count from 0, so slot 3 is "Slot 4". Numbers outside 0 to
    // 255 are held to the nearest end.
    const Case cases[] = {
        { 3, 3, "Slot 4 \xc2\xb7 Tempo" },
        { -5, 0, "Slot 1 \xc2\xb7 Tempo" },
        { 300, 255, "Slot 256 \xc2\xb7 Tempo" },
        { 255, 255, "Slot 256 \xc2\xb7 Tempo" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.given);
        // Each row starts from a hidden card with a point selected, so that the row shows open()
        // itself revealing the card and clearing the selection.
        card.setVisible (false);
        editor().selection.set (0);
        card.open (c.given, area);
        EXPECT_TRUE (card.isVisible());
        EXPECT_EQ (card.cardArea(), area);
        EXPECT_EQ (card.panel.getSlot(), c.shown);
        EXPECT_EQ (editor().getSlot(), c.shown);
        EXPECT_EQ (editor().numSelected(), 0); // the editor starts afresh
        EXPECT_EQ (card.title(), juce::String::fromUTF8 (c.title));
    }
}

TEST_F (TempoCardTest, FollowRetargetsOnlyWhileOpenKeepingTheViewWhenAsked)
{
    card.follow (3, false);
    EXPECT_EQ (card.panel.getSlot(), 0) << "a closed card follows nothing";

    card.open (3, area);
    // A zoomed view and a selected point make it visible whether follow() keeps the editor's
    // state. With true both survive the move to slot 5; with false the view returns to the full 0
    // to 1.
    editor().setView (0.25, 0.5);
    editor().selection.set (1);
    card.follow (5, true);
    EXPECT_EQ (card.panel.getSlot(), 5);
    EXPECT_EQ (editor().getSlot(), 5);
    EXPECT_DOUBLE_EQ (editor().viewStart, 0.25);
    EXPECT_DOUBLE_EQ (editor().viewEnd, 0.5);
    EXPECT_EQ (editor().numSelected(), 1);

    card.follow (3, false);
    EXPECT_EQ (editor().getSlot(), 3);
    EXPECT_DOUBLE_EQ (editor().viewStart, 0.0);
    EXPECT_DOUBLE_EQ (editor().viewEnd, 1.0);

    // follow() holds the slot to 0 to 255 just as open() does, whichever way its second argument
    // is set.
    card.follow (-1, true);
    EXPECT_EQ (card.panel.getSlot(), 0);
    card.follow (1000, false);
    EXPECT_EQ (card.panel.getSlot(), 255);
    EXPECT_EQ (card.title(), juce::String::fromUTF8 ("Slot 256 \xc2\xb7 Tempo"));
}

TEST_F (TempoCardTest, DoneSitsInTheTitleStripAboveTheFixedSizePanel)
{
    card.open (3, area);
    EXPECT_EQ (card.doneButton.getText(), "DONE");
    EXPECT_TRUE (card.doneButton.isPrimary());
    // The button is 110 wide and ends 16 short of the card's right edge at 950, so it starts at
    // 824. Its top is 12 below the card's top at 60.
    EXPECT_EQ (card.doneButton.getBounds(), juce::Rectangle<int> (950 - 16 - 110, 72, 110, 32));
    // The panel starts 57 below the card's top, under the title strip and its separator, and takes
    // the remaining 437 - 57 = 380 pixels.
    EXPECT_EQ (card.panel.getBounds(), juce::Rectangle<int> (150, 117, 800, 380));

    const juce::Rectangle<int> moved { 40, 100, 800, 437 };
    // Moving the card must carry the button and the panel along at the same offsets: 100 + 12 =
    // 112 and 100 + 57 = 157.
    card.place (moved);
    EXPECT_EQ (card.cardArea(), moved);
    EXPECT_EQ (card.doneButton.getBounds(), juce::Rectangle<int> (840 - 16 - 110, 112, 110, 32));
    EXPECT_EQ (card.panel.getBounds(), juce::Rectangle<int> (40, 157, 800, 380));
}

TEST_F (TempoCardTest, EachWayOfClosingKeepsOrDropsWhatWasTypedInTheBoxesAndTheEditor)
{
    struct Case
    {
        const char* how;
        std::function<void (TempoCardTest&)> close;
        bool keeps;
    };
    // The last column tells whether the typed value is stored. DONE and presses outside the card
    // commit it; Escape and close (false) drop it.
    const Case cases[] = {
        { "DONE",
          [] (TempoCardTest& t)
          {
              auto& done = t.card.doneButton;
              const auto centre = done.getLocalBounds().getCentre().toFloat();
              done.mouseDown (gallery::pointerEvent (done, centre, kLeft));
              // The release carries no mouse button and lies where the press was, which makes it a
              // plain click.
              done.mouseUp (gallery::pointerEvent (done, centre, {}, centre, 1, false));
          },
          true },
        { "a press outside the window",
          [] (TempoCardTest& t) {
              t.press (t.card, { 20, 20 });
          },
          true },
        { "a press below the window",
          [] (TempoCardTest& t) {
              // The card's bottom edge is at 497, so y = 600 is in the view but below the card.
              t.press (t.card, { 500, 600 });
          },
          true },
        { "Escape",
          [] (TempoCardTest& t) { EXPECT_TRUE (t.card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); },
          false },
        { "the owner without commit", [] (TempoCardTest& t) { t.card.close (false); }, false },
    };
    // One field types at a time: a range box, or the editor's inline box on a point (the range
    // changing under it would drop the editor's selection).
    for (const auto& c : cases)
        for (const auto inBox : { true, false })
        {
            SCOPED_TRACE (juce::String (c.how) + (inBox ? ", typing in the high box" : ", typing on a point"));
            // An earlier row may have stored 140 or 90, so the curve and the range are put back
            // before each round.
            processor->setTempo (3, flat);
            processor->setTempoRange (3, { 0.625f, 1.25f });
            card.open (3, area);
            // The counter runs on through all rounds, so each one checks for exactly one more
            // closing.
            const auto before = closings;
            if (inBox)
                ASSERT_NO_FATAL_FAILURE (typeHigh ("140"));
            else
                ASSERT_NO_FATAL_FAILURE (typeMiddlePoint ("90"));

            c.close (*this);
            EXPECT_FALSE (card.isVisible());
            EXPECT_EQ (closings, before + 1);
            EXPECT_FALSE (card.panel.highBox.isTyping());
            EXPECT_FALSE (editor().isTyping());
            // A committed 140 is stored as 140 / 120, about 1.167; otherwise the range stays at
            // 1.25. Likewise a committed 90 is stored as 0.75 and read back as 90 BPM. In each
            // round the value that was not typed must stay as it was.
            EXPECT_NEAR (highShare(), inBox && c.keeps ? 140.0f / 120.0f : 1.25f, 1e-4f);
            EXPECT_NEAR (middleBpm(), ! inBox && c.keeps ? 90.0f : 120.0f, 0.01f);
        }
}

TEST_F (TempoCardTest, APressInsideTheWindowOrOnAClosedCardChangesNothing)
{
    card.close (true);
    EXPECT_EQ (closings, 0) << "a hidden card does not close again";

    card.open (3, area);
    press (card, area.getCentre());
    press (card, area.getTopLeft());
    // A rectangle's bottom right corner lies just outside it, so one pixel is taken off each way
    // to press the last point inside.
    press (card, area.getBottomRight() - juce::Point<int> (1, 1));
    EXPECT_TRUE (card.isVisible());
    EXPECT_EQ (closings, 0);

    card.onClosed = nullptr;
    card.close (true); // without onClosed the parent is asked for the focus instead
    EXPECT_FALSE (card.isVisible());
}

TEST_F (TempoCardTest, EscapeInABoxFieldEndsOnlyThatTyping)
{
    card.open (3, area);
    ASSERT_NO_FATAL_FAILURE (typeHigh ("140"));
    auto* field = card.panel.highBox.typingField();
    // The key goes to the typing field and not to the card, whose own Escape would close the
    // window.
    EXPECT_TRUE (field->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Waits for the typing to end, since that need not have happened by the time keyPressed
    // returns.
    test::runUntil ([this] { return ! card.panel.highBox.isTyping(); }, 2000);
    EXPECT_FALSE (card.panel.highBox.isTyping());
    EXPECT_TRUE (card.isVisible());
    EXPECT_EQ (closings, 0);
    EXPECT_FLOAT_EQ (highShare(), 1.25f);
}

TEST_F (TempoCardTest, CommandZStepsTheHistoryThroughTheHookAfterDroppingTheBoxesTyping)
{
    struct Case
    {
        juce::KeyPress key;
        bool handled;
        int hookCalls;
        bool undo;
    };
    // Plain command-Z asks for undo and shift turns it into redo. Alt, a missing command key or
    // another letter leaves the key unhandled. The undo column is not read in rows where the hook
    // stays silent.
    const Case cases[] = {
        { juce::KeyPress ('z', kCommand, 'z'), true, 1, true },
        { juce::KeyPress ('Z', kCommand.withFlags (juce::ModifierKeys::shiftModifier), 'Z'), true, 1, false },
        { juce::KeyPress ('z', kCommand.withFlags (juce::ModifierKeys::altModifier), 'z'), false, 0, true },
        { juce::KeyPress ('z', {}, 'z'), false, 0, true },
        { juce::KeyPress ('y', kCommand, 'y'), false, 0, true },
        { juce::KeyPress (juce::KeyPress::returnKey), false, 0, true },
    };
    card.open (3, area);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        int calls = 0;
        bool askedUndo = false;
        bool typingAtCall = true;
        float highAtCall = 0.0f;
        // Records the state at the moment of the call, because the order is the point: the typing
        // must be dropped before the history steps. If it were stored first, the high share would
        // read about 1.167 here.
        editor().historyHook = [&] (bool undo)
        {
            ++calls;
            askedUndo = undo;
            typingAtCall = card.panel.lowBox.isTyping() || card.panel.highBox.isTyping();
            highAtCall = highShare();
        };
        ASSERT_NO_FATAL_FAILURE (typeHigh ("140"));
        EXPECT_EQ (card.keyPressed (c.key), c.handled);
        EXPECT_EQ (calls, c.hookCalls);
        if (calls > 0)
        {
            EXPECT_EQ (askedUndo, c.undo);
            EXPECT_FALSE (typingAtCall);
            EXPECT_FLOAT_EQ (highAtCall, 1.25f) << "the typed range was dropped, not stored";
        }
        else
            EXPECT_TRUE (card.panel.highBox.isTyping());
        // In unhandled rows the box is still typing, so it is closed without storing before the
        // next row opens it again.
        card.panel.highBox.endEdit (false);
        EXPECT_TRUE (card.isVisible());
    }
}

TEST_F (TempoCardTest, PaintDimsTheViewAndDrawsTheCardTitleAndSeparator)
{
    card.open (3, area);
    juce::Image image (juce::Image::ARGB, 1100, 604, true);
    {
        // The graphics context ends with this block, so drawing is finished before pixels are
        // read.
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        // Calling paint directly draws the card alone, without its children, so the panel does not
        // cover the fill sampled below.
        card.paint (g);
    }
    // Blending rounds each channel its own way: a step or two apart is the same colour.
    const auto alike = [&image] (int x, int y, juce::Colour expected)
    {
        const auto c = image.getPixelAt (x, y);
        return std::abs (c.getRed() - expected.getRed()) <= 2 && std::abs (c.getGreen() - expected.getGreen()) <= 2 &&
               std::abs (c.getBlue() - expected.getBlue()) <= 2;
    };
    const auto theme = fwk::ui::theme::current();
    // Black at 45 percent over white leaves each channel near 140.
    const auto dimmed = juce::Colours::white.overlaidWith (juce::Colours::black.withAlpha (0.45f));
    // The last two points sit just outside the card, whose columns run from 150 to 949, so they
    // also pin its left and right edges.
    for (const auto p : { juce::Point<int> { 10, 10 }, { 1090, 590 }, { 149, 300 }, { 950, 300 } })
        EXPECT_TRUE (alike (p.x, p.y, dimmed)) << p.toString();

    const auto fill = theme->cardFill;
    EXPECT_TRUE (alike (500, 300, fill));
    // The separator runs across the window 56 pixels below its top, in the outline colour.
    const auto line = fill.overlaidWith (theme->outline);
    // If the outline did not show against the fill, the line checks below could not tell a drawn
    // separator from a missing one.
    ASSERT_FALSE (line == fill);
    for (const auto x : { 160, 550, 940 })
        EXPECT_TRUE (alike (x, 60 + 56, line)) << x;
    // The rows directly above and below must be plain fill, which makes the separator one pixel
    // thick.
    EXPECT_TRUE (alike (550, 60 + 55, fill));
    EXPECT_TRUE (alike (550, 60 + 57, fill));

    // The title's ink lies in its strip from 20 pixels in; nothing is drawn left of it.
    int inked = 0;
    // Covers the 32 rows level with the DONE button. Pixels that differ from the fill count as
    // title ink from 20 pixels in; the columns before that, starting 2 pixels inside the card's
    // edge, must stay plain.
    for (int y = 60 + 12; y < 60 + 44; ++y)
    {
        for (int x = 150 + 20; x < 150 + 160; ++x)
            inked += alike (x, y, fill) ? 0 : 1;
        for (int x = 150 + 2; x < 150 + 19; ++x)
            EXPECT_TRUE (alike (x, y, fill)) << x << "," << y;
    }
    EXPECT_GT (inked, 40);
}

TEST_F (TempoCardTest, GoingAwayWhileTypingStoresNothing)
{
    // A second card on the heap can be destroyed in the middle of typing while the fixture's own
    // card stays closed.
    auto other = std::make_unique<ui::TempoCard> (*processor);
    view.addChildComponent (*other);
    other->open (3, area);
    other->panel.highBox.beginEdit();
    ASSERT_NE (other->panel.highBox.typingField(), nullptr);
    other->panel.highBox.typingField()->setText ("140", false);
    other.reset();
    // Destroying the card counts as dropping the typing: the range keeps 1.25 and does not take
    // 140 / 120.
    EXPECT_FLOAT_EQ (highShare(), 1.25f);
}

} // namespace
} // namespace vlm
