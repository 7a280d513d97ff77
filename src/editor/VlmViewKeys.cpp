/*
 * Takes the keys for undo, redo and full screen, and finds the view each key is meant for. The
 * view puts windowKeys on its top-level component, and parentHierarchyChanged moves that listener
 * and runs the poll timer while there is a parent. keyPressed first passes a key from another
 * plugin window to the view there, then turns away keys it doesn't act on. Before it steps the
 * history it settles a carry and any typing in progress.
 */
#include "editor/VlmView.h"

#include "platform/WindowLayer.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/SignatureField.h"
#include "ui_kit/ValueField.h"

void VlmView::parentHierarchyChanged()
{
    if (getParentComponent() != nullptr)
    {
        hadParent = true;
        if (! isTimerRunning())
        {
            // Both marks are set when the timer starts, so a move to a new parent with the timer
            // running keeps what the poll has already seen.
            savesSeen = -1;
            triggerSeen = startedCount();
            startTimerHz (kPollHz);
        }
    }
    else if (hadParent)
        stopTimer();

    auto* top = getTopLevelComponent();
    // Without a parent the top-level component is the view itself, which counts as no host.
    auto* target = top == this ? nullptr : top;
    if (target == keysHost.get())
        return;
    // The listener leaves the old host before keysHost is overwritten, or that host would go on
    // calling it.
    if (auto* old = keysHost.get())
        old->removeKeyListener (&windowKeys);
    keysHost = target;
    if (target != nullptr)
        target->addKeyListener (&windowKeys);
}

VlmView* VlmView::findView (juce::Component* root)
{
    if (root == nullptr)
        return nullptr;
    if (auto* view = dynamic_cast<VlmView*> (root))
        return view;
    for (auto* child : root->getChildren())
        if (auto* view = findView (child))
            return view;
    return nullptr;
}

// An empty result means this view deals with the key. A value means another view was given it, and
// says whether it was used; false still ends the handling here.
std::optional<bool> VlmView::keyForAnotherWindow (const juce::KeyPress& key)
{
    auto* window = vlm::ui::keyEventWindow();
    if (window == nullptr)
        return std::nullopt;
    VlmView* found = nullptr;
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
    {
        auto* peer = juce::ComponentPeer::getPeer (i);
        if (vlm::ui::windowOfView (peer->getNativeHandle()) != window)
            continue;
        if (auto* view = findView (&peer->getComponent()))
        {
            // Two different views in one window leave no way to choose, so the key stays here.
            if (found != nullptr && found != view)
                return std::nullopt;
            found = view;
        }
    }
    if (found == nullptr || found == this)
        return std::nullopt;
    // handleKeyPress starts at the focused component if there is one, which could be in this
    // window. With none it starts at the other peer's own component.
    juce::Component::unfocusAllComponents();
    auto* peer = found->getPeer();
    return peer != nullptr && peer->handleKeyPress (key);
}

namespace
{
bool isLetter (const juce::KeyPress& key, char upper)
{
    return key.getKeyCode() == upper ||
           key.getKeyCode() == juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) upper);
}
} // namespace

bool VlmView::keyPressed (const juce::KeyPress& key)
{
    if (const auto other = keyForAnotherWindow (key))
        return *other;
    claimUndoView();

    // Command is Control on Linux and Windows, so only Shift and Alt (Option) count against it.
    const auto mods = key.getModifiers();
    const auto command = mods.isCommandDown() && ! mods.isAltDown();
    const auto fullScreenKey =
        command && ! mods.isShiftDown() && isLetter (key, 'F') && sizer.isFullScreen && sizer.setFullScreen;
    // Shift is allowed here because it turns undo into redo further down.
    const auto historyKey = command && isLetter (key, 'Z');
    if (! fullScreenKey && ! historyKey)
        return false;

    // MainStage's own text field has the keys: they are its.
    if (auto* peer = getPeer())
        if (vlm::ui::hostTextHasKeys (peer->getNativeHandle()))
            return false;

    if (fullScreenKey)
    {
        sizer.setFullScreen (! sizer.isFullScreen());
        return true;
    }

    if (! carried.empty())
    {
        // A carry still under the mouse swallows the key; a forgotten one is put down first.
        if (vlm::ui::mouseButtonDown())
            return true;
        putDown();
    }

    // A step that is blocked leaves the typing open.
    if (stepBlockedBy().isEmpty())
        cancelTypingForHistory();

    stepHistory (! mods.isShiftDown(), lane);
    return true;
}

void VlmView::cancelTypingForHistory()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (dynamic_cast<juce::TextEditor*> (focused) == nullptr || ! isParentOf (focused))
        return;
    // Typing in a library browser is the browser's own; undo leaves it alone.
    for (const auto* browser : { presetBrowser.get(), automationBrowser.get() })
        if (browser != nullptr && browser->isParentOf (focused))
            return;
    // The typed value is dropped: the undo is about what was there before.
    if (auto* field = focused->findParentComponentOfClass<vlm::ui::ValueField>())
        field->endEdit (false, false);
    else if (auto* signature = focused->findParentComponentOfClass<vlm::ui::SignatureField>())
        signature->endEdit (false, vlm::ui::SignatureField::none, false);
    // Focus goes to the list, so the next key doesn't land in the closed field.
    list.grabKeyboardFocus();
}

