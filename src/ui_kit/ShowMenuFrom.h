#pragma once

#include "ui_kit/LabelMenu.h"
#include "ui_kit/MenuChip.h"
#include "ui_kit/MiniButton.h"
#include "ui_kit/Segmented.h"

#include <functional>
#include <type_traits>

namespace vlm::ui
{

/** Shows `menu` asynchronously from a control and keeps the control's `menuOpen` set while it is
    open, so the control ignores presses that would open a second one. The completion holds only a
    weak reference to the control: a control destroyed meanwhile is never touched, and `onResult`
    (the chosen id, 0 when dismissed) is still called. An empty menu shows nothing and calls nothing.
    Selectors and chips draw the open state, so they repaint when the flag changes. Message thread. */
template <typename Control>
void showMenuFrom (Control& control, juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                   std::function<void (int)> onResult)
{
    static_assert (std::is_same_v<Control, Segmented> || std::is_same_v<Control, MenuChip> ||
                       std::is_same_v<Control, LabelMenu> || std::is_same_v<Control, MiniButton>,
                   "menus open from selectors, chips, label menus and mini buttons");
    constexpr bool drawsOpenState = std::is_same_v<Control, Segmented> || std::is_same_v<Control, MenuChip>;

    if (menu.getNumItems() == 0)
        return;
    const auto setOpen = [] (Control& c, bool open)
    {
        const bool changed = c.menuOpen != open;
        c.menuOpen = open;
        if (drawsOpenState && changed)
            c.repaint();
    };
    setOpen (control, true);
    menu.showMenuAsync (
        options,
        [weak = juce::Component::SafePointer<Control> (&control), setOpen, onResult = std::move (onResult)] (int result)
        {
            if (auto* c = weak.getComponent())
                setOpen (*c, false);
            if (onResult)
                onResult (result);
        });
}

} // namespace vlm::ui
