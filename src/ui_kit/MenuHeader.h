#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui
{

/** Adds a section header to a menu at the kit's own header size, drawn by the look's section-header
    painter. Every menu of the product adds its headers this way: the framework's own headers are
    sized as enlarged plain items, which cannot match the kit's metrics. The header cannot be
    chosen or highlighted. */
void addMenuHeader (juce::PopupMenu& menu, const juce::String& title);

/** The item id the headers carry (never returned as a choice: headers cannot be triggered). */
inline constexpr int kMenuHeaderItemId = 0x7ffe0001;

} // namespace fwk::ui
