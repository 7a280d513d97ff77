#pragma once

#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::test
{

/** The framework's popup-menu window on the desktop (other than `except`), when one is showing. */
inline juce::Component* openMenuWindow (const juce::Component* except = nullptr)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != except && c->getName() == "menu" && c->isVisible())
            return c;
    return nullptr;
}

/** Puts the window on the desktop in front and waits until the process is the foreground one:
    a menu closes at once, and keys go nowhere, while no window of the process is active. On a
    display shared with other test processes the process may never become the foreground one; the
    wait is then only a courtesy, kept short. */
inline void showInFront (juce::Component& window)
{
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    window.toFront (true);
    runUntil ([] { return juce::Process::isForegroundProcess(); }, 3000);
}

} // namespace vlm::test
