#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui
{

/** Adds a section header to a menu at the kit's own header size, drawn by the look's section-header
    painter. Every menu of the product adds its headers this way: the framework's own headers are
    sized as enlarged plain items, which cannot match the kit's metrics. The header cannot be
    chosen or highlighted. */
void addMenuHeader (juce::PopupMenu& menu, const juce::String& title);

/** How many of the framework's own section headers (PopupMenu::addSectionHeader) the menu and its
    sub-menus hold. The framework sizes such a header as an enlarged plain item of the look (39 px
    at the product's scale instead of 20) and insets its text by the menu's border, and this build
    of the framework gives the look no hook to size it; a product menu must hold none. Tests of the
    menus a panel builds assert this is 0. Message thread. */
int countFrameworkHeaders (const juce::PopupMenu& menu);

/** The item id the headers carry (never returned as a choice: headers cannot be triggered). */
inline constexpr int kMenuHeaderItemId = 0x7ffe0001;

} // namespace fwk::ui
