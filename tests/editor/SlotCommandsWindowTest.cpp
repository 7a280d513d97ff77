/*
 * Runs slot commands in an editor window on the desktop, where the slot menu is a window of its
 * own and keyboard focus is real. Menus open, close and deliver their choice through the message
 * loop, so the tests keep it running until the expected state appears or the time is up. The
 * fixture brings one editor with three slots to the front and empties the slot clipboard.
 */
#include "editor/EditorFixture.h"
#include "editor/SlotClipboard.h"
#include "editor/VlmEditor.h"
#include "ui_kit/DesktopWindows.h"

namespace
{
using vlm::test::makeCopy;
using vlm::test::openMenuWindow;

/** A copy with three slots whose editor window is in front on the desktop. */
class SlotCommandsWindow : public vlm::test::EditorTest
{
protected:
    SlotCommandsWindow()
    {
        // The second rectangle leaves out the top 25 pixels of the screen: 25 + 1055 = 1080.
        screens.screens = { { { 0, 0, 1920, 1080 }, { 0, 25, 1920, 1055 } } };
        copy->setSlotCount (3);
        for (int i = 0; i < 3; ++i)
            copy->setSlotName (i, "S" + juce::String (i));
        copy->setEditorZoom (1.0f);
        editor = std::make_unique<VlmEditor> (*copy);
        vlm::test::showInFront (*editor);
        vlm::ui::slotClipboard().clear();
    }
    ~SlotCommandsWindow() override
    {
        // This body runs before the members are destroyed, so messages from closing menus are
        // handled while the editor and processor still exist.
        juce::PopupMenu::dismissAllActiveMenus();
        vlm::test::pump (50);
    }

    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmEditor> editor;
};
} // namespace

TEST_F (SlotCommandsWindow, ARightClickedRowOpensTheMenuAndItsItemsRunFromTheKeyboard)
{
    auto& view = editor->view();
    view.rows[2]->onMenu (2);
    auto* menu = openMenuWindow();
    // The condition also stores the window it finds, so menu is not null once this has passed.
    ASSERT_TRUE (vlm::test::runUntil ([&menu] { return (menu = openMenuWindow()) != nullptr; }, vlm::test::kPatienceMs));
    EXPECT_EQ (view.chosenSlots(), std::vector<int> { 2 });

    // Undo and Redo are off with an empty history: the first live item is "Copy Slot 3".
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (vlm::test::runUntil ([] { return ! vlm::ui::slotClipboard().empty(); }, vlm::test::kPatienceMs));
    EXPECT_EQ (vlm::ui::slotClipboard().front().name, "S2");
    EXPECT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() == nullptr; }, vlm::test::kPatienceMs));
}

TEST_F (SlotCommandsWindow, ClosingTheWindowWithTheMenuOpenTakesTheMenuAwayUnchosen)
{
    editor->view().showSlotMenu (1);
    juce::Component* menu = nullptr;
    ASSERT_TRUE (vlm::test::runUntil ([&menu] { return (menu = openMenuWindow()) != nullptr; }, vlm::test::kPatienceMs));
    editor.reset();
    EXPECT_TRUE (vlm::test::runUntil ([] { return openMenuWindow() == nullptr; }, vlm::test::kPatienceMs));
    // A late menu result gets time to arrive; without the wait, the checks below could pass too
    // early.
    vlm::test::pump (50);
    EXPECT_EQ (copy->getSlotCount(), 3);
    EXPECT_TRUE (vlm::ui::slotClipboard().empty());
}

TEST_F (SlotCommandsWindow, TheHeadersUndoGivesTheKeyboardToTheLaneUnlessThePresetsBrowserTakesIt)
{
    auto& view = editor->view();
    // The window may take a moment to become active: ask again until the list has the keys.
    ASSERT_TRUE (vlm::test::runUntil (
        [&view]
        {
            if (! view.list.hasKeyboardFocus (true))
                view.list.grabKeyboardFocus();
            return view.list.hasKeyboardFocus (true);
        },
        3000));
    view.addSlotAtEnd();

    bool browserShows = true;
    // The flag is captured by reference, so changing it later changes the answer without setting
    // the callback again.
    view.overlays.presetsBrowserTakesFocus = [&browserShows] { return browserShows; };
    // True undoes and false redoes, as the status texts show.
    view.stepFromHeader (true);
    EXPECT_EQ (view.lane.statusText(), "Undone: Add Slot");
    // Focus may move a little later, so its absence means something only after the loop has run.
    vlm::test::pump (50);
    EXPECT_FALSE (view.lane.hasKeyboardFocus (true));

    browserShows = false;
    view.stepFromHeader (false);
    EXPECT_EQ (view.lane.statusText(), "Redone: Add Slot");
    EXPECT_TRUE (vlm::test::runUntil ([&view] { return view.lane.hasKeyboardFocus (true); }, vlm::test::kPatienceMs));
}
