// A scripted editing session in real windows: every press, drag and key goes in through the
// window's peer, as the windowing system would deliver it.

#include "editor/EditorFixture.h"
#include "editor/VlmEditor.h"
#include "editor/WindowHands.h"
#include "ui_kit/DesktopWindows.h"

namespace
{
using vlm::test::ctrl;
using vlm::test::ctrlShift;
using vlm::test::Hands;
using vlm::test::keepPicture;
using vlm::test::makeCopy;
using vlm::test::settleInFront;
using vlm::test::shift;

class EditorSession : public vlm::test::EditorTest
{
protected:
    EditorSession()
    {
        for (auto* copy : { first.get(), second.get() })
        {
            copy->setEditorZoom (1.0f);
            copy->setSlotCount (2);
        }
        firstEditor = std::make_unique<VlmEditor> (*first);
        secondEditor = std::make_unique<VlmEditor> (*second);
        vlm::test::showInFront (*firstEditor);
        vlm::test::pump (50);
    }
    ~EditorSession() override
    {
        firstEditor.reset();
        secondEditor.reset();
        vlm::test::pump (20);
    }

    std::unique_ptr<VlmProcessor> first = makeCopy(), second = makeCopy();
    std::unique_ptr<VlmEditor> firstEditor, secondEditor;
};
} // namespace

TEST_F (EditorSession, AddChooseNameDragUndoAndRedoThroughTheWindow)
{
    auto& view = firstEditor->view();
    ASSERT_NE (firstEditor->getPeer(), nullptr);
    Hands hands { *firstEditor->getPeer() };
    settleInFront (*firstEditor);
    keepPicture (*firstEditor, "editor-session-before.png");

    // Two more slots from the "+" button.
    hands.click (view.addButton);
    hands.click (view.addButton);
    view.timerCallback();
    ASSERT_EQ (first->getSlotCount(), 4);

    // Slots 2 to 4 chosen with Shift.
    hands.click (*view.rows[1]);
    hands.click (*view.rows[3], shift);
    EXPECT_EQ (view.chosenSlots(), (std::vector<int> { 1, 2, 3 }));

    // Named at once in the name box, numbered.
    hands.click (view.nameBox);
    ASSERT_TRUE (view.nameBox.hasKeyboardFocus (true));
    hands.type ("Pad 1");
    hands.key (juce::KeyPress::returnKey);
    EXPECT_EQ (first->getSlotName (1), "Pad 1");
    EXPECT_EQ (first->getSlotName (2), "Pad 2");
    EXPECT_EQ (first->getSlotName (3), "Pad 3");

    // The Length field dragged up lengthens every chosen slot.
    ASSERT_TRUE (view.lengthField.isEnabled());
    const auto lengthBefore = first->getSlotSettings (3).duration;
    hands.drag (view.lengthField, -60);
    view.timerCallback();
    const auto lengthDragged = first->getSlotSettings (3).duration;
    EXPECT_GT (lengthDragged, lengthBefore);
    EXPECT_EQ (first->getSlotSettings (1).duration, lengthDragged);
    EXPECT_EQ (first->getSlotSettings (0).duration, lengthBefore); // not chosen

    // Ctrl+Z undoes the drag, Ctrl+Shift+Z does it again; the other copy is untouched.
    const auto otherHistory = second->canUndo();
    EXPECT_TRUE (hands.key ('z', ctrl, 'z'));
    view.timerCallback();
    EXPECT_EQ (first->getSlotSettings (3).duration, lengthBefore);
    EXPECT_EQ (first->getSlotSettings (1).duration, lengthBefore);
    EXPECT_EQ (first->getSlotName (2), "Pad 2");
    EXPECT_TRUE (hands.key ('z', ctrlShift, 'Z'));
    view.timerCallback();
    EXPECT_EQ (first->getSlotSettings (3).duration, lengthDragged);
    EXPECT_EQ (view.chosenSlots(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (second->canUndo(), otherHistory);

    keepPicture (*firstEditor, "editor-session-after.png");
}

TEST_F (EditorSession, EachCopysWindowTakesItsOwnKeys)
{
    // The second copy's window joins beside the first, apart from it.
    secondEditor->setTopLeftPosition (firstEditor->getRight() + 40, firstEditor->getY());
    vlm::test::showInFront (*secondEditor);
    auto& one = firstEditor->view();
    auto& two = secondEditor->view();
    for (auto* view : { &one, &two })
    {
        view->addSlotAtEnd();
        view->timerCallback();
    }
    ASSERT_EQ (first->getSlotCount(), 3);
    ASSERT_EQ (second->getSlotCount(), 3);

    // The keyboard focus stays in the first window, as it can when a host window hands keys on:
    // the framework delivers every key to the focused view, and the window the key event
    // belongs to decides which copy it is for.
    one.list.grabKeyboardFocus();
    vlm::test::pump (20);
    Hands inFirst { *firstEditor->getPeer() }, inSecond { *secondEditor->getPeer() };

    windows.keyWindow = secondEditor->getPeer()->getNativeHandle();
    EXPECT_TRUE (inSecond.key ('z', ctrl, 'z'));
    EXPECT_EQ (second->getSlotCount(), 2) << two.lane.statusText();
    EXPECT_EQ (first->getSlotCount(), 3) << one.lane.statusText();

    windows.keyWindow = firstEditor->getPeer()->getNativeHandle();
    one.list.grabKeyboardFocus();
    EXPECT_TRUE (inFirst.key ('z', ctrl, 'z'));
    EXPECT_EQ (first->getSlotCount(), 2);
    EXPECT_EQ (second->getSlotCount(), 2);

    // The same through the view's own routing: a key for the second window, asked of the first
    // window's view, is handled by the second one.
    windows.keyWindow = secondEditor->getPeer()->getNativeHandle();
    const auto routed = one.keyForAnotherWindow (juce::KeyPress ('z', ctrlShift, 'Z'));
    ASSERT_TRUE (routed.has_value());
    EXPECT_TRUE (*routed);
    EXPECT_EQ (second->getSlotCount(), 3);
    EXPECT_EQ (first->getSlotCount(), 2);

    // Its own window's key stays with it.
    windows.keyWindow = firstEditor->getPeer()->getNativeHandle();
    EXPECT_FALSE (one.keyForAnotherWindow (juce::KeyPress ('z', ctrl, 'z')).has_value());
    windows.keyWindow = nullptr;
}

TEST_F (EditorSession, TheViewsOwnKeys)
{
    auto& view = firstEditor->view();
    Hands hands { *firstEditor->getPeer() };
    settleInFront (*firstEditor);
    bool fullScreen = false;
    int switches = 0;
    view.sizer.isFullScreen = [&fullScreen] { return fullScreen; };
    view.sizer.setFullScreen = [&] (bool on)
    {
        fullScreen = on;
        ++switches;
    };

    // Ctrl+F goes to MainStage while its own text field has the keys, else switches full screen.
    windows.hostText = true;
    EXPECT_FALSE (view.keyPressed (juce::KeyPress ('f', ctrl, 'f')));
    EXPECT_EQ (switches, 0);
    windows.hostText = false;
    EXPECT_TRUE (view.keyPressed (juce::KeyPress ('f', ctrl, 'f')));
    EXPECT_TRUE (fullScreen);
    EXPECT_FALSE (view.keyPressed (juce::KeyPress ('f', ctrlShift, 'F'))); // not the full-screen key
    EXPECT_EQ (switches, 1);

    // Ctrl+Z while a typed Length is open: the typing is dropped and the undo runs.
    view.addSlotAtEnd();
    view.timerCallback();
    ASSERT_EQ (first->getSlotCount(), 3);
    const auto length = first->getSlotSettings (view.focusedSlot).duration;
    view.lengthField.beginEdit();
    ASSERT_NE (view.lengthField.typing, nullptr);
    vlm::test::pump (20);
    hands.type ("9");
    EXPECT_TRUE (view.keyPressed (juce::KeyPress ('z', ctrl, 'z')));
    EXPECT_EQ (view.lengthField.typing, nullptr);
    EXPECT_EQ (first->getSlotCount(), 2);
    EXPECT_EQ (first->getSlotSettings (view.focusedSlot).duration, length);
    EXPECT_TRUE (view.list.hasKeyboardFocus (false));

    // A carry still under a held button swallows the key; a forgotten one is put down first.
    view.carried = { 0 };
    windows.buttonDown = true;
    EXPECT_TRUE (view.keyPressed (juce::KeyPress ('z', ctrlShift, 'Z')));
    EXPECT_EQ (first->getSlotCount(), 2);
    windows.buttonDown = false;
    EXPECT_TRUE (view.keyPressed (juce::KeyPress ('z', ctrlShift, 'Z')));
    EXPECT_TRUE (view.carried.empty());
    EXPECT_EQ (first->getSlotCount(), 3);

    // Other keys are not the view's.
    EXPECT_FALSE (view.keyPressed (juce::KeyPress ('x', ctrl, 'x')));
}
