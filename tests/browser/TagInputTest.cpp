/*
 * Exercises the tag field on its own, without a window. Text set in the entry rebuilds the
 * suggestions from the known tags, a key or commitFromEntry moves a suggestion or the typed text
 * into chosen, and resized lays the chosen tags out as chips. The later tests check that commas
 * split text into tags, that the tags stay within 256 characters together with their commas, and
 * that they come back unchanged from preset text.
 */
#include "BrowserFixture.h"
#include "presets/PresetFiles.h"
#include "presets/PresetMeta.h"

using namespace vlm::test;

class TagInputTest : public ProductLook
{
protected:
    TagInputTest()
    {
        // The order matters to the tests, since suggestions keep it. Profile has "fi" in the
        // middle, which shows that matching is not limited to the start of a tag.
        tags.known = { "Filter", "fifth", "Live", "Pad", "Profile", "Warm" };
        tags.setBounds (0, 0, 320, 125);
    }

    void type (const juce::String& text)
    {
        tags.entry.setText (text, true);
        pump (10);
    }

    // Passes the key as a listener of the entry would get it. True means the key was used up;
    // false leaves it to the editor or to focus traversal.
    bool key (const juce::KeyPress& k) { return tags.keyPressed (k, &tags.entry); }

    fwk::ui::TagInput tags;
};

// At scale 1 the room is (height - 48 + 0.5 - 5) / 16, rounded down and held between 1 and 5.
// Height 84 gives 1.97, so 1, and 85 gives 2.03, so 2. Height 48 leaves no room and still answers
// 1; 400 stops at 5.
TEST_F (TagInputTest, CapacityTable)
{
    const std::pair<int, int> cases[] = { { 48, 1 },  { 84, 1 },  { 85, 2 }, { 116, 3 },
                                          { 117, 4 }, { 133, 5 }, { 400, 5 } };
    for (const auto& [height, expected] : cases)
    {
        tags.setSize (320, height);
        EXPECT_EQ (tags.capacity(), expected) << height;
    }
    tags.scale = 2.0f;
    tags.setSize (640, 266); // (266 - 96 + 0.5 - 10) / 32 = 5.01
    EXPECT_EQ (tags.capacity(), 5);
    tags.setSize (640, 265);
    EXPECT_EQ (tags.capacity(), 4);
}

TEST_F (TagInputTest, SuggestionsSkipChosenAndRespectCapacity)
{
    type ("fi");
    EXPECT_EQ (tags.suggestions, juce::StringArray ({ "Filter", "fifth", "Profile" }));
    EXPECT_EQ (tags.selected, 0);
    tags.chosen = { "Filter" };
    // The test wrote chosen directly, so it asks for the rebuild itself; the entry still holds
    // "fi".
    tags.rebuildSuggestions();
    EXPECT_EQ (tags.suggestions, juce::StringArray ({ "fifth", "Profile" }));
    tags.setSize (320, 84); // room for one
    tags.rebuildSuggestions();
    EXPECT_EQ (tags.suggestions, juce::StringArray ({ "fifth" }));
    type ("   ");
    EXPECT_TRUE (tags.suggestions.isEmpty());
    EXPECT_EQ (tags.selected, -1);
}

// Typing preselects the first suggestion, so a commit takes "Filter" rather than "fi". Up moves
// the selection to -1, and then the typed text itself becomes the tag.
TEST_F (TagInputTest, ReturnOrCommaTakesThePreselectedCompletionUpTakesTheText)
{
    type ("fi");
    tags.commitFromEntry(); // what Return does
    EXPECT_EQ (tags.chosen, juce::StringArray ({ "Filter" }));
    EXPECT_EQ (tags.entry.getText(), "");

    type ("fi");
    EXPECT_TRUE (key (juce::KeyPress (',', {}, ',')));
    EXPECT_EQ (tags.chosen, juce::StringArray ({ "Filter", "fifth" }));

    type ("fi");
    EXPECT_TRUE (key (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (tags.selected, -1);
    tags.commitFromEntry();
    EXPECT_EQ (tags.chosen, juce::StringArray ({ "Filter", "fifth", "fi" }));
}

// The selection runs from -1, meaning the typed text, to the last index, here 2, and does not
// wrap. With no suggestions an arrow is still used up but leaves -1 in place.
TEST_F (TagInputTest, ArrowsStopAtTheEnds)
{
    type ("f");
    ASSERT_EQ (tags.suggestions.size(), 3);
    const std::pair<int, int> steps[] = { { juce::KeyPress::downKey, 1 }, { juce::KeyPress::downKey, 2 },
                                          { juce::KeyPress::downKey, 2 }, { juce::KeyPress::upKey, 1 },
                                          { juce::KeyPress::upKey, 0 },   { juce::KeyPress::upKey, -1 },
                                          { juce::KeyPress::upKey, -1 } };
    for (const auto& [code, expected] : steps)
    {
        EXPECT_TRUE (key (juce::KeyPress (code)));
        EXPECT_EQ (tags.selected, expected);
    }
    type ("zzz");
    EXPECT_TRUE (key (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (tags.selected, -1);
}

TEST_F (TagInputTest, TabAddsACompletionOrMovesOn)
{
    const juce::KeyPress tab (juce::KeyPress::tabKey);
    type ("zzz");
    EXPECT_FALSE (key (tab));
    EXPECT_TRUE (tags.chosen.isEmpty());
    type ("wa");
    // Even with nothing selected, Tab takes the first completion, where Return would take the
    // text.
    tags.selected = -1;
    EXPECT_TRUE (key (tab));
    EXPECT_EQ (tags.chosen, juce::StringArray ({ "Warm" }));
}

TEST_F (TagInputTest, BackspaceRemovesTheLastChipOnlyFromAnEmptyEntry)
{
    const juce::KeyPress backspace (juce::KeyPress::backspaceKey);
    int changes = 0;
    tags.onChange = [&changes] { ++changes; };
    tags.addTag ("One");
    tags.addTag ("Two");
    type ("x");
    // The entry holds a character, so the key is left for the editor to delete it and no chip
    // goes.
    EXPECT_FALSE (key (backspace));
    EXPECT_EQ (tags.chosen.size(), 2);
    type ("");
    EXPECT_TRUE (key (backspace));
    EXPECT_EQ (tags.chosen, juce::StringArray ({ "One" }));
    // Two additions and one removal; typing in the entry does not count as a change.
    EXPECT_EQ (changes, 3);
    EXPECT_TRUE (key (backspace));
    EXPECT_FALSE (key (backspace));
}

TEST_F (TagInputTest, AddTagTrimsAndRefusesDuplicatesCaseCounts)
{
    tags.addTag ("  Pad ");
    tags.addTag ("Pad");
    tags.addTag ("pad");
    tags.addTag ("   ");
    EXPECT_EQ (tags.chosen, juce::StringArray ({ "Pad", "pad" }));
    // Indices outside the list are ignored.
    tags.removeTag (5);
    tags.removeTag (-1);
    EXPECT_EQ (tags.chosen.size(), 2);
}

TEST_F (TagInputTest, ChipsFillTwoRowsAndTheRestStayUnplaced)
{
    // Not all thirty get in, because of the 256 characters: ten tags of 12 and nine of 13 with 18
    // commas make 255. The checks below therefore compare with chosen.size(), not with 30.
    for (int i = 0; i < 30; ++i)
        tags.addTag ("tag number " + juce::String (i));
    tags.resized();
    const float left = 6.5f, right = 320.0f - 0.5f - 6.0f;
    // The chip box is the lowest 48 pixels, so the rows start at 82.5 and 102.5: a chip is 16 high
    // with a gap of 4.
    const float top0 = 125.0f - 48.0f + 0.5f + 5.0f, top1 = top0 + 20.0f;
    ASSERT_GT (tags.chipRects.size(), 1);
    EXPECT_LT (tags.chipRects.size(), tags.chosen.size());
    float x = left, top = top0;
    for (int i = 0; i < tags.chipRects.size(); ++i)
    {
        const auto chip = tags.chipRects[i];
        // A new y may occur once, for the move to the second row; then the expected x starts at
        // the left edge again.
        if (chip.getY() != top)
        {
            EXPECT_EQ (top, top0) << "a third row at chip " << i;
            top = top1;
            x = left;
        }
        EXPECT_FLOAT_EQ (chip.getX(), x) << i;
        EXPECT_FLOAT_EQ (chip.getY(), top) << i;
        EXPECT_FLOAT_EQ (chip.getWidth(), tags.chipWidth (i)) << i;
        EXPECT_FLOAT_EQ (chip.getHeight(), 16.0f);
        EXPECT_LE (chip.getRight(), right + 0.001f) << i;
        x += chip.getWidth() + 4.0f;
    }
    EXPECT_EQ (top, top1);
    // The next chip would not have fitted on the second row.
    EXPECT_GT (x + tags.chipWidth (tags.chipRects.size()), right);

    // An unplaced chip cannot be removed by the mouse, but stays chosen.
    const int before = tags.chosen.size();
    tags.mouseDown (vlm::test::mouseAt (tags, { 319.0f, 124.0f }));
    EXPECT_EQ (tags.chosen.size(), before);
}

TEST_F (TagInputTest, EntryGoesAfterTheChipsOrToTheSecondRow)
{
    tags.resized();
    EXPECT_EQ (tags.entry.getBounds(), juce::Rectangle<int> (6, 82, 307, 16)); // halves round to even
    tags.addTag ("Pad");
    tags.resized();
    const auto chip = tags.chipRects[0];
    EXPECT_EQ (tags.entry.getX(), juce::roundToInt (chip.getRight() + 4.0f));
    EXPECT_EQ (tags.entry.getY(), 82);
    // The rows lie at 82.5 and 102.5, so 100 tells them apart. The count in each name keeps it
    // unique; a repeated name would be refused and the loop would not end.
    while (tags.chipRects.size() == tags.chosen.size() && tags.chipRects.getLast().getY() < 100.0f)
    {
        tags.addTag ("wide tag " + juce::String (tags.chosen.size()));
        tags.resized();
    }
    // Once the first row is full the entry sits on the second row.
    EXPECT_EQ (tags.entry.getY(), juce::roundToInt (82.5f + 20.0f));
}

TEST_F (TagInputTest, RemoveMarkOfAPlacedChipRemovesIt)
{
    tags.addTag ("One");
    tags.addTag ("Two");
    tags.resized();
    const auto mark = tags.removeMark (0);
    EXPECT_FLOAT_EQ (mark.getRight(), tags.chipRects[0].getRight() - 2.0f);
    EXPECT_FLOAT_EQ (mark.getWidth(), 11.0f);
    tags.mouseDown (vlm::test::mouseAt (tags, mark.getCentre()));
    EXPECT_EQ (tags.chosen, juce::StringArray ({ "Two" }));
}

// The box starts at 125 - 48 = 77, so y 76 falls outside it and 78 inside.
TEST_F (TagInputTest, OnlyTheChipBoxTakesTheMouse)
{
    EXPECT_TRUE (tags.hitTest (10, 100));
    EXPECT_FALSE (tags.hitTest (10, 40)); // the completion list is shut without focus
    EXPECT_FALSE (tags.hitTest (10, 76));
    EXPECT_TRUE (tags.hitTest (10, 78));
}

// Empty pieces and repeats are dropped, so ",, x ," leaves one tag. Pasting into the entry and
// handing the whole text to addTag must give the same result.
TEST_F (TagInputTest, ACommaInPastedTextEndsATagAsATypedCommaDoes)
{
    const struct
    {
        const char* pasted;
        juce::StringArray expected;
    } cases[] = {
        { "rock, pop", { "rock", "pop" } },
        { "a,b,c", { "a", "b", "c" } },
        { ",, x ,", { "x" } },
        { "Pad,Pad, Live", { "Pad", "Live" } },
    };
    for (const auto& c : cases)
    {
        tags.chosen.clear();
        type (c.pasted);
        EXPECT_FALSE (tags.entry.getText().containsChar (',')) << c.pasted;
        // The piece after the last comma may still wait in the entry. No known tag other than Live
        // matches these last pieces, so the preselection cannot swap in a different one.
        tags.commitFromEntry(); // what Return does
        EXPECT_EQ (tags.chosen, c.expected) << c.pasted;

        tags.chosen.clear();
        tags.addTag (c.pasted);
        EXPECT_EQ (tags.chosen, c.expected) << "added whole: " << c.pasted;
    }
}

TEST_F (TagInputTest, ATagPastWhatTheFileKeepsIsRefusedWithTheReason)
{
    juce::StringArray reasons;
    tags.onRefused = [&reasons] (const juce::String& reason) { reasons.add (reason); };
    const auto x = [] (int n) { return juce::String::repeatedString ("x", n); };

    type (x (300));
    EXPECT_FALSE (tags.commitFromEntry());
    EXPECT_TRUE (tags.chosen.isEmpty());
    EXPECT_EQ (reasons, juce::StringArray ({ fwk::ui::TagInput::tooLongReason() }));
    EXPECT_EQ (reasons[0], "This tag doesn't fit: the tags keep 256 characters in all.");

    // Two tags and the comma between them fill the 256 characters exactly; one more does not fit.
    EXPECT_TRUE (tags.addTag (x (127)));
    EXPECT_TRUE (tags.addTag (juce::String::repeatedString ("y", 128)));
    // One more letter brings a comma with it, which would make 258.
    EXPECT_FALSE (tags.addTag ("z"));
    EXPECT_EQ (tags.chosen.size(), 2);
    EXPECT_EQ (reasons.size(), 2);
}

// The limits meet here: 100 + 1 + 153 characters and two commas make exactly 256, while 200 and
// 100 with a comma make 301, so the second tag is refused.
TEST_F (TagInputTest, EveryTagTheEntryTakesComesBackFromTheFileAsItWasChosen)
{
    const juce::StringArray entries[] = {
        { "rock, pop" },
        { "a,b,c", "d" },
        { juce::String::repeatedString ("x", 256) },
        { juce::String::repeatedString ("x", 300) },
        { juce::String::repeatedString ("x", 200), juce::String::repeatedString ("y", 100) },
        { juce::String::repeatedString ("x", 100), "y", juce::String::repeatedString ("z", 153) },
        { juce::String::fromUTF8 ("caf\xc3\xa9, \xe2\x99\xa9") },
    };
    for (const auto& typed : entries)
    {
        tags.chosen.clear();
        for (const auto& t : typed)
        {
            type (t);
            tags.commitFromEntry();
        }
        fwk::params::preset::Meta meta;
        meta.name = "Round Trip";
        meta.tags = tags.chosen;
        const auto text = fwk::params::preset::wrap (juce::ValueTree ("STATE"), meta, "Velmora", 1);
        const auto back = fwk::params::preset::metaOf (fwk::params::preset::parse (text, "Velmora"));
        // Compared with chosen, not with what was typed, since a commit may refuse a tag or
        // complete it: "d" matches the known tag Pad and becomes that.
        EXPECT_EQ (back.tags, tags.chosen) << typed.joinIntoString ("|").substring (0, 40);
        for (const auto& tag : tags.chosen)
            EXPECT_FALSE (tag.containsChar (',')) << tag;
    }
}
