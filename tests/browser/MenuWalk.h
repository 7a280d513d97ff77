#pragma once

#include "ui_kit/MenuHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace vlm::test
{

/** A menu's items as text, "-" for a separator and "[title]" for a kit header, without showing it. */
inline std::vector<std::string> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<std::string> out;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            out.push_back ("-");
        else if (item.itemID == fwk::ui::kMenuHeaderItemId)
            out.push_back ("[" + item.text.toStdString() + "]");
        else
            out.push_back (item.text.toStdString());
    }
    return out;
}

/** Runs the action of the item with that text, as choosing it would; false when there is none. */
inline bool choose (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().action)
        {
            it.getItem().action();
            return true;
        }
    return false;
}

} // namespace vlm::test
