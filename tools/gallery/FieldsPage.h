#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vlm::gallery
{

/** A page of the kit's fields in each of their states: value fields (idle, hovered, dragging,
    typing, with suffix and inset, fixed text with and without a click, menu mode, unbound), the
    signature field (idle, hovered, dragging, typing, unbound) and hint fields (hint, text, and one
    that takes the focus while empty when the page is shown). The page owns the parameters its
    fields edit; message thread only. */
std::unique_ptr<juce::Component> makeFieldsPage();

/** The page's size. */
inline constexpr int kFieldsPageWidth = 740;
inline constexpr int kFieldsPageHeight = 320;

} // namespace vlm::gallery
