// The console menu and the settings menu opened over a real editor window by clicks through the
// X server, and the settings menu's window rows in full screen. With VELMORA_WRITE_SCREENSHOT=1
// the tests keep what the screen showed in docs/screenshots.

#include "editor/FakeInput.h"
#include "editor/MenuRows.h"
#include "editor/OnScreenEditor.h"
#include "editor/VlmEditor.h"

namespace
{
class MenusOnScreen : public vlm::test::OnScreenEditor
{
protected:
    MenusOnScreen() { vlm::test::pump (500); }
    ~MenusOnScreen() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        vlm::test::pump (100);
    }

    /** Keeps the part of the screen around the window as a picture when asked to. */
    void keep (const juce::Image& shot, juce::Rectangle<int> area, const char* name)
    {
        if (juce::SystemStats::getEnvironmentVariable ("VELMORA_WRITE_SCREENSHOT", {}) != "1")
            return;
        const auto file = vlm::test::testDataFolder()
                              .getParentDirectory()
                              .getParentDirectory()
                              .getChildFile ("docs/screenshots")
                              .getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (shot.getClippedImage (area), out);
    }

    /** How many points of the screen's area differ between two pictures. */
    static int changed (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); y += 3)
            for (int x = area.getX(); x < area.getRight(); x += 3)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    }

    vlm::test::FakeInput input;
};
} // namespace

TEST_F (MenusOnScreen, TheConsoleChipOpensTheConsoleMenuAtTheChip)
{
    ASSERT_TRUE (input.ready());
    auto& chip = editor->view().consoleChip;
    const auto before = input.screen();
    ASSERT_TRUE (input.clickUntil (chip, chip.getLocalBounds().getCentre(), [&] { return chip.menuOpen; }));
    vlm::test::pump (600);

    // The menu shows on the screen at the chip (below it, where the screen has room): the picture
    // changed there.
    const auto shot = input.screen();
    const auto window = editor->getScreenBounds();
    const auto chipOnScreen = chip.getScreenBounds();
    const juce::Rectangle<int> below (chipOnScreen.getX() - 10, chipOnScreen.getBottom(), 460, 150);
    const juce::Rectangle<int> above (chipOnScreen.getX() - 10, chipOnScreen.getY() - 150, 460, 150);
    EXPECT_GT (changed (before, shot, below) + changed (before, shot, above), 500);
    keep (shot, window.withTrimmedTop (-30).getUnion (below).expanded (10), "console-menu.png");

    // Once the menu has gone, the chip takes presses again.
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! chip.menuOpen; }, 5000));
}

TEST_F (MenusOnScreen, TheGearOpensTheSettingsMenuAndIsLitWhileItIsOpen)
{
    ASSERT_TRUE (input.ready());
    auto& header = editor->view().header;
    // The header learns where its tools are when it first paints, which a slow build may not have
    // done yet: a click aimed before then lands on the header's corner instead of the gear.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! header.toolRect (fwk::ui::HeaderBar::settingsTool).isEmpty(); }, 10000));
    const auto before = input.screen();
    ASSERT_TRUE (input.clickUntil (header, header.toolRect (fwk::ui::HeaderBar::settingsTool).getCentre().roundToInt(),
                                   [&] { return header.settingsActive; }));
    vlm::test::pump (600);

    const auto shot = input.screen();
    const auto window = editor->getScreenBounds();
    const auto gear = header.getScreenBounds().removeFromRight (34);
    const juce::Rectangle<int> below (gear.getX() - 250, gear.getBottom(), 500, 300);
    EXPECT_GT (changed (before, shot, below), 500);
    keep (shot, window.withTrimmedTop (-30).getUnion (below).expanded (10), "settings-menu.png");

    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! header.settingsActive; }, 5000));
}

TEST_F (MenusOnScreen, InFullScreenSizesAboveTheDisplayAreDisabledAndTheItemLeavesIt)
{
    // A display that takes the view at 1.6 at most.
    screens.screens = { { { 0, 0, 1760, 1100 }, { 0, 25, 1760, 1075 } } };
    editor->setFullScreen (true);
    ASSERT_NE (editor->fullScreenWindow(), nullptr);
    auto& view = editor->view();
    ASSERT_NEAR (view.sizer.maxZoom(), 1.6f, 1.0e-4f);

    juce::PopupMenu menu;
    view.fillSettingsMenu (menu);
    for (const auto& row : vlm::test::rowsOf (vlm::test::subMenuOf (menu, "Window Size")))
    {
        if (row.text.endsWith ("%"))
        {
            EXPECT_EQ (row.enabled, row.text.getIntValue() <= 150) << row;
        }
    }
    const auto* item = vlm::test::itemOf (menu, "Exit Full Screen");
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->shortcutKeyDescription, juce::String::fromUTF8 ("\xe2\x8c\x98") + "F");

    vlm::test::pick (menu, "Exit Full Screen");
    vlm::test::pump (100);
    EXPECT_EQ (editor->fullScreenWindow(), nullptr);
}
