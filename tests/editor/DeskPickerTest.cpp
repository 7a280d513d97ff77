/*
 * Drives the console picker without a desktop window: the tests hand it mouse, wheel and key
 * events directly and compare rectangles, texts and the resulting picks. A pick names a strip, a
 * number on it, a control, a target and two banks, where -1 means no bank. Opening the picker with
 * a list of picks turns them into one current pick and a set of picked numbers or targets; clicks
 * and quick entry change these, and getPicks expands them into a list again. Done or Return hands
 * that list to the callback given to open, while Escape, close or a press outside the card drops
 * it. A console must be set through open before the columns and cells answer.
 */
#include "editor/DeskPicker.h"
#include "RowEvents.h"
#include "consoles/FootSentences.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using vlm::desks::Desk;
using vlm::desks::Pick;
using vlm::test::leftButton;
using vlm::test::mouseAt;
using vlm::ui::DeskPicker;

// Looks a console up by its id. The plain MIDI console is a constant of its own and is compared
// first; the others come from the kDesks table.
const Desk& deskOf (const char* id)
{
    if (juce::String (id) == vlm::desks::kMidiCcs.id)
        return vlm::desks::kMidiCcs;
    const int index = vlm::desks::deskIndexOf (id);
    EXPECT_GE (index, 0) << id;
    // An unknown id gives a negative index, which the check above reports. Clamping it to 0 then
    // keeps the array access in range, as the function has to return a reference to something.
    return vlm::desks::kDesks[(size_t) std::max (0, index)];
}

// SQ inputs: strip 0 (48 of them, 10 controls); control 4 sends to 12 auxes, control 0 is the fader.
constexpr int kSendToAux = 4;

/** The picker covering a 1100 x 604 view, opened with a card at (150, 80) of the given height. */
struct PickerFixture : ::testing::Test
{
    juce::Component view;
    DeskPicker picker;
    // One entry for each time the picks were applied, so its size also shows that closing without
    // Done applied nothing.
    std::vector<std::vector<Pick>> applied;
    // Counts each closing, whether or not the picks were applied.
    int closed = 0;

    PickerFixture()
    {
        view.setSize (1100, 604);
        // Added hidden, as the picker shows itself in open. It fills the whole view, so presses
        // beside the card reach it too.
        view.addChildComponent (picker);
        picker.setBounds (view.getLocalBounds());
        picker.onClosed = [this] { ++closed; };
    }

    // The card is 800 wide with its corner at (150, 80), which is where the 150 and 80 in the
    // expected rectangles come from. The defaults are a height at which all ten SQ strips fit and
    // MIDI channel 1.
    void open (const Desk& desk, std::vector<Pick> picks, int height = 470, int channel = 1)
    {
        picker.open (
            desk, channel, picks, { 150, 80, 800, height },
            [this] (std::vector<Pick> got) { applied.push_back (std::move (got)); }, nullptr);
    }

    // Calls mouseDown directly with a point in the picker's own coordinates, the same ones its
    // rectangles are given in, so a cell's centre can be passed on unchanged.
    void press (juce::Point<int> at, juce::ModifierKeys mods = {})
    {
        picker.mouseDown (mouseAt (picker, at.toFloat(), leftButton (mods.getRawFlags())));
    }

    // A positive deltaY scrolls towards the first row, a negative one towards the last.
    void wheel (juce::Point<int> at, float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        picker.mouseWheelMove (mouseAt (picker, at.toFloat()), details);
    }
};

//==============================================================================
struct LayoutCase
{
    int height;
    // Height 376 sits exactly on the limit for the strips: e is 320, and 320 − 100 equals 22 × 10,
    // so all ten still show. At 300, e is 244, which leaves 128 / 22 = 5 strips and number rows
    // and 84 / 22 = 3 controls. The last three heights leave too little for two rows and rest on
    // the minimum of one.
    int visibleStrips, visibleNumberRows, visibleControls;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo (const LayoutCase& c, std::ostream* os)
{
    *os << "height " << c.height;
}

class PickerLayout : public PickerFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P (PickerLayout, PlacesEveryElementByTheCardsHeight)
{
    const auto c = GetParam();
    // The pick is input 1 sending to aux 1. Control 4 is chosen because it has targets, which
    // brings up the two tabs, and because it lies far enough down to need scrolling in low cards.
    open (deskOf ("ah-sq"), { { 0, 1, kSendToAux, 1, -1, -1 } }, c.height);
    const int x = 150, y = 80, h = c.height;
    // The columns start 62 below the card's top and end 6 above the foot of 66, which takes 134
    // from the height. Height 470 gives 336; at 134 and 90 nothing is left and the columns have no
    // height.
    const int column = std::max (0, h - 134);

    EXPECT_EQ (picker.quickEntryField().getBounds(), juce::Rectangle<int> (x + 16, y + 12, 300, 32));
    EXPECT_EQ (picker.changeConsoleButton().getBounds(), juce::Rectangle<int> (x + 800 - 144, y + 12, 128, 32));
    EXPECT_TRUE (picker.changeConsoleButton().isVisible());
    EXPECT_EQ (picker.doneButton().getBounds(), juce::Rectangle<int> (x + 800 - 126, y + h - 49, 110, 32));
    EXPECT_EQ (picker.stripsColumn(), juce::Rectangle<int> (x + 8, y + 62, 196, column));
    EXPECT_EQ (picker.numbersColumn(), juce::Rectangle<int> (x + 214, y + 62, 344, column));
    EXPECT_EQ (picker.controlsColumn(), juce::Rectangle<int> (x + 568, y + 62, 224, column));
    EXPECT_EQ (picker.foot(), juce::Rectangle<int> (x, y + h - 66, 800, 66));

    EXPECT_EQ (picker.visibleStrips(), c.visibleStrips);
    EXPECT_EQ (picker.visibleNumberRows(), c.visibleNumberRows);
    EXPECT_EQ (picker.visibleControls(), c.visibleControls);

    // Rows are 20 high and repeat every 22, starting 84 below the card's top.
    EXPECT_EQ (picker.stripRow (0), juce::Rectangle<int> (x + 8, y + 84, 196, 20));
    // Row numbers count from the first strip and not from the first visible one. The list isn't
    // scrolled here, so the row just past the visible ones has no rectangle.
    EXPECT_TRUE (picker.stripRow (c.visibleStrips).isEmpty());
    // The current control (row 4) is scrolled into view; the rows around it follow the window.
    const int first = picker.controlScroll();
    const int shown = std::min (c.visibleControls, 10); // an SQ input has ten controls
    // Scrolled just far enough to make control 4 the last visible row: three visible rows give 4 −
    // 3 + 1 = 2, so rows 2 to 4 show. With seven or eleven visible the result is negative and the
    // list stays at 0.
    EXPECT_EQ (first, std::max (0, kSendToAux - c.visibleControls + 1));
    EXPECT_EQ (picker.controlRow (first + shown - 1),
               juce::Rectangle<int> (x + 568, y + 84 + 22 * (shown - 1), 224, 20));
    EXPECT_TRUE (picker.controlRow (first + shown).isEmpty());
    // At scroll 0 this asks for row -1, which must be empty as well.
    EXPECT_TRUE (picker.controlRow (first - 1).isEmpty());

    // The TO tab shows the 12 auxes: one row of cells.
    EXPECT_TRUE (picker.showsTargets());
    EXPECT_EQ (picker.gridRows(), 1);
    EXPECT_EQ (picker.numberCell (1), juce::Rectangle<int> (x + 218, y + 84, 26, 20));
    // Cells are 26 wide and repeat every 28, so the twelfth starts 308 after the first and
    // completes the row. Cell numbers start at 1.
    EXPECT_EQ (picker.numberCell (12), juce::Rectangle<int> (x + 218 + 28 * 11, y + 84, 26, 20));
    EXPECT_TRUE (picker.numberCell (13).isEmpty());
    EXPECT_EQ (picker.fromTab(), juce::Rectangle<int> (x + 218, y + 62, 134, 22));
    EXPECT_EQ (picker.toTab(), juce::Rectangle<int> (x + 356, y + 62, 198, 22));
    EXPECT_TRUE (picker.programTab (0).isEmpty());

    // On the FROM tab the 48 inputs take four rows; rows past the visible ones have no cells.
    press (picker.fromTab().getCentre());
    EXPECT_FALSE (picker.showsTargets());
    // 48 inputs in rows of 12.
    EXPECT_EQ (picker.gridRows(), 4);
    if (c.visibleNumberRows >= 2)
        EXPECT_EQ (picker.numberCell (13), juce::Rectangle<int> (x + 218, y + 84 + 22, 26, 20));
    else
        EXPECT_TRUE (picker.numberCell (13).isEmpty());
}

// e = h − 56 (78 under 135); strips all when e − 100 ≥ 22 × 10, else (e − 116) / 22; numbers
// (e − 116) / 22; controls (e − 160) / 22; never under 1.
INSTANTIATE_TEST_SUITE_P (Heights, PickerLayout,
                          ::testing::Values (LayoutCase { 470, 10, 13, 11 }, LayoutCase { 376, 10, 9, 7 },
                                             LayoutCase { 300, 5, 5, 3 }, LayoutCase { 200, 1, 1, 1 },
                                             LayoutCase { 134, 1, 1, 1 }, LayoutCase { 90, 1, 1, 1 }));

//==============================================================================
TEST_F (PickerFixture, OpensOnSeveralInputsSendingToOneAuxWithTheirNumbersPicked)
{
    const auto& sq = deskOf ("ah-sq");
    // The picks come in the order 3, 1, 2. The set is sorted, and the current pick becomes its
    // lowest number instead of the first one passed.
    open (sq, { { 0, 3, kSendToAux, 5, -1, -1 }, { 0, 1, kSendToAux, 5, -1, -1 }, { 0, 2, kSendToAux, 5, -1, -1 } });

    EXPECT_FALSE (picker.showsTargets());
    EXPECT_FALSE (picker.pickedAreTargets());
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (picker.currentPick().number, 1);
    EXPECT_EQ (picker.fromTabText(), "INPUTS 1 TO 3");
    EXPECT_EQ (picker.toTabText(), "TO AUX 5");
    for (int cell = 1; cell <= 4; ++cell)
        EXPECT_EQ (picker.isPicked (cell), cell <= 3) << cell;

    const auto picks = picker.getPicks();
    ASSERT_EQ (picks.size(), 3u);
    EXPECT_EQ (picks[2], (Pick { 0, 3, kSendToAux, 5, -1, -1 }));
    EXPECT_TRUE (
        picker.getFootText().startsWith (juce::String::fromUTF8 (vlm::desks::labelOfMany (sq, picks).c_str())));
    EXPECT_TRUE (picker.getFootText().contains ("\n3 controls. The first sends NRPN"));

    // 1, 3 and 8 aren't consecutive, so the tab counts them where 1, 2, 3 was written as a range.
    open (sq, { { 0, 1, kSendToAux, 5, -1, -1 }, { 0, 3, kSendToAux, 5, -1, -1 }, { 0, 8, kSendToAux, 5, -1, -1 } });
    EXPECT_EQ (picker.fromTabText(), "3 INPUTS");

    // A control without targets shows the caption, not tabs, and the same cells.
    open (sq, { { 0, 1, 0, 1, -1, -1 }, { 0, 3, 0, 1, -1, -1 }, { 0, 8, 0, 1, -1, -1 } });
    EXPECT_TRUE (picker.fromTab().isEmpty());
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 1, 3, 8 }));
    EXPECT_TRUE (picker.isPicked (8));
    EXPECT_FALSE (picker.isPicked (2));
}

TEST_F (PickerFixture, OpensOnTheDefaultForAnInvalidFirstPickAndOnTheFirstAloneForMixedPicks)
{
    const auto& sq = deskOf ("ah-sq");
    // The strip has 48 inputs, so number 49 makes the pick invalid.
    open (sq, { { 0, 49, 0, 1, -1, -1 } });
    EXPECT_EQ (picker.currentPick(), Pick {});
    open (sq, {});
    EXPECT_EQ (picker.currentPick(), Pick {});
    open (sq, { { 0, 1, 0, 1, 3, -1 } }); // banks on a fader
    EXPECT_EQ (picker.currentPick(), Pick {});

    // The picks differ in strip as well as number, and a set can vary in one thing only. The first
    // pick alone is kept.
    open (sq, { { 0, 4, 0, 1, -1, -1 }, { 1, 2, 0, 1, -1, -1 } });
    EXPECT_EQ (picker.currentPick(), (Pick { 0, 4, 0, 1, -1, -1 }));
    EXPECT_EQ (picker.getPicked(), std::vector<int> { 4 });
    EXPECT_EQ (picker.getPicks().size(), 1u);

    // One target to several auxes: the set is of targets and the TO tab shows.
    open (sq, { { 0, 2, kSendToAux, 7, -1, -1 }, { 0, 2, kSendToAux, 9, -1, -1 } });
    EXPECT_TRUE (picker.showsTargets());
    EXPECT_TRUE (picker.pickedAreTargets());
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 7, 9 }));
    EXPECT_EQ (picker.toTabText(), "TO AUX (2)");
}

TEST_F (PickerFixture, KeepsSeveralChannelsWhenAControlWithTargetsIsChosenAndRetargetsThemAll)
{
    // All three start on the fader, which has no targets, so the set is one of channels.
    open (deskOf ("ah-sq"), { { 0, 2, 0, 1, -1, -1 }, { 0, 3, 0, 1, -1, -1 }, { 0, 4, 0, 1, -1, -1 } });

    // Choosing the send opens the TO tab but leaves the set on the channels, so the next click
    // there chooses one target for all three.
    press (picker.controlRow (kSendToAux).getCentre());
    EXPECT_EQ (picker.currentPick().control, kSendToAux);
    EXPECT_TRUE (picker.showsTargets());
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 2, 3, 4 }));
    EXPECT_FALSE (picker.pickedAreTargets());

    press (picker.numberCell (6).getCentre());
    const auto picks = picker.getPicks();
    ASSERT_EQ (picks.size(), 3u);
    for (const auto& p : picks)
        EXPECT_EQ (p.target, 6);
    EXPECT_EQ (picks[1].number, 3);

    // Shift now works on targets, after the set went back to the current target.
    press (picker.numberCell (8).getCentre(), juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (picker.pickedAreTargets());
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 6, 7, 8 }));
    EXPECT_EQ (picker.getPicks().size(), 3u);
    // The set of channels 2, 3, 4 has shrunk to its current channel 2, which now sends to the
    // three targets 6, 7 and 8.
    EXPECT_EQ (picker.getPicks()[0].number, 2);
}

TEST_F (PickerFixture, ClickingTheCurrentControlWithTargetsOnTheFromTabOpensTheToTab)
{
    open (deskOf ("ah-sq"), { { 0, 5, kSendToAux, 3, -1, -1 } });
    press (picker.fromTab().getCentre());
    ASSERT_FALSE (picker.showsTargets());
    // The control is already the current one, so the press changes no pick and only turns from the
    // channels to the targets.
    press (picker.controlRow (kSendToAux).getCentre());
    EXPECT_TRUE (picker.showsTargets());
    EXPECT_EQ (picker.currentPick(), (Pick { 0, 5, kSendToAux, 3, -1, -1 }));
}

TEST_F (PickerFixture, ShiftAndCommandBuildTheSetAndKeepAtLeastOneValue)
{
    open (deskOf ("ah-sq"), { { 0, 5, 0, 1, -1, -1 } });
    // Shift picks the range between the anchor, 5, and the clicked cell. The anchor stays at 5,
    // while the current number moves to 2.
    picker.clickNumber (2, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 2, 3, 4, 5 }));
    EXPECT_EQ (picker.getAnchor(), 5);
    EXPECT_EQ (picker.currentPick().number, 2);

    picker.clickNumber (3, juce::ModifierKeys::commandModifier);
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 2, 4, 5 }));
    // A command click that adds a cell also moves the anchor there, so the next shift click
    // measures from 9.
    picker.clickNumber (9, juce::ModifierKeys::commandModifier);
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 2, 4, 5, 9 }));
    EXPECT_EQ (picker.getAnchor(), 9);
    // The range 7 to 9 replaces the set: 2, 4 and 5 are dropped, not joined to it.
    picker.clickNumber (7, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 7, 8, 9 }));

    // 7 and 8 are taken out in turn. The click on 9 would leave the set empty and is refused.
    for (int cell : { 7, 8, 9 })
        picker.clickNumber (cell, juce::ModifierKeys::commandModifier);
    EXPECT_EQ (picker.getPicked(), std::vector<int> { 9 });

    picker.clickNumber (49, {}); // beyond the 48 inputs
    EXPECT_EQ (picker.getPicked(), std::vector<int> { 9 });
    picker.clickNumber (12, {});
    EXPECT_EQ (picker.getPicked(), std::vector<int> { 12 });
    EXPECT_EQ (picker.currentPick().number, 12);
}

TEST_F (PickerFixture, AStripRowKeepsTheNumberWithinItsCountAndStartsOnItsFirstControl)
{
    open (deskOf ("ah-sq"), { { 0, 30, 2, 1, -1, -1 } });
    // Auxes end at 12, so number 30 comes down to 12. The control goes back to 0, because control
    // 2 of an input needn't mean the same on another strip.
    press (picker.stripRow (3).getCentre()); // 12 auxes
    EXPECT_EQ (picker.currentPick(), (Pick { 3, 12, 0, 1, -1, -1 }));
    EXPECT_EQ (picker.getPicked(), std::vector<int> { 12 });
}

//==============================================================================
TEST_F (PickerFixture, ProgramsTakeDigitsAsTheProgramAndKeepTheBanksNotTyped)
{
    const auto& ccs = deskOf ("midi-cc");
    // Strip 1 of the MIDI console holds the program changes: program 5, with banks 2 and 7.
    open (ccs, { { 1, 5, 0, 1, 2, 7 } });
    EXPECT_TRUE (picker.isProgramControl());
    EXPECT_FALSE (picker.changeConsoleButton().isVisible());
    // The three tabs are 108 wide and repeat every 114, so the third starts 228 after the first.
    EXPECT_EQ (picker.programTab (2), juce::Rectangle<int> (150 + 218 + 228, 80 + 62, 108, 22));

    // Digits alone are read in terms of the current strip, here as a program number.
    picker.search ("12");
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 12, 0, 1, 2, 7 }));

    // Only the first bank was typed, so it changes to 3 and the second keeps its 7.
    picker.search ("program 12 msb 3");
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 12, 0, 1, 3, 7 }));

    picker.search ("nonsense words");
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 12, 0, 1, 3, 7 }));
    // A number far too long for any integer type must be turned down like other unreadable text,
    // leaving the choice as it was.
    picker.search (juce::String::repeatedString ("9", 5000));
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 12, 0, 1, 3, 7 }));

    EXPECT_EQ (picker.getPicks().size(), 1u);
    EXPECT_TRUE (
        picker.getFootText().contains ("Sends CC 0 at 3, CC 32 at 7, then program change 12, on MIDI channel 1."));
}

TEST_F (PickerFixture, BankTabsHoldNoneAndTheHundredTwentyEightBanks)
{
    open (deskOf ("midi-cc"), { { 1, 1, 0, 1, -1, -1 } });
    picker.showProgramTab (1);
    EXPECT_EQ (picker.gridRows(), 11);
    // One cell for NONE and 128 for the banks. NONE takes the room of two, so 130 places in rows
    // of 12 need 11 rows.
    EXPECT_EQ (picker.gridCells(), 129);
    EXPECT_EQ (picker.numberCell (1).getWidth(), 54);
    EXPECT_EQ (picker.cellText (1), "NONE");
    // NONE is 54 wide, two cells and the gap between them, so the second cell starts 56 further on
    // instead of 28.
    EXPECT_EQ (picker.numberCell (2), juce::Rectangle<int> (150 + 218 + 56, 80 + 84, 26, 20));
    EXPECT_EQ (picker.cellText (2), "0");
    EXPECT_TRUE (picker.isPicked (1));

    // Bank cells are two ahead of their value: cell 2 is bank 0 and cell 129 is bank 127. Cell 1
    // gives -1, no bank.
    picker.clickNumber (129, {});
    EXPECT_EQ (picker.currentPick().bankMsb, 127);
    EXPECT_EQ (picker.gridScroll(), 0); // all 11 rows fit
    picker.clickNumber (1, {});
    EXPECT_EQ (picker.currentPick().bankMsb, -1);

    press (picker.programTab (2).getCentre());
    EXPECT_EQ (picker.getProgramPart(), 2);
    // The third tab sets the second bank: cell 4 is bank 2, and the program and first bank stay as
    // they were.
    press (picker.numberCell (4).getCentre());
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 1, 0, 1, -1, 2 }));
    press (picker.programTab (0).getCentre());
    // On the program tab the cell number is the program number itself, without the shift of the
    // bank tabs.
    press (picker.numberCell (128).getCentre());
    EXPECT_EQ (picker.currentPick(), (Pick { 1, 128, 0, 1, -1, 2 }));
}

TEST_F (PickerFixture, CcsTypedShowTheCcStripAndItsHint)
{
    open (deskOf ("midi-cc"), { { 0, 8, 0, 1, -1, -1 } });
    EXPECT_EQ (picker.quickEntryField().getTextToShowWhenEmpty(), "Quick Entry: cc 20");
    picker.search ("cc 20");
    // CCs start at 0 and numbers at 1, so CC 20 is stored as number 21. The cell and the foot show
    // 20.
    EXPECT_EQ (picker.currentPick(), (Pick { 0, 21, 0, 1, -1, -1 }));
    EXPECT_EQ (picker.cellText (21), "20");
    EXPECT_TRUE (picker.getFootText().contains ("Sends CC 20 on MIDI channel 1."));

    // The hint follows the strip, so the example in the empty field is one that fits the new
    // strip.
    press (picker.stripRow (1).getCentre());
    EXPECT_EQ (picker.quickEntryField().getTextToShowWhenEmpty(), "Quick Entry: program 12, msb 1");
}

TEST_F (PickerFixture, LetterNumberedStripsNameTheirCellsAndTabs)
{
    const auto& ilive = deskOf ("ah-ilive");
    open (ilive, { { 5, 9, 0, 1, -1, -1 }, { 5, 10, 0, 1, -1, -1 } });
    EXPECT_EQ (picker.cellText (1), "A1");
    // Letters go by groups of eight: cells 1 to 8 are A1 to A8, so cell 9 starts the B group.
    EXPECT_EQ (picker.cellText (9), "B1");
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 9, 10 }));
    EXPECT_EQ (picker.quickEntryField().getTextToShowWhenEmpty(),
               "Quick Entry: in 5 fader, dca 1 mute, in 5 send aux 3");
}

//==============================================================================
TEST_F (PickerFixture, TheWheelScrollsTheColumnUnderThePointerWithinItsRows)
{
    const auto& gld = deskOf ("ah-gld");
    // Rows of 12 hold 500 scenes in 41 full rows and one of 8, and a height of 300 leaves room for
    // 5.
    open (gld, { { 10, 1, 0, 1, -1, -1 } }, 300); // 500 scenes: 42 grid rows, 5 visible
    ASSERT_EQ (picker.visibleNumberRows(), 5);
    const auto grid = picker.numbersColumn().getCentre();

    wheel (grid, 0.0f);
    EXPECT_EQ (picker.gridScroll(), 0);
    wheel (grid, 1.0f);
    EXPECT_EQ (picker.gridScroll(), 0);
    wheel (grid, -1.0f);
    // The size of the movement doesn't count, only its sign: -1.0 and -0.2 each scroll one row,
    // two in all.
    wheel (grid, -0.2f);
    EXPECT_EQ (picker.gridScroll(), 2);
    EXPECT_TRUE (picker.numberCell (1).isEmpty());
    // With two rows of 12 scrolled away, cell 25 is the first one visible and takes the place of
    // cell 1.
    EXPECT_EQ (picker.numberCell (25).getY(), 80 + 84);
    // 60 steps are more than the 35 left, so the scroll has to stop at 37, where the last row is
    // at the bottom.
    for (int i = 0; i < 60; ++i)
        wheel (grid, -1.0f);
    EXPECT_EQ (picker.gridScroll(), 42 - 5);

    // The strips column scrolls its 11 strips past the 5 shown.
    const auto strips = picker.stripsColumn().getCentre();
    // Opening on strip 10 already scrolled this column down, so there is room for one step up.
    const int before = picker.stripScroll();
    wheel (strips, 1.0f);
    EXPECT_EQ (picker.stripScroll(), before - 1);

    // Below the columns (the hint and foot) the wheel does nothing.
    wheel ({ grid.x, 80 + 300 - 60 }, -1.0f);
    EXPECT_EQ (picker.gridScroll(), 42 - 5);
}

TEST_F (PickerFixture, QuickEntryBringsTheChoiceIntoView)
{
    open (deskOf ("ah-gld"), { { 0, 1, 0, 1, -1, -1 } }, 300);
    picker.search ("scene 300");
    EXPECT_EQ (picker.currentPick().strip, 10);
    EXPECT_EQ (picker.currentPick().number, 300);
    // Strip 10 becomes the last of the five visible, as strips 6 to 10 show.
    EXPECT_EQ (picker.stripScroll(), 10 - 5 + 1);
    // Scene 300 is in row 24 counted from 0. The two checks after this ask only that the row lies
    // within the visible ones, not where.
    const int row = 299 / 12;
    EXPECT_LE (picker.gridScroll(), row);
    EXPECT_GT (picker.gridScroll() + picker.visibleNumberRows(), row);
    EXPECT_FALSE (picker.numberCell (300).isEmpty());
}

//==============================================================================
TEST_F (PickerFixture, ClosesWithoutApplyingOnAPressOutsideOrEscape)
{
    open (deskOf ("ah-sq"), { { 0, 1, 0, 1, -1, -1 } });
    // Left of and above the card, yet still within the picker, which covers the whole view.
    press ({ 20, 20 });
    EXPECT_FALSE (picker.isVisible());
    EXPECT_TRUE (applied.empty());
    EXPECT_EQ (closed, 1);

    open (deskOf ("ah-sq"), { { 0, 1, 0, 1, -1, -1 } });
    picker.quickEntryField().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    vlm::test::pump (5); // the field posts its Return and Escape
    EXPECT_FALSE (picker.isVisible());
    EXPECT_TRUE (applied.empty());

    open (deskOf ("ah-sq"), { { 0, 1, 0, 1, -1, -1 } });
    picker.close();
    EXPECT_FALSE (picker.hasDone());
    EXPECT_TRUE (applied.empty());
    // Each of the three ways out called onClosed exactly once.
    EXPECT_EQ (closed, 3);
}

TEST_F (PickerFixture, DoneReturnAndReturnInTheFieldApplyThePicks)
{
    open (deskOf ("ah-sq"), { { 0, 1, 0, 1, -1, -1 } });
    // The text names another channel and control than the picker opened on, so the applied pick
    // must come from the field and not from open.
    picker.search ("in 5 send aux 3");
    EXPECT_EQ (picker.currentPick(), (Pick { 0, 5, kSendToAux, 3, -1, -1 }));
    picker.quickEntryField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    vlm::test::pump (5); // the field posts its Return and Escape
    ASSERT_EQ (applied.size(), 1u);
    EXPECT_EQ (applied[0], (std::vector<Pick> { { 0, 5, kSendToAux, 3, -1, -1 } }));
    EXPECT_FALSE (picker.isVisible());

    open (deskOf ("ah-sq"), { { 0, 2, 0, 1, -1, -1 } });
    // Here the key goes to the picker itself, without the field, and acts at once, so no messages
    // need to be pumped.
    EXPECT_TRUE (picker.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    open (deskOf ("ah-sq"), { { 0, 3, 0, 1, -1, -1 } });
    picker.doneButton().onClick();
    ASSERT_EQ (applied.size(), 3u);
    EXPECT_EQ (applied[2][0].number, 3);
    // Applying closes the picker too, once for each of the three ways.
    EXPECT_EQ (closed, 3);
}

TEST_F (PickerFixture, AnotherConsoleKeepsAValidChoiceAndResetsAnInvalidOne)
{
    open (deskOf ("ah-sq"), { { 0, 40, 0, 1, -1, -1 }, { 0, 41, 0, 1, -1, -1 } });
    // Both picks are valid on the new console, so the whole set is kept and not just the current
    // number.
    picker.setDesk (deskOf ("ah-gld"), 2); // 48 inputs there too
    EXPECT_EQ (picker.getChannel(), 2);
    EXPECT_EQ (picker.getPicked(), (std::vector<int> { 40, 41 }));

    picker.setDesk (deskOf ("midi-cc"), 2);
    EXPECT_FALSE (picker.changeConsoleButton().isVisible());
    // Number 40 on strip 0 with control 0 exists on the MIDI console as well, though there it
    // stands for a CC.
    EXPECT_EQ (picker.currentPick(), (Pick { 0, 40, 0, 1, -1, -1 }));

    open (deskOf ("ah-sq"), { { 0, 3, kSendToAux, 12, -1, -1 } });
    picker.setDesk (deskOf ("midi-cc"), 1); // no control 4 on the CC strip
    // The pick falls back to the default, so the send's targets, the tabs and number 3 go with it.
    EXPECT_EQ (picker.currentPick(), Pick {});
    EXPECT_EQ (picker.getPicked(), std::vector<int> { 1 });
    EXPECT_FALSE (picker.showsTargets());
    for (const auto& p : picker.getPicks())
        EXPECT_TRUE (vlm::desks::isValid (vlm::desks::kMidiCcs, p));
}

TEST_F (PickerFixture, NothingAnswersWithoutAConsole)
{
    // The picker was never opened, so there is no console to lay out: rectangles are empty, counts
    // are 0 and there are no picks.
    EXPECT_TRUE (picker.stripsColumn().isEmpty());
    EXPECT_TRUE (picker.numberCell (1).isEmpty());
    EXPECT_EQ (picker.visibleStrips(), 0);
    EXPECT_TRUE (picker.getPicks().empty());
    press ({ 500, 300 });
    // The press must not count as one outside the card, as nothing is open that could close.
    EXPECT_EQ (closed, 0);
}

} // namespace
