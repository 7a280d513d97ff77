#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::ui
{

/** Command held without Option, and without Control where Command is a key of its own: the
    modifiers of a shortcut such as Command-Z. On Linux and Windows JUCE's Command is Control
    itself, so there Control is the Command key and may be held. */
inline bool commandOnly (const juce::ModifierKeys& m) noexcept
{
    constexpr bool commandIsControl = juce::ModifierKeys::commandModifier == juce::ModifierKeys::ctrlModifier;
    return m.isCommandDown() && ! m.isAltDown() && (commandIsControl || ! m.isCtrlDown());
}

} // namespace vlm::ui
