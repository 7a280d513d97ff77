#pragma once

#include "ui_kit/MenuHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace vlm::test
{

/** One row of a menu as the user sees it. */
struct MenuRow
{
    juce::String text;
    juce::String value; // the shortcut column
    bool enabled = false;
    bool ticked = false;
    bool separator = false;
    bool header = false;
    bool hasSubMenu = false;

    bool operator== (const MenuRow& o) const
    {
        return text == o.text && value == o.value && enabled == o.enabled && ticked == o.ticked &&
               separator == o.separator && header == o.header && hasSubMenu == o.hasSubMenu;
    }
};

inline std::ostream& operator<< (std::ostream& out, const MenuRow& r)
{
    return out << "{" << r.text << (r.value.isNotEmpty() ? " [" + r.value + "]" : juce::String()) << ", "
               << (r.enabled ? "enabled" : "disabled") << (r.ticked ? ", ticked" : "")
               << (r.separator ? ", separator" : "") << (r.header ? ", header" : "")
               << (r.hasSubMenu ? ", submenu" : "") << "}";
}

/** The rows of one level of a menu (headers, separators and items). */
inline std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        rows.push_back ({ item.text, item.shortcutKeyDescription, item.isEnabled, item.isTicked, item.isSeparator,
                          item.itemID == fwk::ui::kMenuHeaderItemId || item.isSectionHeader, item.subMenu != nullptr });
    }
    return rows;
}

/** The texts of the items (no separators or headers) of one level. */
inline juce::StringArray itemTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (const auto& row : rowsOf (menu))
        if (! row.separator && ! row.header)
            texts.add (row.text);
    return texts;
}

/** The item of one level whose text is `text`, or nullptr. */
inline const juce::PopupMenu::Item* itemOf (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

/** The submenu of the item that starts with `prefix`; fails the test when there is none. */
inline const juce::PopupMenu& subMenuOf (const juce::PopupMenu& menu, const juce::String& prefix)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text.startsWith (prefix) && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;
    ADD_FAILURE() << "no submenu " << prefix;
    static const juce::PopupMenu none;
    return none;
}

/** Runs the action of the item of one level with that text, as choosing it does. */
inline void pick (const juce::PopupMenu& menu, const juce::String& text)
{
    const auto* item = itemOf (menu, text);
    ASSERT_NE (item, nullptr) << "no item " << text;
    ASSERT_TRUE (item->isEnabled) << "disabled: " << text;
    ASSERT_TRUE (item->action != nullptr) << text;
    item->action();
}

inline juce::String dots (const char* text)
{
    return juce::String (text) + juce::String::fromUTF8 ("\xe2\x80\xa6");
}

} // namespace vlm::test
