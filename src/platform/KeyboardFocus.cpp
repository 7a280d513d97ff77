/*
 * Answers focus questions from JUCE's process-wide focus and modal state; callers reach the
 * implementation in force through keyboardFocus().
 */
#include "platform/KeyboardFocus.h"
#include "platform/InForce.h"

namespace vlm::platform
{

FocusPlace SystemKeyboardFocus::focusSeenFrom (const juce::Component* view)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr)
        return FocusPlace::none;
    if (focused == view)
        return FocusPlace::view;
    // isParentOf follows the whole parent chain, so a deeply nested child counts as inside. A null
    // view can only give none or elsewhere.
    if (view != nullptr && view->isParentOf (focused))
        return FocusPlace::inside;
    return FocusPlace::elsewhere;
}

bool SystemKeyboardFocus::modalUp()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

void SystemKeyboardFocus::unfocusAll()
{
    juce::Component::unfocusAllComponents();
}

bool SystemKeyboardFocus::commitFocusedText()
{
    // The cast gives null both when nothing has focus and when the focused component is no text
    // editor. The focus itself does not move here.
    auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    if (editor == nullptr || ! editor->onFocusLost)
        return false;
    auto commit = editor->onFocusLost; // the callback may replace itself
    commit();
    return true;
}

KeyboardFocus& keyboardFocus()
{
    return InForce<KeyboardFocus, SystemKeyboardFocus>::get();
}

void setKeyboardFocus (KeyboardFocus* focus)
{
    InForce<KeyboardFocus, SystemKeyboardFocus>::set (focus);
}

} // namespace vlm::platform
