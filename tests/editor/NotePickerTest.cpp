/*
 * Tests the note picker by handing mouse, wheel and key events straight to its handlers and by
 * ticking its clock with chosen times, so no desktop window is needed. The fixture opens the
 * picker on a fixed card and records what it hands out: applied sets, closings and learn switches.
 * Most positions follow from one scale: 35 white keys share 708 px, about 20.23 px each, out of 75
 * white keys for notes 0 to 127, so the first white key shown lies between 0 and 40. A gesture is
 * a press, drags and a release, and the tests read the set between these steps as well as after
 * them.
 */
#include "editor/NotePicker.h"
#include "RowEvents.h"
#include "support/ScopedMiddleC.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace
{
using vlm::NoteSet;
using vlm::test::leftButton;
using vlm::test::mouseAt;
using vlm::ui::NotePicker;

// Both ends are included, so range (60, 62) holds three notes; a low above the high gives an empty
// set.
NoteSet range (int low, int high)
{
    NoteSet set;
    for (int n = low; n <= high; ++n)
        set.add (n);
    return set;
}

NoteSet notesOf (std::initializer_list<int> list)
{
    NoteSet set;
    for (int n : list)
        set.add (n);
    return set;
}

/** The picker over a 1100 x 604 view, its card at (100, 50). */
struct NoteFixture : ::testing::Test
{
    // Declared before the picker, so the setting is in force while the picker is built and until
    // it is destroyed. The note names in the tests count on it: C3 is note 60.
    vlm::test::ScopedMiddleC middleC { 3 };
    juce::Component view;
    NotePicker picker;
    std::vector<NoteSet> applied;
    int closed = 0;
    std::vector<bool> learnCalls;
    NoteSet toLearn;

    NoteFixture()
    {
        view.setSize (1100, 604);
        // Adds the picker without showing it; opening is what makes it visible.
        view.addChildComponent (picker);
        picker.setBounds (view.getLocalBounds());
        picker.onClosed = [this] { ++closed; };
        picker.onLearn = [this] (bool on) { learnCalls.push_back (on); };
        // Hands over the waiting notes and leaves an empty set behind, so each batch in toLearn is
        // learned by one tick only.
        picker.learnedNotes = [this] { return std::exchange (toLearn, NoteSet {}); };
    }

    // Every handover is appended to applied, so its size tells whether a set was handed over twice
    // or not at all.
    void open (const NoteSet& notes, int height = 323)
    {
        picker.open (notes, { 100, 50, 800, height }, [this] (NoteSet set) { applied.push_back (set); });
    }

    /** The middle of a key, low enough to hit a white key under the black ones. */
    juce::Point<float> on (int note) const
    {
        // The key has to be inside the shown window, as keyBounds is empty for any other. Black
        // keys are 72 px high and white ones 120, so 30 px down hits a black key and 100 px down
        // is past them all.
        const auto key = picker.keyBounds (note);
        return { key.getCentreX(), key.getY() + (NotePicker::isBlack (note) ? 30.0f : 100.0f) };
    }

    void down (juce::Point<float> p, int mods = 0) { picker.mouseDown (mouseAt (picker, p, leftButton (mods))); }
    void dragTo (juce::Point<float> p, int mods = 0) { picker.mouseDrag (mouseAt (picker, p, leftButton (mods))); }
    void up (juce::Point<float> p) { picker.mouseUp (mouseAt (picker, p)); }
    void click (juce::Point<float> p, int mods = 0)
    {
        down (p, mods);
        up (p);
    }
    void wheel (float dy)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = dy;
        picker.mouseWheelMove (mouseAt (picker, { 500, 200 }), details);
    }
};

//==============================================================================
TEST_F (NoteFixture, LaysOutTheCardFromItsRectangle)
{
    open (NoteSet::of (60));
    // The expected numbers are card offsets added to (100, 50): the field starts 16 px in and 12
    // px down, and the keys lose 46 px on both sides, 800 - 92 = 708.
    EXPECT_EQ (picker.quickEntryField().getBounds(), juce::Rectangle<int> (116, 62, 300, 32));
    EXPECT_EQ (picker.learnButton().getBounds(), juce::Rectangle<int> (426, 62, 76, 32));
    EXPECT_EQ (picker.doneButton().getBounds(), juce::Rectangle<int> (100 + 800 - 126, 50 + 323 - 44, 110, 32));
    EXPECT_EQ (picker.stripArea(), juce::Rectangle<int> (146, 120, 708, 10));
    EXPECT_EQ (picker.barArea(), juce::Rectangle<int> (146, 142, 708, 22));
    EXPECT_EQ (picker.keysArea(), juce::Rectangle<int> (146, 168, 708, 120));
    EXPECT_EQ (picker.labelArea(), juce::Rectangle<int> (146, 291, 708, 16));
    EXPECT_EQ (picker.lowerButton(), juce::Rectangle<int> (116, 182, 24, 92));
    EXPECT_EQ (picker.higherButton(), juce::Rectangle<int> (860, 182, 24, 92));
    EXPECT_EQ (picker.foot(), juce::Rectangle<int> (100, 50 + 323 - 56, 800, 56));
    EXPECT_DOUBLE_EQ (picker.whiteWidth(), 708.0 / 35.0);
    EXPECT_EQ (picker.getFirstWhite(), 35.0); // the C of note 60's octave
    EXPECT_DOUBLE_EQ (picker.toPixel (35.0), 146.0);

    // A short card keeps DONE 44 px above its bottom.
    open (NoteSet::of (60), 200);
    EXPECT_EQ (picker.doneButton().getBounds(), juce::Rectangle<int> (774, 50 + 200 - 44, 110, 32));
}

TEST_F (NoteFixture, SpansAndKeyBoundsFollowTheWhiteKeys)
{
    struct Case
    {
        int note;
        double start, end;
    };
    // Spans are in white keys from note 0, seven to an octave. A black key reaches 0.3 to each
    // side of the boundary it sits on: note 70 lies five octaves up (35) on the boundary after the
    // sixth white key, 41, so it spans 40.7 to 41.3.
    for (const auto c : { Case { 0, 0, 1 }, Case { 1, 0.7, 1.3 }, Case { 4, 2, 3 }, Case { 6, 3.7, 4.3 },
                          Case { 11, 6, 7 }, Case { 12, 7, 8 }, Case { 70, 40.7, 41.3 }, Case { 127, 74, 75 } })
    {
        EXPECT_DOUBLE_EQ (NotePicker::spanOf (c.note).start, c.start) << c.note;
        EXPECT_DOUBLE_EQ (NotePicker::spanOf (c.note).end, c.end) << c.note;
    }

    open (NoteSet::of (60));
    const double w = 708.0 / 35.0;
    const auto c3 = picker.keyBounds (60);
    EXPECT_FLOAT_EQ (c3.getX(), 146.0f);
    // White keys leave a 1 px gap to the next key; black keys take their full 0.6 of a white key.
    EXPECT_FLOAT_EQ (c3.getWidth(), (float) (w - 1.0));
    EXPECT_FLOAT_EQ (c3.getHeight(), 120.0f);
    const auto cSharp = picker.keyBounds (61);
    EXPECT_FLOAT_EQ (cSharp.getX(), (float) (146.0 + 0.7 * w));
    EXPECT_FLOAT_EQ (cSharp.getWidth(), (float) (0.6 * w));
    EXPECT_FLOAT_EQ (cSharp.getHeight(), 72.0f);
    EXPECT_TRUE (picker.keyBounds (59).isEmpty()); // left of the window
    EXPECT_TRUE (picker.keyBounds (128).isEmpty());
    EXPECT_TRUE (picker.keyBounds (-1).isEmpty());
    // The window runs from white key 35 to 70. Note 119 is white key 69 and just fits, while note
    // 120 starts at 70 and is out.
    EXPECT_FALSE (picker.keyBounds (119).isEmpty()); // the window's last white key
    EXPECT_TRUE (picker.keyBounds (120).isEmpty());
}

TEST_F (NoteFixture, NoteAtFindsBlackKeysOnlyInTheirUpperPart)
{
    open (NoteSet::of (60)); // firstWhite 35: C3 at the left edge
    const float left = 146.0f, top = 168.0f;
    const double w = 708.0 / 35.0;
    // Takes a position in white keys from the left edge of the keys and a depth in px, so 0.95 is
    // just left of the boundary between the first two white keys.
    const auto at = [&] (double whiteKeys, float dy) {
        return picker.noteAt ({ left + (float) (whiteKeys * w), top + dy });
    };

    EXPECT_EQ (at (0.5, 10), 60);  // C3
    EXPECT_EQ (at (0.95, 10), 61); // C#3 near the C-D boundary, high up
    EXPECT_EQ (at (1.25, 10), 61);
    EXPECT_EQ (at (1.35, 10), 62); // beyond 0.3 of the boundary: D3
    EXPECT_EQ (at (0.95, 80), 60); // below the black keys
    EXPECT_EQ (at (3.0, 10), 65);  // E-F boundary: no black key, the white F3
    EXPECT_EQ (at (2.9, 10), 64);
    EXPECT_EQ (picker.noteAt ({ left - 1, top + 10 }), -1);
    EXPECT_EQ (picker.noteAt ({ left + 10, top + 121 }), -1);

    // Unlike noteAt, which answers -1 outside the keys, these two clamp the point to the shown
    // keys first, so a drag that leaves them still has a note.
    EXPECT_EQ (picker.noteAtX (0.0f), 60);
    EXPECT_EQ (picker.noteAtX (2000.0f), 119);
    EXPECT_EQ (picker.noteNearest ({ 2000.0f, 1000.0f }), 119);
    // A point above the keys is pulled down to their top edge, where the black key at 0.95 still
    // wins over the white one.
    EXPECT_EQ (picker.noteNearest ({ left + (float) (0.95 * w), 0.0f }), 61);
}

TEST_F (NoteFixture, OpeningOnE3ShowsItsOctaveAndNamesIt)
{
    open (NoteSet::of (64));
    EXPECT_EQ (picker.getFirstWhite(), 35.0);
    EXPECT_EQ (picker.getNotes(), NoteSet::of (64));
    EXPECT_EQ (picker.quickEntryField().getText(), "E3");
    EXPECT_EQ (picker.getAnchor(), 64);

    // An empty set is never shown: the picker falls back to note 60.
    open (NoteSet {});
    EXPECT_EQ (picker.getNotes(), NoteSet::of (60));
    open (NoteSet::of (127));
    // The octave of note 127 starts at white key 70, but the window stops at 75 - 35 = 40.
    EXPECT_EQ (picker.getFirstWhite(), 40.0);
}

TEST_F (NoteFixture, ScrollButtonsStepByOctavesAndTheWheelAndStripStopAtTheEnds)
{
    open (NoteSet::of (0));
    const auto lower = picker.lowerButton().getCentre().toFloat();
    const auto higher = picker.higherButton().getCentre().toFloat();
    // The last full octave step ends at 35; the next would reach 42 and is held at 40, where a
    // further click changes nothing.
    for (double expected : { 7.0, 14.0, 21.0, 28.0, 35.0, 40.0, 40.0 })
    {
        click (higher);
        EXPECT_EQ (picker.getFirstWhite(), expected);
    }
    // Going down from 40 the first step lands on 35, the nearest octave start, and not on 33, so
    // the window lines up with the octaves again.
    for (double expected : { 35.0, 28.0, 21.0, 14.0, 7.0, 0.0, 0.0 })
    {
        click (lower);
        EXPECT_EQ (picker.getFirstWhite(), expected);
    }

    wheel (-100.0f);
    EXPECT_EQ (picker.getFirstWhite(), 40.0);
    wheel (100.0f);
    EXPECT_EQ (picker.getFirstWhite(), 0.0);
    // Values that are not finite, or too small to matter, must not leave the window at an unusable
    // position.
    wheel (std::numeric_limits<float>::quiet_NaN());
    wheel (std::numeric_limits<float>::infinity());
    wheel (1.0e-40f);
    EXPECT_EQ (picker.getFirstWhite(), 0.0);
    wheel (-0.1f); // 51.2 px of travel: 51.2 / whiteWidth white keys
    EXPECT_NEAR (picker.getFirstWhite(), 51.2 / (708.0 / 35.0), 1e-4);

    // The overview strip: a press outside the window centres it, a drag moves it, both clamped.
    const float scale = 708.0f / 75.0f;
    down ({ 146.0f + 50.0f * scale, 125.0f });
    EXPECT_EQ (picker.getDrag(), NotePicker::Drag::strip);
    EXPECT_NEAR (picker.getFirstWhite(), 50.0 - 17.5, 1e-4);
    dragTo ({ 146.0f + 74.9f * scale, 125.0f });
    EXPECT_EQ (picker.getFirstWhite(), 40.0);
    dragTo ({ 100.0f, 125.0f });
    EXPECT_EQ (picker.getFirstWhite(), 0.0);
    up ({ 100.0f, 125.0f });
    EXPECT_EQ (picker.getDrag(), NotePicker::Drag::none);
    EXPECT_FALSE (picker.isTimerOn());
}

TEST_F (NoteFixture, ShiftExtendsFromTheAnchorAndCommandTogglesAKeyInTheKeptSet)
{
    open (NoteSet::of (43)); // G1, first white key 21 (C1)
    click (on (43));
    click (on (48), juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (picker.getNotes(), range (43, 48));

    click (on (45), juce::ModifierKeys::commandModifier);
    auto without = range (43, 48);
    without.remove (45);
    EXPECT_EQ (picker.getNotes(), without);
    // The toggled key becomes the anchor even though it has just left the set.
    EXPECT_EQ (picker.getAnchor(), 45);

    // Shift adds the run from anchor 45 to 52 to what the command click kept. 43 and 44 lie below
    // the anchor and stay, and 45 comes back, which closes the gap.
    click (on (52), juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (picker.getNotes(), range (43, 52));
    EXPECT_EQ (picker.quickEntryField().getText(), "G1 to E2");

    // A plain click starts over.
    click (on (50));
    EXPECT_EQ (picker.getNotes(), NoteSet::of (50));
}

TEST_F (NoteFixture, ACommandDragThatWouldRemoveEverythingKeepsTheSetOfThePress)
{
    open (range (60, 62));
    // The first key decides the whole drag: 60 is in the set, so the keys passed over are removed.
    down (on (60), juce::ModifierKeys::commandModifier);
    dragTo (on (62), juce::ModifierKeys::commandModifier);
    EXPECT_EQ (picker.getNotes(), range (60, 62));
    // Each step is worked out from the set at the press, not from the last step: going back to 61
    // removes 60 and 61 and leaves 62.
    dragTo (on (61), juce::ModifierKeys::commandModifier);
    EXPECT_EQ (picker.getNotes(), NoteSet::of (62));
    up (on (61));

    // 64 is not in the set, so this drag adds 64 to 67 and leaves 62 alone.
    down (on (64), juce::ModifierKeys::commandModifier); // paints on
    dragTo (on (67), juce::ModifierKeys::commandModifier);
    EXPECT_EQ (picker.getNotes(), notesOf ({ 62, 64, 65, 66, 67 }));
    up (on (67));
    EXPECT_EQ (picker.getCommitted(), picker.getNotes());
}

TEST_F (NoteFixture, BarsMoveWholeStopAtTheTopAndTheirEndsStopAtEachOther)
{
    open (range (60, 64));
    auto bars = picker.barsShown();
    ASSERT_EQ (bars.size(), 1u);
    const auto bar = picker.barRect ({ 60, 64 });
    EXPECT_FLOAT_EQ (bar.getX(), 146.0f);
    // Notes 60 to 64 cover three white keys, less the 1 px gap that keeps neighbouring bars apart.
    EXPECT_FLOAT_EQ (bar.getRight(), (float) (146.0 + 3.0 * 708.0 / 35.0 - 1.0));
    EXPECT_FLOAT_EQ (bar.getY(), 50.0f + 94.0f);

    // Grab the body in the middle and move far right: it stops at 123 to 127, five notes wide.
    down ({ bar.getCentreX(), bar.getCentreY() });
    EXPECT_EQ (picker.getDrag(), NotePicker::Drag::moveBar);
    EXPECT_EQ (picker.barsShown().back().live, true);
    // Scrolls in the middle of the drag so that note 127 is in the window; the bar could not be
    // carried past the last shown key otherwise.
    picker.setViewFrom (40.0);
    dragTo ({ 2000.0f, bar.getCentreY() });
    EXPECT_EQ (picker.getNotes(), range (123, 127));
    up ({ 2000.0f, bar.getCentreY() });
    EXPECT_EQ (picker.barsShown().size(), 1u);
    EXPECT_EQ (picker.getCommitted(), range (123, 127));

    // The low handle dragged beyond the high end stops at the high note.
    const auto moved = picker.barRect ({ 123, 127 });
    down ({ moved.getX() + 1.0f, moved.getCentreY() });
    EXPECT_EQ (picker.getDrag(), NotePicker::Drag::moveLow);
    dragTo ({ 2000.0f, moved.getCentreY() });
    EXPECT_EQ (picker.getNotes(), NoteSet::of (127));
    up ({ 2000.0f, moved.getCentreY() });

    // Two runs that meet while a bar moves merge.
    open (notesOf ({ 60, 61, 64 }));
    const auto single = picker.barRect ({ 64, 64 });
    // Even a bar of one note has both handles: 1 px inside the right edge takes the high end, and
    // a release without a drag leaves the set as it was.
    down ({ single.getRight() - 1.0f, single.getCentreY() });
    EXPECT_EQ (picker.getDrag(), NotePicker::Drag::moveHigh);
    up ({ single.getRight() - 1.0f, single.getCentreY() });
    down ({ single.getX() + 1.0f, single.getCentreY() });
    // The low end goes from 64 to 62, and 62 to 64 now touches 60 to 61, which makes one run.
    dragTo ({ on (62).x, single.getCentreY() });
    EXPECT_EQ (picker.getNotes(), range (60, 64));
    up ({ on (62).x, single.getCentreY() });
    EXPECT_EQ (picker.barsShown().size(), 1u);
}

TEST_F (NoteFixture, EscapeUndoesADragOrElseClosesWithoutApplying)
{
    open (range (60, 62));
    const auto bar = picker.barRect ({ 60, 62 });
    down ({ bar.getCentreX(), bar.getCentreY() });
    dragTo ({ on (67).x, bar.getCentreY() });
    EXPECT_NE (picker.getNotes(), range (60, 62));
    // Pressed while the mouse is still down: this Escape only takes the drag back, so the picker
    // stays open and the next Escape closes it.
    EXPECT_TRUE (picker.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (picker.getNotes(), range (60, 62));
    EXPECT_EQ (picker.quickEntryField().getText(), "C3 to D3");
    EXPECT_TRUE (picker.isVisible());

    picker.quickEntryField().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    vlm::test::pump (5); // the field posts its Return and Escape
    EXPECT_FALSE (picker.isVisible());
    EXPECT_TRUE (applied.empty());
    EXPECT_EQ (closed, 1);

    open (range (60, 62));
    click ({ 20.0f, 20.0f }); // outside the card
    EXPECT_FALSE (picker.isVisible());
    EXPECT_TRUE (applied.empty());
}

TEST_F (NoteFixture, DoneAndReturnHandTheSetOverOnce)
{
    open (range (60, 62));
    picker.search ("C1 to G1, C3, E3");
    picker.quickEntryField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    vlm::test::pump (5); // the field posts its Return and Escape
    ASSERT_EQ (applied.size(), 1u);
    // With middle C as C3, C1 to G1 is 36 to 43, C3 is 60 and E3 is 64.
    auto expected = range (36, 43);
    expected.add (60);
    expected.add (64);
    EXPECT_EQ (applied[0], expected);
    EXPECT_FALSE (picker.hasDone());

    open (NoteSet::of (70));
    picker.doneButton().onClick();
    ASSERT_EQ (applied.size(), 2u);
    EXPECT_EQ (applied[1], NoteSet::of (70));
}

TEST_F (NoteFixture, QuickEntryThatReadsAsNothingKeepsTheSet)
{
    open (NoteSet::of (60));
    picker.search ("C1 to G5");
    EXPECT_EQ (picker.getNotes(), range (36, 91));
    // A set that was typed in takes its lowest note as the anchor for later shift clicks.
    EXPECT_EQ (picker.getAnchor(), 36);
    EXPECT_EQ (picker.getFirstWhite(), 21.0); // C1 came into view
    picker.search ("C3 E3x");
    EXPECT_EQ (picker.getNotes(), range (36, 91));
    // The unreadable text stays in the field, so the user can go on typing and correct it.
    EXPECT_EQ (picker.quickEntryField().getText(), "C3 E3x");
    picker.search (juce::String::repeatedString ("C3 ", 2000));
    EXPECT_EQ (picker.getNotes(), range (36, 91));
    // Choosing an empty set is ignored too, so the picker keeps at least one note.
    picker.choose (NoteSet {});
    EXPECT_EQ (picker.getNotes(), range (36, 91));
}

TEST_F (NoteFixture, LearnReplacesTheSetWithTheFirstNotesPlayedThenAddsLaterOnes)
{
    open (range (40, 45));
    picker.learnButton().onClick();
    EXPECT_TRUE (picker.isLearning());
    EXPECT_TRUE (picker.learnButton().isPrimary());
    EXPECT_EQ (picker.timerHz(), 30);
    EXPECT_EQ (learnCalls, std::vector<bool> { true });

    // Turning learning on does not clear the old set; only the first notes that arrive replace it.
    picker.tick (0.0);
    EXPECT_EQ (picker.getNotes(), range (40, 45)); // nothing played yet
    toLearn = NoteSet::of (60);
    picker.tick (33.0);
    EXPECT_EQ (picker.getNotes(), NoteSet::of (60));
    toLearn = NoteSet::of (64);
    picker.tick (66.0);
    EXPECT_EQ (picker.getNotes(), notesOf ({ 60, 64 }));
    EXPECT_EQ (picker.getCommitted(), notesOf ({ 60, 64 }));

    // Switching off and on again replaces once more.
    picker.setLearning (false);
    EXPECT_FALSE (picker.isTimerOn());
    picker.setLearning (true);
    toLearn = NoteSet::of (72);
    picker.tick (99.0);
    EXPECT_EQ (picker.getNotes(), NoteSet::of (72));

    // Closing while learning switches it off, and the last false in the list is that call, so the
    // host does not go on listening.
    picker.close();
    EXPECT_EQ (learnCalls, (std::vector<bool> { true, false, true, false }));
    EXPECT_FALSE (picker.isLearning());
}

TEST_F (NoteFixture, DragsNearTheEdgesScrollByTheEdgeSpeed)
{
    open (NoteSet::of (72)); // firstWhite 35
    // Leaves room to scroll both ways: the window shows white keys 20 to 55, and note 62 is white
    // key 36, well away from both edges.
    picker.setViewFrom (20.0);
    const double w = 708.0 / 35.0;
    down (on (62));
    EXPECT_EQ (picker.timerHz(), 60);
    EXPECT_EQ (picker.edgeSpeed(), 0.0);

    dragTo ({ 146.0f + 2.0f, 250.0f }); // 2 px in: (w - 2) px inside the edge zone
    // The zone is one white key wide and the speed grows with the depth: about 18.23 px deep gives
    // 3 + 0.15 * 18.23, some 5.7 white keys a second, negative towards the low notes.
    EXPECT_NEAR (picker.edgeSpeed(), -std::min (3.0 + 0.15 * (w - 2.0), 30.0), 1e-9);
    // The first tick only sets the starting time and moves nothing; the next one scrolls by the
    // time between them.
    picker.tick (1000.0);
    picker.tick (1050.0); // 0.05 s
    EXPECT_NEAR (picker.getFirstWhite(), 20.0 + 0.05 * picker.edgeSpeed(), 1e-9);
    picker.tick (2050.0); // a long gap counts as 0.1 s
    EXPECT_NEAR (picker.getFirstWhite(), 20.0 + 0.15 * picker.edgeSpeed(), 1e-9);
    // The drag follows the scroll: the run reaches the key now under the pointer.
    EXPECT_EQ (picker.getNotes().lowest(), picker.noteNearest ({ 148.0f, 250.0f }));

    dragTo ({ 146.0f + 708.0f + 300.0f, 250.0f });
    // 300 px past the edge would give over 50 by the same formula, so the limit of 30 applies.
    EXPECT_EQ (picker.edgeSpeed(), 30.0);
    up ({ 900.0f, 250.0f });
    EXPECT_FALSE (picker.isTimerOn());
}

TEST_F (NoteFixture, TheTitleAndTheStripsEndsFollowTheMiddleCSetting)
{
    EXPECT_EQ (NotePicker::titleText(), juce::String::fromUTF8 ("Trigger notes \xC2\xB7 Middle C is C3"));
    // Note 0 is five octaves below note 60, so C3 there makes it C-2; note 127 is five octaves and
    // seven semitones above, G8. With C4 both ends go up by one.
    EXPECT_EQ (NotePicker::stripEndLabels(), std::make_pair (juce::String ("C-2"), juce::String ("G8")));
    const vlm::test::ScopedMiddleC four (4);
    EXPECT_TRUE (NotePicker::titleText().endsWith ("Middle C is C4"));
    EXPECT_EQ (NotePicker::stripEndLabels(), std::make_pair (juce::String ("C-1"), juce::String ("G9")));
}

TEST_F (NoteFixture, ThePointerShowsWhatAPressWouldDo)
{
    open (range (60, 64));
    const auto cursorAt = [&] (juce::Point<float> p)
    {
        picker.mouseMove (mouseAt (picker, p));
        return picker.getMouseCursor();
    };
    const auto bar = picker.barRect ({ 60, 64 });
    EXPECT_EQ (cursorAt ({ bar.getX() + 1.0f, bar.getCentreY() }),
               juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));
    EXPECT_EQ (cursorAt (bar.getCentre()), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    EXPECT_EQ (cursorAt (on (67)), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (cursorAt (picker.lowerButton().getCentre().toFloat()),
               juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    // This y is 410, below the card's bottom edge at 373.
    EXPECT_EQ (cursorAt ({ 500.0f, 60.0f + 50.0f + 300.0f }), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (NoteFixture, KeepInViewMovesTheWindowTheLeast)
{
    open (NoteSet::of (60));
    picker.keepInView (0);
    EXPECT_EQ (picker.getFirstWhite(), 0.0);
    // Only the right edge has to give way: the window slides from 0 to 1, just enough to show the
    // whole key, and does not centre it.
    picker.keepInView (60); // white key 35 ends at 36: window 1..36
    EXPECT_EQ (picker.getFirstWhite(), 1.0);
    // A note past 127 brings the window to its last position instead of beyond it.
    picker.keepInView (200);
    EXPECT_EQ (picker.getFirstWhite(), 40.0);
    EXPECT_FALSE (picker.moreAbove());
    EXPECT_TRUE (picker.moreBelow());
}

} // namespace
