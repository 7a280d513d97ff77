/*
 * Drives the save form of the browser from opening to closing and checks what reaches the owner.
 * The fixture loads sample rows and plays the owner through onSave, which records its four
 * arguments, empties the rows and returns answer. A test opens the form with setSaving (true),
 * writes into the fields and calls commitSave, which sets saveError, raises the replace card or
 * calls onSave. A true reply closes the form; a false one leaves it open with an error.
 */
#include "BrowserFixture.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
struct Saved
{
    juce::String name, author;
    juce::StringArray tags;
    juce::String desc;
};
} // namespace

class SaveFormTest : public BrowserTest
{
protected:
    SaveFormTest()
    {
        fill (sampleRows());
        browser.onSave = [this] (juce::String name, juce::String author, juce::StringArray tags, juce::String desc)
        {
            saved.push_back ({ name, author, tags, desc });
            fill ({}); // the owner refills during the call
            // Read at call time, so a test can turn a refusal into a success between two commits.
            return answer;
        };
    }

    void typeName (const juce::String& text)
    {
        // JUCE posts the change message instead of delivering it at once; without the pump,
        // saveError would not be cleared yet when a test looks at it.
        browser.nameField.setText (text, true);
        pump (10);
    }

    std::vector<Saved> saved;
    bool answer = true;
};

// Name and author are chosen separately. A current row that exists gives the last part of its id
// as the name, so u:Live/Opening proposes Opening and the suggestion is ignored. The author is the
// default one if set, else that of the row.
TEST_F (SaveFormTest, ProposalsTable)
{
    struct Case
    {
        const char* what;
        const char* currentId;
        const char* suggested;
        const char* defaultAuthor;
        const char* name;
        const char* author;
        const char* desc;
        juce::StringArray tags;
    };
    const std::vector<Case> cases {
        { "no current row", "u:gone", "Slot 3", "", "Slot 3", "", "", {} },
        { "no current row, default author", "", "", "Ben", "", "Ben", "", {} },
        { "current row gives its author", "u:Live/Opening", "ignored", "", "Opening", "Ana", "", { "Show", "Intro" } },
        { "the default author wins", "u:Mine", "", "Ben", "Mine", "Ben", "Only mine.", { "Live" } },
    };
    // One browser serves the whole table, so a later opening must replace earlier proposals: the
    // last case expects Live alone, with Show and Intro gone.
    for (const auto& c : cases)
    {
        browser.currentId = c.currentId;
        browser.suggestedName = c.suggested;
        browser.defaultAuthor = c.defaultAuthor;
        browser.setSaving (true);
        EXPECT_TRUE (browser.saving) << c.what;
        EXPECT_EQ (browser.nameField.getText(), c.name) << c.what;
        EXPECT_EQ (browser.authorField.getText(), c.author) << c.what;
        EXPECT_EQ (browser.descField.getText(), c.desc) << c.what;
        EXPECT_EQ (browser.tagInput.chosen, c.tags) << c.what;
        EXPECT_EQ (browser.tagInput.known, juce::StringArray ({ "Filter", "Intro", "Live", "Pad", "Show", "Warm" }))
            << c.what;
        EXPECT_TRUE (browser.nameField.isVisible() && browser.tagInput.isVisible() && browser.saveButton.isVisible());
        browser.setSaving (false);
        EXPECT_FALSE (browser.nameField.isVisible() || browser.tagInput.isVisible() ||
                      browser.cancelButton.isVisible());
    }
}

TEST_F (SaveFormTest, EmptyNameAsksForOneAndTypingClearsIt)
{
    browser.setSaving (true);
    // Spaces alone count as no name: the commit stops before onSave, so nothing is recorded and
    // the form stays open.
    typeName ("   ");
    browser.commitSave();
    EXPECT_EQ (browser.saveError, "Type a name to save this preset.");
    EXPECT_TRUE (saved.empty());
    EXPECT_TRUE (browser.saving);
    typeName ("   x");
    EXPECT_EQ (browser.saveError, "");

    browser.setNoun ("automation", "automations");
    typeName ("");
    browser.commitSave();
    EXPECT_EQ (browser.saveError, "Type a name to save this automation.");
}

TEST_F (SaveFormTest, RefusedSaveKeepsTheFormAndSays)
{
    answer = false;
    browser.setSaving (true);
    typeName ("  New One ");
    browser.authorField.setText (" Ana ", false);
    browser.descField.setText (" Words. ", false);
    browser.commitSave();
    ASSERT_EQ (saved.size(), 1u);
    // The owner receives trimmed text, while the field itself keeps its spaces for the next try.
    EXPECT_EQ (saved[0].name, "New One");
    EXPECT_EQ (saved[0].author, "Ana");
    EXPECT_EQ (saved[0].desc, "Words.");
    EXPECT_EQ (browser.saveError, "This preset couldn't be saved. Try another name.");
    EXPECT_TRUE (browser.saving);
    EXPECT_EQ (browser.nameField.getText(), "  New One ");

    answer = true;
    browser.commitSave();
    // The refused call was recorded too, hence two.
    EXPECT_EQ (saved.size(), 2u);
    EXPECT_FALSE (browser.saving);
    EXPECT_EQ (browser.saveError, "");
    EXPECT_FALSE (browser.nameField.isVisible());
}

TEST_F (SaveFormTest, HalfTypedTagIsSavedToo)
{
    browser.currentId = "u:Mine";
    browser.setSaving (true);
    // This text was not yet made a tag. Saving trims it and puts it after Live, which came with
    // the current row.
    browser.tagInput.entry.setText ("  Encore ", false);
    browser.commitSave();
    ASSERT_EQ (saved.size(), 1u);
    EXPECT_EQ (saved[0].tags, juce::StringArray ({ "Live", "Encore" }));
}

// The question comes before onSave: a true reply from onWouldReplace raises the card and holds the
// save back until it is confirmed.
TEST_F (SaveFormTest, ReplaceQuestionConfirmSavesCancelKeepsTheForm)
{
    std::vector<juce::String> asked;
    browser.onWouldReplace = [&asked] (juce::String name)
    {
        asked.push_back (name);
        return true;
    };
    browser.setSaving (true);
    typeName (" Mine ");
    browser.commitSave();
    EXPECT_EQ (asked, std::vector<juce::String> { "Mine" });
    EXPECT_TRUE (browser.replaceCard.isVisible());
    EXPECT_EQ (browser.replaceCard.targetName, "Mine");
    EXPECT_EQ (browser.replaceCard.titleText(), "Replace this preset?");
    EXPECT_EQ (browser.replaceCard.getBounds(), browser.getLocalBounds());
    EXPECT_TRUE (saved.empty());

    browser.replaceCard.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (browser.replaceCard.isVisible());
    EXPECT_TRUE (browser.saving);
    EXPECT_TRUE (saved.empty());

    browser.commitSave();
    // JUCE posts the click, so the save happens during the pump.
    browser.replaceCard.confirmButton.triggerClick();
    pump (10);
    EXPECT_EQ (saved.size(), 1u);
    EXPECT_FALSE (browser.saving);
}

TEST_F (SaveFormTest, EscapeInAFieldClosesTheFormKeepingItsText)
{
    browser.setSaving (true);
    typeName ("Draft");
    browser.authorField.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pump (10);
    EXPECT_FALSE (browser.saving);
    EXPECT_EQ (browser.nameField.getText(), "Draft");
}

// The fixture sets onSave, so it is cleared here. With no owner to refuse, a commit counts as
// done.
TEST_F (SaveFormTest, UnsetCallbacksAskNothingAndClose)
{
    browser.onSave = nullptr;
    browser.setSaving (true);
    typeName ("Anything");
    browser.commitSave();
    EXPECT_FALSE (browser.saving);
    EXPECT_FALSE (browser.replaceCard.isVisible());
}

TEST_F (SaveFormTest, FormsExcludeEachOther)
{
    browser.openFolderForm (Browser::FolderForm::create, {}, "x");
    browser.setSaving (true);
    EXPECT_EQ (browser.folderForm, Browser::FolderForm::none);
    EXPECT_FALSE (browser.folderField.isVisible());

    browser.onWouldReplace = [] (juce::String) { return true; };
    typeName ("Mine");
    browser.commitSave();
    // The replace card is still up at this point, so the folder form opened next has to clear the
    // save form, both cards and the pending id together.
    browser.askToDelete ("u:Mine", "Mine");
    browser.openFolderForm (Browser::FolderForm::create, {}, {});
    EXPECT_FALSE (browser.saving);
    EXPECT_FALSE (browser.replaceCard.isVisible());
    EXPECT_FALSE (browser.deleteCard.isVisible());
    EXPECT_EQ (browser.pendingDeleteId, "");
}
