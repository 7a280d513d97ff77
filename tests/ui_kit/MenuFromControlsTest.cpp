/*
 * Opens real popup menus from the kit's controls in a desktop window and follows each choice back
 * to its callback. A press makes the control call showMenuFrom, which marks it with menuOpen; the
 * menu appears later through the message loop, so the tests wait for its window, pick with the
 * keyboard and wait again for the answer. Menus and keyboard focus are shared by the whole
 * process, so the fixture closes everything before the next test.
 */
#include "DesktopWindows.h"
#include "KitFixture.h"
#include "SyntheticMouse.h"
#include "platform/MenuWindowLayer.h"
#include "support/TestSupport.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/ShowMenuFrom.h"
#include "ui_kit/TextCaret.h"
#include "ui_kit/Theme.h"

#include <optional>

using vlm::test::press;

namespace
{
using vlm::test::openMenuWindow;

/** Real menus from real controls in a window: the framework shows them asynchronously and the
    result comes back through the message loop. */
class MenuFromControls : public vlm::test::ProductLook
{
protected:
    // The layer is installed before a menu can open, and the pumping gives the window system time
    // to show the owner and hand it the focus.
    MenuFromControls()
    {
        vlm::platform::setMenuWindowLayer (&layer);
        owner.setBounds (100, 100, 400, 200);
        owner.setWantsKeyboardFocus (true);
        vlm::test::showInFront (owner);
        owner.grabKeyboardFocus();
        vlm::test::pump (300);
    }

    ~MenuFromControls() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        vlm::test::runUntil ([] { return openMenuWindow() == nullptr; }, 2000);
        // Menu windows are deleted asynchronously; one left for the next test would take its keys.
        vlm::test::runUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 2000);
        vlm::test::pump (100);
        owner.removeFromDesktop();
        // The layer is a member of this fixture, so it is withdrawn before it is destroyed, and
        // after the menus that might use it are gone.
        vlm::platform::setMenuWindowLayer (nullptr);
    }

    /** A menu as the product builds one: a kit header, two items, the second ticked. */
    static juce::PopupMenu twoChoices()
    {
        juce::PopupMenu menu;
        fwk::ui::addMenuHeader (menu, "Output");
        menu.addItem (11, "Strip");
        menu.addItem (12, "Velmora port", true, true);
        return menu;
    }

    template <typename Control> void openFrom (Control& control)
    {
        auto menu = twoChoices();
        // The kit's header is an item of its own kind and must not be counted as one of the
        // framework's section headers.
        EXPECT_EQ (fwk::ui::countFrameworkHeaders (menu), 0);
        vlm::ui::showMenuFrom (control, std::move (menu), juce::PopupMenu::Options().withTargetComponent (&control),
                               [this] (int r) { result = r; });
    }

    /** Picks the n-th choosable item with the keyboard, as a user would. */
    static void pick (int n)
    {
        auto* window = openMenuWindow();
        ASSERT_NE (window, nullptr);
        for (int i = 0; i < n; ++i)
            window->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        window->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    bool answered()
    {
        return vlm::test::runUntil ([this] { return result.has_value(); }, 3000);
    }

    vlm::platform::InMemoryMenuWindowLayer layer;
    juce::Component owner;
    // Empty until the callback runs. Zero cannot stand for "no answer yet", because a dismissed
    // menu answers 0.
    std::optional<int> result;
};
} // namespace

TEST_F (MenuFromControls, AnEmptyMenuNeitherOpensNorAnswers)
{
    vlm::ui::MenuChip chip;
    bool called = false;
    vlm::ui::showMenuFrom (chip, juce::PopupMenu(), {}, [&] (int) { called = true; });
    EXPECT_FALSE (chip.menuOpen);
    // Menus open asynchronously, so the loop has to run for a while before the absence of a window
    // or an answer means anything.
    vlm::test::pump (100);
    EXPECT_FALSE (called);
    EXPECT_EQ (openMenuWindow(), nullptr);
}

TEST_F (MenuFromControls, AChipMenuShowsAndReturnsTheChoice)
{
    vlm::ui::MenuChip chip;
    chip.text = "Velmora port";
    chip.setBounds (20, 20, chip.naturalWidth(), 24);
    owner.addAndMakeVisible (chip);
    int opened = 0;
    chip.onClick = [&]
    {
        ++opened;
        openFrom (chip);
    };
    press (chip, { 5.0f, 5.0f });
    ASSERT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    EXPECT_TRUE (chip.menuOpen);
    press (chip, { 5.0f, 5.0f }); // a second press while open does nothing
    EXPECT_EQ (opened, 1);

    pick (1);
    ASSERT_TRUE (answered());
    EXPECT_EQ (*result, 11);
    EXPECT_FALSE (chip.menuOpen);
    // menuOpen is cleared with the answer, so the chip can open again. This second menu is left
    // unanswered when the chip goes out of scope; its callback writes only to the fixture, whose
    // destructor dismisses it.
    press (chip, { 5.0f, 5.0f });
    EXPECT_EQ (opened, 2);
}

TEST_F (MenuFromControls, ASegmentCaretMenuShowsAndReturnsTheChoiceWithoutSelecting)
{
    vlm::ui::Segmented selector;
    selector.labels = { "STRIP", "PORT", "BOTH" };
    selector.menuSegment = 1;
    selector.setBounds (20, 60, 300, 26);
    owner.addAndMakeVisible (selector);
    int opened = 0;
    selector.onSegmentMenu = [&]
    {
        ++opened;
        openFrom (selector);
    };
    const auto caret = selector.caretZone().getCentre();
    press (selector, caret);
    ASSERT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    EXPECT_TRUE (selector.menuOpen);
    press (selector, caret);
    EXPECT_EQ (opened, 1);

    pick (2);
    ASSERT_TRUE (answered());
    EXPECT_EQ (*result, 12);
    EXPECT_FALSE (selector.menuOpen);
    // The press landed on the caret of segment 1, yet the selection stays at 0: the caret opens
    // the menu and does not select its segment.
    EXPECT_EQ (selector.selected, 0);
}

TEST_F (MenuFromControls, AMiniButtonMenuDismissedAnswersZero)
{
    vlm::ui::MiniButton button ("LIBRARY");
    // Makes the press alone call onClick; the test sends no release.
    button.firesOnPress = true;
    button.setBounds (20, 100, 70, 22);
    owner.addAndMakeVisible (button);
    int opened = 0;
    button.onClick = [&]
    {
        ++opened;
        openFrom (button);
    };
    press (button, { 5.0f, 5.0f });
    ASSERT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    EXPECT_TRUE (button.menuOpen);
    press (button, { 5.0f, 5.0f });
    EXPECT_EQ (opened, 1);

    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (answered());
    EXPECT_EQ (*result, 0);
    EXPECT_FALSE (button.menuOpen);
}

TEST_F (MenuFromControls, AControlDestroyedWhileItsMenuIsOpenIsNeverTouched)
{
    // Held on the heap so that it can be destroyed while its menu is still open.
    auto label = std::make_unique<vlm::ui::LabelMenu>();
    label->caption = "Message";
    label->setBounds (20, 140, 200, 20);
    owner.addAndMakeVisible (*label);
    auto menu = twoChoices();
    EXPECT_EQ (fwk::ui::countFrameworkHeaders (menu), 0);
    // Targeted at the owner: the label goes while its menu stays.
    vlm::ui::showMenuFrom (*label, std::move (menu), juce::PopupMenu::Options().withTargetComponent (&owner),
                           [this] (int r) { result = r; });
    ASSERT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() != nullptr; }, vlm::test::kPatienceMs));
    EXPECT_TRUE (label->menuOpen);
    // Deleting the label also takes it out of the owner. When the answer comes, showMenuFrom has
    // no control left whose menuOpen it could clear, but must still pass the result on.
    label.reset();

    pick (1);
    ASSERT_TRUE (answered());
    EXPECT_EQ (*result, 11); // the owner still hears the answer
}
