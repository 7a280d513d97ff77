/*
 * Opens real menu windows over an owner window and checks their sizes and the calls they make to
 * the platform's window layer. The fixture swaps that layer for one that records its calls in
 * memory, so the tests can read which native handles were hooked, held at menu level or asked
 * about. Each test opens its menu through show(), which pumps messages until the window exists,
 * and the destructor dismisses what is still open before it takes the layer away.
 */
#include "DesktopWindows.h"
#include "KitFixture.h"
#include "platform/MenuWindowLayer.h"
#include "support/TestSupport.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/Theme.h"

namespace
{
using vlm::test::openMenuWindow;

class MenuWindow : public vlm::test::ProductLook
{
protected:
    MenuWindow()
    {
        // The layer has to be in place before a menu opens, or the calls for that menu would go
        // unrecorded.
        vlm::platform::setMenuWindowLayer (&layer);
        owner.setBounds (100, 100, 300, 200);
        owner.setWantsKeyboardFocus (true);
        vlm::test::showInFront (owner);
        // Focus can be taken only by a component that wants it and is on screen, hence the order
        // of these steps.
        owner.grabKeyboardFocus();
        vlm::test::pump (300); // let the window manager's focus changes settle
    }

    ~MenuWindow() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        // Dismissed windows close while messages run, so this waits up to two seconds. The layer
        // is a member that dies after this body, so its pointer is withdrawn last, once no menu
        // should need it.
        vlm::test::runUntil ([] { return openMenuWindow (nullptr) == nullptr; }, 2000);
        owner.removeFromDesktop();
        vlm::platform::setMenuWindowLayer (nullptr);
    }

    // Mixes a kit header, a ticked item, a plain one, a separator, a sub-menu and a disabled item,
    // so one menu covers the different row heights.
    static juce::PopupMenu productMenu()
    {
        juce::PopupMenu sub;
        sub.addItem (10, "Inner");
        juce::PopupMenu menu;
        fwk::ui::addMenuHeader (menu, "Output");
        menu.addItem (1, "Strip", true, true);
        menu.addItem (2, "Velmora port");
        menu.addSeparator();
        menu.addSubMenu ("Console", sub);
        menu.addItem (juce::PopupMenu::Item ("Undo").setID (3).setEnabled (false));
        return menu;
    }

    juce::Component* show (juce::PopupMenu menu)
    {
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&owner));
        // The result of the wait is dropped because the return value tells the same: null after
        // three seconds without a window, which callers must check. The window is not the caller's
        // to delete.
        vlm::test::runUntil ([this] { return openMenuWindow (&owner) != nullptr; }, 3000);
        return openMenuWindow (&owner);
    }

    /** Stands in for the editor: a window in the product's backdrop colour. */
    struct Owner : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (fwk::ui::theme::current()->backdropTop); }
    };

    /** Also notes whether the menu window was already visible when its level was held. */
    struct WatchingLayer : vlm::platform::InMemoryMenuWindowLayer
    {
        void holdMenuLevel (void* handle) override
        {
            // The base call does the recording that levelHolds is read from, so it must stay.
            InMemoryMenuWindowLayer::holdMenuLevel (handle);
            // The layer is handed a bare native handle, so the component is found by comparing it
            // with each peer's. A handle that matches no peer adds nothing to visibleWhenHeld.
            for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
                if (auto* peer = juce::ComponentPeer::getPeer (i); peer->getNativeHandle() == handle)
                    visibleWhenHeld.push_back (peer->getComponent().isVisible());
        }
        std::vector<bool> visibleWhenHeld;
    };

    WatchingLayer layer;
    Owner owner;
};
} // namespace

TEST_F (MenuWindow, OpensAsAFreeTopLevelWindowAtTheProductSizes)
{
    auto* window = show (productMenu());
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_EQ (window->getParentComponent(), nullptr);
    ASSERT_NE (window->getPeer(), nullptr);

    // Items: header 20, two items 26, separator 11, sub-menu and disabled items 26; border 6.
    std::vector<int> heights;
    for (auto* item : window->getChildren())
        if (item->isVisible() && item->getHeight() > 0)
            heights.push_back (item->getHeight());
    EXPECT_EQ (heights, (std::vector<int> { 20, 26, 26, 11, 26, 26 }));
    // This adds up to 20 + 104 + 11 + 12 = 147, so the rows fit without scrolling.
    EXPECT_EQ (window->getHeight(), 20 + 26 * 4 + 11 + 2 * 6);

    // For a look at the open menu: VELMORA_MENU_HOLD_MS keeps it open that long.
    const int holdMs = juce::SystemStats::getEnvironmentVariable ("VELMORA_MENU_HOLD_MS", "0").getIntValue();
    if (holdMs > 0)
        vlm::test::pump (holdMs);
    EXPECT_EQ (openMenuWindow (&owner), window);
}

TEST_F (MenuWindow, WindowLayerHooksKeyUpsOnceAndHoldsTheLevelOfEveryMenu)
{
    auto* first = show (productMenu());
    ASSERT_NE (first, nullptr);
    // Kept as a plain pointer value and used for comparison alone, since the window behind it goes
    // away with the menu.
    void* firstHandle = first->getPeer()->getNativeHandle();
    ASSERT_EQ (layer.keyUpCalls.size(), 1u);
    EXPECT_EQ (layer.keyUpCalls[0].handle, firstHandle);
    EXPECT_TRUE (layer.keyUpCalls[0].installed);
    ASSERT_EQ (layer.levelHolds.size(), 1u);
    EXPECT_EQ (layer.levelHolds[0], firstHandle);

    // The hook's predicate is true while a menu is modal.
    ASSERT_NE (layer.installedPredicate(), nullptr);
    EXPECT_TRUE (layer.installedPredicate()());

    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (vlm::test::runUntil ([] { return openMenuWindow (nullptr) == nullptr; }, vlm::test::kPatienceMs));
    // The modal state is waited for separately from the window, because it is what the predicate
    // reports.
    vlm::test::runUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 2000);
    EXPECT_FALSE (layer.installedPredicate()());

    auto* second = show (productMenu());
    ASSERT_NE (second, nullptr);
    ASSERT_EQ (layer.keyUpCalls.size(), 2u);
    EXPECT_FALSE (layer.keyUpCalls[1].installed); // once per process
    ASSERT_EQ (layer.levelHolds.size(), 2u);
    EXPECT_EQ (layer.levelHolds[1], second->getPeer()->getNativeHandle());
    EXPECT_EQ (layer.visibleWhenHeld, (std::vector<bool> { false, false })); // held before showing
}

TEST_F (MenuWindow, AMenuTiedToAParentWindowIsMadeFree)
{
    struct TyingLayer : vlm::platform::InMemoryMenuWindowLayer
    {
        bool isTiedToParent (void* handle) override
        {
            // The base call appends the handle to tiedQuestions, so the size is 1 during the first
            // question and larger from the second on. Its own answer is ignored.
            InMemoryMenuWindowLayer::isTiedToParent (handle);
            return tiedQuestions.size() == 1; // only the first window it is asked about
        }
    } tying;
    vlm::platform::setMenuWindowLayer (&tying);

    auto* window = show (productMenu());
    ASSERT_NE (window, nullptr);
    ASSERT_EQ (tying.tiedQuestions.size(), 1u);
    // One hold in total means that the window replaced did not get one, only its successor.
    ASSERT_EQ (tying.levelHolds.size(), 1u);
    // Re-added: a new native window, still on the desktop, with its place kept.
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_NE (tying.levelHolds[0], tying.tiedQuestions[0]);
    EXPECT_EQ (tying.levelHolds[0], window->getPeer()->getNativeHandle());
    EXPECT_EQ (window->getHeight(), 20 + 26 * 4 + 11 + 2 * 6);
    // tying ends with this scope, while the fixture's destructor still has a menu to close, so the
    // fixture's own layer goes back in.
    vlm::platform::setMenuWindowLayer (&layer);
}
