// The copy chip's menu, the unique copy names and the name box over the chip.

#include "editor/CopyNames.h"
#include "editor/EditorFixture.h"
#include "editor/MenuRows.h"
#include "editor/VlmEditor.h"

namespace
{
using vlm::test::itemTexts;
using vlm::test::makeCopy;
using vlm::test::pick;
using vlm::test::rowsOf;

struct NamesCase
{
    const char* what;
    // The given names go in as shown, and unique holds the expected result position by position.
    std::vector<juce::String> shown, unique;
};

// Numbers skip names that are taken anywhere in the list, even further on: in A, A, A 2 the second
// A can't become A 2 because the third copy has that name, so it gets A 3. The fallback follows
// the same rule: an empty name in second place would be Copy 2, which is taken, and so becomes
// Copy 2 2.
const NamesCase kNames[] = {
    { "no names: the position from 1", { "", "" }, { "Copy 1", "Copy 2" } },
    { "distinct names stay", { "Keys", "Bass", "Pad" }, { "Keys", "Bass", "Pad" } },
    { "a repeated name is numbered from 2", { "Keys", "Keys", "Pad" }, { "Keys", "Keys 2", "Pad" } },
    { "three alike", { "Keys", "Keys", "Keys" }, { "Keys", "Keys 2", "Keys 3" } },
    { "a number never takes another copy's own name", { "A", "A", "A 2" }, { "A", "A 3", "A 2" } },
    { "nor one given earlier", { "A", "A 2", "A", "A" }, { "A", "A 2", "A 3", "A 4" } },
    { "an empty name beside a copy called like its fallback", { "Copy 2", "" }, { "Copy 2", "Copy 2 2" } },
    { "names differ by case", { "keys", "Keys" }, { "keys", "Keys" } },
    { "nothing", {}, {} },
};

TEST (CopyNames, OneUniqueNamePerCopyInTheSameOrder)
{
    for (const auto& c : kNames)
        EXPECT_EQ (vlm::ui::uniqueCopyNames (c.shown), c.unique) << c.what;
}

// Two copies share the name Keys, so the menu has to tell them apart. Own is made first and keeps
// Keys, while other is listed as Keys 2, the text by which the tests pick it.
class CopyMenu : public vlm::test::EditorTest
{
protected:
    CopyMenu()
    {
        own->setGivenName ("Keys");
        other->setGivenName ("Keys");
        editor = std::make_unique<VlmEditor> (*own);
    }
    // The window has to go while both processors and the base fixture still exist, because its
    // destructor still works with them.
    ~CopyMenu() override { editor.reset(); }

    // Asked for anew after each switch, since a reference taken earlier would still mean the
    // previous view.
    VlmView& shown() { return editor->shownView(); }
    // Fills a menu without opening it. The result is a snapshot: copies that close later stay
    // listed in it, which the tests on late choices use.
    juce::PopupMenu menuOf (VlmView& view)
    {
        juce::PopupMenu menu;
        view.fillCopyMenu (menu);
        return menu;
    }

    std::unique_ptr<VlmProcessor> own = makeCopy();
    std::unique_ptr<VlmProcessor> other = makeCopy();
    std::unique_ptr<VlmEditor> editor;
};
} // namespace

TEST_F (CopyMenu, ListsEveryCopyUnderItsUniqueNameAndTicksTheShownOne)
{
    auto third = makeCopy();
    third->setGivenName ("Pad");
    const auto rows = rowsOf (menuOf (shown()));
    // One header, three copies, a separator and the naming item make six rows.
    ASSERT_EQ (rows.size(), 6u);
    EXPECT_TRUE (rows[0].header);
    EXPECT_EQ (rows[0].text, "Copies in This Concert");
    EXPECT_EQ (rows[1].text, "Keys");
    EXPECT_TRUE (rows[1].ticked);
    EXPECT_EQ (rows[2].text, "Keys 2");
    EXPECT_FALSE (rows[2].ticked);
    EXPECT_EQ (rows[3].text, "Pad");
    EXPECT_TRUE (rows[4].separator);
    EXPECT_EQ (rows[5].text, vlm::test::dots ("Name This Copy"));
}

TEST_F (CopyMenu, SwitchesTheWindowToAnotherCopyAndBack)
{
    pick (menuOf (shown()), "Keys 2");
    ASSERT_EQ (&shown().processor, other.get());
    EXPECT_NE (&shown(), &editor->view());

    // The other copy's view offers the way back first, above a separator; its chip names it.
    const auto menu = menuOf (shown());
    const auto rows = rowsOf (menu);
    ASSERT_GE (rows.size(), 2u);
    EXPECT_EQ (rows[0].text, "Back to This Window's Copy");
    EXPECT_TRUE (rows[1].separator);
    EXPECT_TRUE (vlm::test::itemOf (menu, "Keys 2")->isTicked);
    // The chip takes its text in the timer pass, so the test runs one by hand instead of waiting
    // for the timer.
    shown().timerCallback();
    EXPECT_EQ (shown().copyChip.text, "Keys 2");

    pick (menu, "Back to This Window's Copy");
    EXPECT_EQ (&shown(), &editor->view());
    EXPECT_EQ (itemTexts (menuOf (shown()))[0], "Keys"); // no way back from the window's own copy
}

TEST_F (CopyMenu, ACopyThatClosedWhileTheMenuWasOpenIsLeftAlone)
{
    const auto menu = menuOf (shown());
    // The menu still lists this copy, so the choice below reaches an item whose processor no
    // longer exists.
    other.reset();
    pick (menu, "Keys 2");
    EXPECT_EQ (&shown(), &editor->view());
    pick (menu, "Keys"); // the shown copy: nothing changes either
    EXPECT_EQ (&shown(), &editor->view());
}

TEST_F (CopyMenu, AChoiceAfterTheViewHasGoneDoesNothing)
{
    auto view = std::make_unique<VlmView> (*own);
    bool asked = false;
    // This view stands outside any editor, so the test supplies the switch callback itself and can
    // see whether a late choice still calls it.
    view->sizer.showCopy = [&asked] (VlmProcessor&) { asked = true; };
    const auto menu = menuOf (*view);
    view.reset();
    pick (menu, "Keys 2");
    EXPECT_FALSE (asked);
}

TEST_F (CopyMenu, TheChipShowsOnlyInAWindowAndHidesWhileTheNameBoxShows)
{
    // No editor owns this view, so there is no window in which to switch copies and the chip stays
    // hidden.
    VlmView bare (*own);
    bare.timerCallback();
    EXPECT_FALSE (bare.copyChip.isVisible());

    auto& view = shown();
    view.timerCallback();
    EXPECT_TRUE (view.copyChip.isVisible());
    EXPECT_EQ (view.copyChip.text, "Keys");
    EXPECT_EQ (view.copyChip.inset, 7);
    // The box lies exactly over the chip's visible part: same left and right edges, with the
    // chip's inset of 7 taken off top and bottom.
    EXPECT_EQ (view.copyNameBox.getBounds(), view.copyChip.getBounds().reduced (0, 7));

    view.beginCopyName();
    EXPECT_TRUE (view.copyNameBox.isVisible());
    EXPECT_FALSE (view.copyChip.isVisible());
    EXPECT_EQ (view.copyNameBox.getText(), "Keys"); // the given name, not the display name
}

TEST_F (CopyMenu, AnotherCopysRenameReachesTheChipWithinEightPasses)
{
    auto& view = shown();
    view.timerCallback();
    // The name is set on the processor directly, so no view is told and the chip must notice it in
    // a timer pass.
    own->setGivenName ("Lead");
    int passes = 0;
    // The limit of 20 ends the loop if the new name never arrives, and the check on the text then
    // reports it.
    while (view.copyChip.text != "Lead" && passes < 20)
    {
        view.timerCallback();
        ++passes;
    }
    EXPECT_EQ (view.copyChip.text, "Lead");
    EXPECT_LE (passes, 8);
    EXPECT_GE (passes, 2); // not recomputed on every pass
}

TEST_F (CopyMenu, TheNameBoxStopsAtFortyCharacters)
{
    auto& view = shown();
    view.beginCopyName();
    // Inserted at the caret like typed text, so the box's own length limit applies: 45 characters
    // go in and 40 remain.
    view.copyNameBox.insertTextAtCaret (juce::String::repeatedString ("n", 45));
    EXPECT_EQ (view.copyNameBox.getText().length(), 40);
}

TEST_F (CopyMenu, ReturnStoresTheTrimmedNameAndEscapeKeepsTheOldOne)
{
    auto& view = shown();
    view.beginCopyName();
    // The same padded text is used for both keys, so only the key decides whether the name
    // changes.
    view.copyNameBox.setText ("  Bass  ");
    view.copyNameBox.onEscapeKey();
    EXPECT_EQ (own->getGivenName(), "Keys");
    EXPECT_FALSE (view.copyNameBox.isVisible());
    EXPECT_TRUE (view.copyChip.isVisible());

    view.beginCopyName();
    view.copyNameBox.setText ("  Bass  ");
    view.copyNameBox.onReturnKey();
    EXPECT_EQ (own->getGivenName(), "Bass");
    EXPECT_EQ (view.copyChip.text, "Bass"); // refreshed at once
    EXPECT_FALSE (view.copyNameBox.isVisible());
}

TEST_F (CopyMenu, AClearedNameFallsBackToTheStripName)
{
    juce::AudioProcessor::TrackProperties strip;
    // The host's track name is the fallback. It shows once the given name is empty, while the
    // given name itself stays empty and isn't overwritten by it.
    strip.name = "Strip A";
    own->updateTrackProperties (strip);
    auto& view = shown();
    view.beginCopyName();
    view.copyNameBox.setText ({});
    view.copyNameBox.onReturnKey();
    EXPECT_EQ (own->getGivenName(), "");
    EXPECT_EQ (view.copyChip.text, "Strip A");
}

TEST_F (CopyMenu, ANameBeingTypedIsStoredWhenTheWindowCloses)
{
    editor->view().beginCopyName();
    editor->view().copyNameBox.setText ("Lead");
    // Neither Return nor Escape was pressed, so closing the window counts as accepting the text.
    // The processor outlives the editor and can be asked afterwards.
    editor.reset();
    EXPECT_EQ (own->getGivenName(), "Lead");
}
