/*
 * These tests cover the cards laid over the browser: delete, folder delete and import notice, and
 * the menu for import conflicts. A card is opened through the browser, which stores what is
 * pending, then answered by button, key or a click at a chosen point. Layout checks compare exact
 * pixel positions, so they depend on the panel size set by the fixture or by the test. Button
 * clicks are posted and need the message loop pumped, while direct key and mouse calls take effect
 * at once.
 */
#include "BrowserFixture.h"
#include "MenuWalk.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
juce::Rectangle<int> rect (int x, int y, int w, int h)
{
    return { x, y, w, h };
}
} // namespace

// Sizes scale with the panel's width alone; the height only centres the card. At 504 the scale is
// 1.5, so the card is 396 x 162 and starts at (504 - 396) / 2 = 54 and (500 - 162) / 2 = 169. The
// buttons are 117 wide and 9 apart round 252, which puts them at 130.5 and 256.5, rounded up to
// 131 and 257. Their bottom edge sits 12 scaled pixels above the card's, here 18.
TEST_F (BrowserTest, DeleteCardGeometryTable)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<float> card;
        juce::Rectangle<int> dismiss, confirm;
    };
    // At 336 wide the card is 264 x 108 with two 78 x 22 buttons 6 apart round its centre.
    const Case cases[] = {
        { 336, 480, { 36.0f, 186.0f, 264.0f, 108.0f }, rect (87, 260, 78, 22), rect (171, 260, 78, 22) },
        { 672, 900, { 72.0f, 342.0f, 528.0f, 216.0f }, rect (174, 490, 156, 44), rect (342, 490, 156, 44) },
        { 504, 500, { 54.0f, 169.0f, 396.0f, 162.0f }, rect (131, 280, 117, 33), rect (257, 280, 117, 33) },
    };
    for (const auto& c : cases)
    {
        browser.setSize (c.width, c.height);
        browser.askToDelete ("u:Mine", "Mine");
        const auto& card = browser.deleteCard;
        // The component covers the whole panel and the card is drawn area inside it, so a click
        // beside the card still reaches it and can dismiss it.
        EXPECT_EQ (card.getBounds(), browser.getLocalBounds());
        EXPECT_EQ (card.cardArea(), c.card) << c.width;
        EXPECT_EQ (card.dismissButton.getBounds(), c.dismiss) << c.width;
        EXPECT_EQ (card.confirmButton.getBounds(), c.confirm) << c.width;
    }
}

TEST_F (BrowserTest, DeleteCardAnswers)
{
    std::vector<juce::String> deleted;
    browser.onDelete = [this, &deleted] (juce::String id)
    {
        // The owner empties the list inside the call, and the id is read after that.
        fill ({});
        deleted.push_back (id);
    };
    fill (sampleRows());
    browser.askToDelete ("u:Mine", "Mine");
    EXPECT_EQ (browser.pendingDeleteId, "u:Mine");
    EXPECT_EQ (browser.deleteCard.titleText(), "Delete this preset?");
    EXPECT_EQ (browser.deleteCard.targetName, "Mine");

    auto& card = browser.deleteCard;
    card.mouseDown (mouseAt (card, card.cardArea().getCentre())); // inside the card: nothing
    // Return is not accepted as a yes, so a stray key press can't delete.
    EXPECT_FALSE (card.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (card.isVisible());
    // The card starts at (36, 186), so this point is outside it and counts as a cancel, which also
    // clears the pending id.
    card.mouseDown (mouseAt (card, { 3.0f, 3.0f }));
    EXPECT_FALSE (card.isVisible());
    EXPECT_TRUE (deleted.empty());
    EXPECT_EQ (browser.pendingDeleteId, "");

    browser.askToDelete ("u:Mine", "Mine");
    card.confirmButton.triggerClick();
    pump (10);
    EXPECT_EQ (deleted, std::vector<juce::String> { "u:Mine" });
    EXPECT_FALSE (card.isVisible());
}

// The card doesn't hide itself; its owner's cancel callback does. Without one, Escape is still
// consumed but the card stays up.
TEST_F (BrowserTest, UnsetCardCallbackLeavesTheCardUp)
{
    browser.deleteCard.onCancel = nullptr;
    browser.askToDelete ("u:Mine", "Mine");
    EXPECT_TRUE (browser.deleteCard.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (browser.deleteCard.isVisible());
}

TEST_F (BrowserTest, FolderCardGrowsOnlyForWiderPlurals)
{
    browser.askDeleteFolder ("User/Live");
    auto& card = browser.folderDeleteCard;
    // The target is set directly because the browser has no rows here and would count none.
    card.setTarget ("Live", 3, 1.0f);
    EXPECT_EQ (card.keepGrowth(), 0);
    EXPECT_FLOAT_EQ (card.cardArea().getWidth(), 300.0f);
    // Buttons: 84 wide, 7 apart, centred: 3 * 84 + 14 = 266 from 168 - 133; top round (294 - 13) - 22.
    EXPECT_EQ (card.dismissButton.getBounds(), rect (35, 259, 84, 22));
    EXPECT_EQ (card.keepButton.getBounds(), rect (126, 259, 84, 22));
    EXPECT_EQ (card.deleteAllButton.getBounds(), rect (217, 259, 84, 22));
    EXPECT_EQ (card.deleteAllButton.getButtonText(), "DELETE 3");

    // The open card takes the new noun at once, without its target being set again.
    browser.setNoun ("automation", "automations");
    const int grow = card.keepGrowth();
    EXPECT_GT (grow, 0);
    EXPECT_EQ (card.keepButton.getButtonText(), "KEEP AUTOMATIONS");
    EXPECT_EQ (card.keepButton.getWidth(), 84 + grow);
    // The card widens with the button but stops at 316, which leaves 20 of the panel's 336.
    EXPECT_FLOAT_EQ (card.cardArea().getWidth(), std::min (300.0f + (float) grow, 316.0f));
    EXPECT_EQ (card.messageText(),
               juce::String::fromUTF8 ("3 automations inside \xe2\x80\x94 keep them or delete them."));

    // The hidden keep button leaves no gap: the other two are centred again, from 168 - 87.5 =
    // 80.5, rounded to 81.
    card.setTarget ("Empty", 0, 1.0f);
    EXPECT_FALSE (card.keepButton.isVisible());
    EXPECT_EQ (card.deleteAllButton.getButtonText(), "DELETE");
    EXPECT_EQ (card.messageText(), "This empty folder will be removed.");
    // Two buttons only: 2 * 84 + 7 = 175 centred on 168.
    EXPECT_EQ (card.dismissButton.getBounds(), rect (81, 259, 84, 22));
    EXPECT_EQ (card.deleteAllButton.getBounds(), rect (172, 259, 84, 22));
}

TEST_F (BrowserTest, NoticeCardTextsAndGeometry)
{
    int focusBacks = 0;
    juce::StringArray seven;
    for (int i = 1; i <= 7; ++i)
        seven.add ("file" + juce::String (i) + ".vlmpreset: not a preset of this plug-in.");
    // No refusals means no notice, however many files were imported.
    browser.showImportRefusals ({}, 5);
    EXPECT_FALSE (browser.noticeCard.isVisible());

    browser.showImportRefusals (seven, 3);
    auto& card = browser.noticeCard;
    ASSERT_TRUE (card.isVisible());
    EXPECT_EQ (card.title, "7 files weren't imported");
    EXPECT_TRUE (card.body.endsWith ("\nAnd 1 more.\nThe rest came in."));
    const auto area = card.cardArea();
    EXPECT_FLOAT_EQ (area.getWidth(), 312.0f); // 336 - 24: the 330 never wins
    const float bodyHeight = card.layoutOf (312.0f - 28.0f).getHeight();
    // The body has at least eight lines: six reasons, the line for the seventh and the closing
    // sentence.
    EXPECT_GT (bodyHeight, 8 * 10.0f);
    EXPECT_FLOAT_EQ (area.getHeight(), std::min (480.0f - 24.0f, bodyHeight + 80.0f));
    EXPECT_EQ (card.okButton.getBounds(), rect (juce::roundToInt (area.getRight() - 14.0f) - 78,
                                                juce::roundToInt (area.getBottom() - 12.0f) - 22, 78, 22));

    card.mouseDown (mouseAt (card, area.getCentre()));
    EXPECT_TRUE (card.isVisible());
    // A notice has nothing to confirm, so Return closes it, unlike the delete card.
    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (card.isVisible());
    ++focusBacks;

    browser.showImportRefusals ({ "one.vlmpack: damaged." }, 0);
    EXPECT_EQ (card.title, "This file wasn't imported");
    EXPECT_EQ (card.body, "one.vlmpack: damaged.");
    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (card.isVisible());
    EXPECT_EQ (focusBacks, 1);
}

TEST_F (BrowserTest, NoticeCardHeightIsCappedByThePanel)
{
    // The cap is 160 - 24 = 136. With 80 taken by the rest of the card, a body taller than 56
    // reaches it.
    browser.setSize (336, 160);
    juce::StringArray many;
    for (int i = 0; i < 6; ++i)
        many.add ("a rather long file name number " + juce::String (i) + ".vlmpreset: it is damaged beyond reading.");
    browser.showImportRefusals (many, 0);
    EXPECT_FLOAT_EQ (browser.noticeCard.cardArea().getHeight(), 160.0f - 24.0f);
}

TEST (BrowserImportPrompt, MenuAndAnswers)
{
    const auto menu = Browser::importConflictMenu ("Live Set");
    EXPECT_EQ (itemsOf (menu), (std::vector<std::string> { "[\"Live Set\" already exists]", "Merge", "Replace",
                                                           "Keep Both", "-", "Cancel" }));
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator && it.getItem().itemID != fwk::ui::kMenuHeaderItemId)
        {
            ids.push_back (it.getItem().itemID);
            EXPECT_TRUE (it.getItem().isEnabled);
            EXPECT_FALSE (it.getItem().isTicked);
        }
    EXPECT_EQ (ids, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (menu), 0);

    // JUCE menus report 0 when dismissed, so item ids start at 1 while the choices start at 0. A
    // dismissal and an unknown id both count as Cancel.
    const std::pair<int, Browser::ImportChoice> cases[] = {
        { 1, Browser::ImportChoice::Merge },    { 2, Browser::ImportChoice::Replace },
        { 3, Browser::ImportChoice::KeepBoth }, { 4, Browser::ImportChoice::Cancel },
        { 0, Browser::ImportChoice::Cancel },   { 99, Browser::ImportChoice::Cancel },
    };
    for (const auto& [result, choice] : cases)
        EXPECT_EQ (Browser::choiceFor (result), choice) << result;
    EXPECT_EQ ((int) Browser::ImportChoice::Merge, 0);
    EXPECT_EQ ((int) Browser::ImportChoice::Cancel, 3);
}
