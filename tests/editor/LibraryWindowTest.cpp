/*
 * Checks which component holds the keyboard focus as the view's browsers, its confirm question and
 * its header undo open, close or run. Real focus needs a real window, so the fixture shows the
 * view on the desktop and each test calls the view directly, then polls until the focus lands. The
 * second argument of openBrowser picks the field that should get the keys: false the search field,
 * true the save form's name field.
 */
#include "editor/PanelFixture.h"
#include "ui_kit/DesktopWindows.h"
#include "ui_kit/FieldFixture.h"

namespace
{
/** The view in a window of its own, so that the browsers show and take the keyboard. */
class LibraryWindow : public vlm::test::FieldPanel
{
protected:
    LibraryWindow()
    {
        vlm::test::showInFront (*view);
        const auto focused = [this] { return view->getPeer() != nullptr && view->getPeer()->isFocused(); };
        // The result is ignored: a window that is not focused yet fails no test here, because
        // focusComesTo raises it again.
        vlm::test::runUntil (focused, vlm::test::kPatienceMs);
        vlm::test::settle();
        // Messages handled while settling can move the focus away again, hence the second wait.
        vlm::test::runUntil (focused, vlm::test::kPatienceMs);
    }
    // Runs before the base class is torn down, so the view still exists when it leaves the
    // desktop.
    ~LibraryWindow() override { view->removeFromDesktop(); }

    /** Waits until `c` has the keyboard focus, bringing the window forward while the window
        manager still hands the focus around. */
    bool focusComesTo (juce::Component& c)
    {
        return vlm::test::runUntil (
            [&]
            {
                if (! view->getPeer()->isFocused())
                    view->toFront (true);
                return c.hasKeyboardFocus (false);
            },
            3000);
    }
};
} // namespace

TEST_F (LibraryWindow, AnOpeningGivesTheSearchFieldTheKeysAndAClosingGivesThemBackToTheList)
{
    view->openBrowser (*view->automationBrowser, false);
    EXPECT_TRUE (focusComesTo (view->automationBrowser->searchField));
    EXPECT_TRUE (view->followHeld()) << "a showing automations browser holds the list where it is";

    view->closeBrowser (*view->automationBrowser, true);
    EXPECT_TRUE (focusComesTo (view->list));
    EXPECT_FALSE (view->followHeld());
}

TEST_F (LibraryWindow, UndoLeavesTypingInABrowserAlone)
{
    view->openBrowser (*view->presetBrowser, false);
    ASSERT_TRUE (focusComesTo (view->presetBrowser->searchField));
    // The field must already hold the focus here, or the check below would prove nothing.
    view->cancelTypingForHistory();
    EXPECT_TRUE (view->presetBrowser->searchField.hasKeyboardFocus (false));
}

TEST_F (LibraryWindow, AQuestionClosingOverTheSaveFormGivesItsNameFieldTheKeys)
{
    view->openBrowser (*view->presetBrowser, true);
    vlm::test::pump (20);
    view->confirm.ask (
        "Load this preset?", "Text", "YES, LOAD IT", [] {}, true);
    view->confirm.close();
    EXPECT_TRUE (focusComesTo (view->presetBrowser->nameField));

    view->closeBrowsers (true);
    view->confirm.ask (
        "Load this preset?", "Text", "YES, LOAD IT", [] {}, true);
    view->confirm.close();
    EXPECT_TRUE (focusComesTo (view->list)) << "with no browser open the slot list takes the keys";
}

TEST_F (LibraryWindow, HeaderUndoGivesTheKeysBackToTheShowingPresetsBrowser)
{
    view->openBrowser (*view->presetBrowser, false);
    ASSERT_TRUE (focusComesTo (view->presetBrowser->searchField));
    // Moves the keys off the browser first, so that only the header step can bring them back.
    view->list.grabKeyboardFocus();
    view->stepFromHeader (true);
    EXPECT_TRUE (focusComesTo (view->presetBrowser->searchField));

    view->closeBrowsers (true);
    view->openBrowser (*view->presetBrowser, true);
    vlm::test::pump (20);
    view->list.grabKeyboardFocus();
    view->stepFromHeader (true);
    EXPECT_TRUE (focusComesTo (view->presetBrowser->nameField)) << "the save form's name field";

    view->closeBrowsers (true);
    view->stepFromHeader (true);
    EXPECT_TRUE (focusComesTo (view->lane)) << "without a browser the lane takes the keys";
}
