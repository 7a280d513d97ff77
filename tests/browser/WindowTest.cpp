/*
 * Runs the browser inside a real desktop window to check what depends on keyboard focus, key
 * routing and popup menus. The fixture puts the browser in a backdrop, shows it in front and
 * focuses the search field; key then sends presses through the peer of the window. Tests use focus
 * to take the focus themselves and holds to check that the browser moved it. Menus and focus
 * changes arrive through the message loop, so the tests wait for them instead of checking at once.
 */
#include "BrowserFixture.h"
#include "MenuWalk.h"
#include "ui_kit/DesktopWindows.h"
#include "ui_kit/Theme.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
const juce::KeyPress escape (juce::KeyPress::escapeKey);

/** The view's backdrop round the panel, as the main view shows it. */
struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (fwk::ui::theme::current()->backdropTop); }
};
} // namespace

/** The browser in a real window, as the main view shows it: its keys go through the window's
    peer to whatever holds the keyboard focus. */
class BrowserWindowTest : public BrowserTest
{
protected:
    BrowserWindowTest()
    {
        fill (sampleRows(), { "archive" });
        browser.onClose = [this] { ++closes; };
        window.addAndMakeVisible (browser);
        browser.setTopLeftPosition (24, 24);
        // The browser is 336 by 480, so this leaves a border of 24 on each side.
        window.setBounds (120, 120, 384, 528);
        showInFront (window);
        pump (100);
        // The result is not asserted, since GoogleTest's fatal checks cannot be used in a
        // constructor; tests that depend on the focus check it themselves.
        focus (browser.searchField);
    }

    ~BrowserWindowTest() override
    {
        // The browser belongs to the base class and outlives this window, so it is taken out
        // before the window is destroyed.
        window.removeChildComponent (&browser);
        window.removeFromDesktop();
    }

    /** Gives the component the focus and waits until it holds: other processes may take it. */
    bool focus (juce::Component& c)
    {
        // Up to ten tries of 500 ms, about five seconds in all, raising the window again before
        // each grab.
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            window.toFront (true);
            c.grabKeyboardFocus();
            if (runUntil ([&c] { return c.hasKeyboardFocus (false); }, 500))
                return true;
        }
        return false;
    }

    // Waits without grabbing, so a true result means that the browser gave the focus to this
    // component by itself.
    bool holds (juce::Component& c)
    {
        return runUntil ([&c] { return c.hasKeyboardFocus (false); }, vlm::test::kPatienceMs);
    }

    /** A key pressed in the window: to the focused component, its listeners and parents. */
    void key (const juce::KeyPress& k)
    {
        ASSERT_NE (window.getPeer(), nullptr);
        window.getPeer()->handleKeyPress (k);
        // JUCE text editors post their Return and Escape messages, so the effect of a key may come
        // after handleKeyPress returns.
        pump (20);
    }

    Backdrop window;
    int closes = 0;
};

// Each card must take the focus on opening, or its keys would go to the search field behind it.
// There Escape asks the owner to close, so closes staying at 0 shows that the card used the key.
TEST_F (BrowserWindowTest, ACardTakesTheFocusAndGivesItBack)
{
    ASSERT_TRUE (holds (browser.searchField));
    browser.askToDelete ("u:Mine", "Mine");
    EXPECT_TRUE (holds (browser.deleteCard));
    key (escape);
    EXPECT_FALSE (browser.deleteCard.isVisible());
    EXPECT_TRUE (holds (browser.searchField));
    EXPECT_EQ (closes, 0);

    browser.showImportRefusals ({ "a.vlmpack: damaged." }, 0);
    EXPECT_TRUE (holds (browser.noticeCard));
    key (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (browser.noticeCard.isVisible());
    EXPECT_TRUE (holds (browser.searchField));

    browser.askDeleteFolder ("User/Live");
    EXPECT_TRUE (holds (browser.folderDeleteCard));
    key (escape);
    EXPECT_TRUE (holds (browser.searchField));
    EXPECT_EQ (closes, 0);
}

// One Escape undoes one layer: folder form, then browser; later replace card, then save form.
// closes reaches 1 in the first half and must still be 1 at the end, since closing the save form
// does not close the browser.
TEST_F (BrowserWindowTest, EscapeClosesInnermostFirst)
{
    browser.openFolderForm (Browser::FolderForm::create, {}, "Draft");
    ASSERT_TRUE (holds (browser.folderField));
    key (escape); // the folder field closes its form
    EXPECT_EQ (browser.folderForm, Browser::FolderForm::none);
    EXPECT_TRUE (holds (browser.searchField));
    EXPECT_EQ (closes, 0);
    key (escape); // then the search field asks the owner to close
    EXPECT_EQ (closes, 1);

    browser.setSaving (true);
    ASSERT_TRUE (holds (browser.nameField));
    // The proposed name is fully selected on opening, so typing replaces it.
    EXPECT_EQ (browser.nameField.getHighlightedRegion().getLength(), browser.nameField.getText().length());
    browser.onWouldReplace = [] (juce::String) { return true; };
    browser.nameField.setText ("Mine", false);
    browser.commitSave();
    EXPECT_TRUE (holds (browser.replaceCard));
    key (escape); // the replace card first
    EXPECT_TRUE (browser.saving);
    EXPECT_TRUE (holds (browser.nameField));
    key (escape); // then the save form
    EXPECT_FALSE (browser.saving);
    EXPECT_EQ (closes, 1);
}

// Exactly one id is expected, so the arrows move the selection without loading anything; Return
// does the loading.
TEST_F (BrowserWindowTest, ReturnLoadsAndArrowsMoveThroughTheWindow)
{
    std::vector<juce::String> loaded;
    browser.onLoad = [&loaded] (juce::String id) { loaded.push_back (id); };
    key (juce::KeyPress (juce::KeyPress::downKey));
    key (juce::KeyPress (juce::KeyPress::downKey));
    key (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (loaded, std::vector<juce::String> { "u:Mine" });
}

TEST_F (BrowserWindowTest, TagCompletionsShowWhileTheEntryHasTheFocus)
{
    browser.currentId = "u:Live/Opening";
    browser.setSaving (true);
    ASSERT_TRUE (focus (browser.tagInput.entry));
    browser.tagInput.entry.setText ("i", true);
    pump (30);
    // Intro also contains an "i", but it came with the current row and is already chosen, so it is
    // left out.
    EXPECT_EQ (browser.tagInput.suggestions, juce::StringArray ({ "Filter", "Live" }));
    ASSERT_TRUE (browser.tagInput.listShown());
    const auto first = browser.tagInput.suggestionRow (0);
    // Without focus the list is shut and the area above the chip box lets the mouse through; while
    // the list shows, its rows must take clicks.
    EXPECT_TRUE (browser.tagInput.hitTest ((int) first.getCentreX(), (int) first.getCentreY()));
    browser.tagInput.entry.setCaretVisible (false); // a blinking caret would make the picture flicker
    expectMatchesReference (browser.createComponentSnapshot (browser.getLocalBounds()), "browser-save-suggestions",
                            juce::Image (juce::Image::ARGB, 336, 480, true));

    // Row 1 is Live: it goes after the two tags of the row, and the typed "i" is cleared.
    browser.tagInput.mouseDown (mouseAt (browser.tagInput, browser.tagInput.suggestionRow (1).getCentre()));
    EXPECT_EQ (browser.tagInput.chosen, juce::StringArray ({ "Show", "Intro", "Live" }));
    EXPECT_EQ (browser.tagInput.entry.getText(), "");
}

// The button stays down while the menu is open and comes up again when it closes, even if nothing
// was picked.
TEST_F (BrowserWindowTest, MoreMenuPressesItsButtonWhileOpen)
{
    int chosen = 0;
    browser.setMoreMenu ([&chosen] (juce::PopupMenu& m)
                         { m.addItem ("Import" + juce::String::fromUTF8 ("\xe2\x80\xa6"), [&chosen] { ++chosen; }); },
                         "Import, export as a pack, or show in Finder.");
    browser.showMoreMenu();
    // The menu opens asynchronously, so wait for its window before looking at the button.
    ASSERT_TRUE (runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    EXPECT_TRUE (browser.moreButton.getToggleState());
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (runUntil ([this] { return ! browser.moreButton.getToggleState(); }, vlm::test::kPatienceMs));
    EXPECT_EQ (chosen, 0);
}

// Closing the menu without a choice must still answer, and answer once; otherwise the code waiting
// for the callback would get no reply.
TEST_F (BrowserWindowTest, DismissedImportPromptAnswersCancel)
{
    std::vector<Browser::ImportChoice> answers;
    browser.promptImportConflict ("Live Set", [&answers] (Browser::ImportChoice c) { answers.push_back (c); });
    EXPECT_TRUE (answers.empty()); // the call returns at once
    ASSERT_TRUE (runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    const auto* menu = openMenuWindow();
    // Half of 336 by 480, the middle of the browser; the left edge of the menu has to lie within
    // 40 pixels of it.
    const auto centre = browser.localPointToGlobal (juce::Point<int> (168, 240));
    EXPECT_LE (std::abs (menu->getScreenBounds().getX() - centre.x), 40);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (runUntil ([&answers] { return ! answers.empty(); }, vlm::test::kPatienceMs));
    EXPECT_EQ (answers, std::vector<Browser::ImportChoice> { Browser::ImportChoice::Cancel });
}

TEST_F (BrowserWindowTest, MoveGlyphOpensTheMoveMenu)
{
    auto* line = dynamic_cast<Browser::RowComponent*> (browser.list.getComponentForRowNumber (4)); // Mine
    ASSERT_NE (line, nullptr);
    // The click point comes from moveArea, so the line is repainted and given time before that
    // area is checked and used.
    line->repaint();
    pump (50);
    ASSERT_FALSE (line->moveArea.isEmpty());
    press (*line, line->moveArea.getCentre());
    ASSERT_TRUE (runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    juce::PopupMenu::dismissAllActiveMenus();
    // Lets the dismissed menu finish while the browser and its window still exist.
    pump (50);
}

TEST_F (BrowserWindowTest, OpenBrowserHasItsSearchFieldFocused)
{
    browser.currentId = "u:Mine";
    browser.rows[0].favourite = true;
    // The favourite was set straight on the row, so the list has to be rebuilt to show it.
    browser.rebuildItems();
    browser.setVisible (false);
    browser.setVisible (true); // opened as the owner opens it: shown, then the search field focused
    ASSERT_TRUE (focus (browser.searchField));
    browser.searchField.setText ("a", true);
    pump (30);
    // Three headings with one row under each. Mine and Opening have no "a" in their names and
    // match through their author.
    EXPECT_EQ (browser.items.size(), 6u); // Factory: Bright Pad; User: Mine (Ana); Live: Opening (Ana)
    browser.searchField.setCaretVisible (false);
    const auto picture = window.createComponentSnapshot (window.getLocalBounds());
    // An ordinary run only renders the picture; the file in the docs is rewritten when the
    // variable is set to 1.
    if (juce::SystemStats::getEnvironmentVariable ("VELMORA_WRITE_SCREENSHOT", {}) == "1")
    {
        const auto file = testDataFolder().getParentDirectory().getParentDirectory().getChildFile (
            "docs/screenshots/preset-browser.png");
        // A JUCE FileOutputStream appends to an existing file, so an old picture would stay in
        // front of the new one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (picture, out));
    }
}

// The keys travel through the focused entry here, unlike in the tests that call keyPressed
// directly. The comma must be used up on the way, or it would end up in the entry after Filter is
// taken.
TEST_F (BrowserWindowTest, TagKeysThroughTheWindow)
{
    browser.setSaving (true);
    ASSERT_TRUE (focus (browser.tagInput.entry));
    key (juce::KeyPress ('f', {}, 'f'));
    key (juce::KeyPress ('i', {}, 'i'));
    EXPECT_EQ (browser.tagInput.entry.getText(), "fi");
    EXPECT_EQ (browser.tagInput.suggestions, juce::StringArray ({ "Filter" }));
    key (juce::KeyPress (',', {}, ','));
    EXPECT_EQ (browser.tagInput.chosen, juce::StringArray ({ "Filter" }));
    EXPECT_EQ (browser.tagInput.entry.getText(), "");

    key (juce::KeyPress ('x', {}, 'x'));
    key (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (browser.tagInput.chosen, juce::StringArray ({ "Filter", "x" }));
    key (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (browser.tagInput.chosen, juce::StringArray ({ "Filter" }));

    key (juce::KeyPress (juce::KeyPress::tabKey)); // no completions: the focus moves on
    EXPECT_FALSE (browser.tagInput.entry.hasKeyboardFocus (false));
    EXPECT_EQ (browser.tagInput.chosen, juce::StringArray ({ "Filter" }));
}
