#pragma once

#include "ui_kit/KitText.h"

namespace fwk::ui::browser
{

inline constexpr const char* kFamily = "Segoe UI Variable Text";

/** The browser's text face at a kit size, regular unless a style ("Semibold", "Bold") is named. */
inline juce::Font browserFont (float size, const char* style = nullptr)
{
    return style == nullptr ? text::font (kFamily, size, false) : text::fontStyled (kFamily, size, style);
}

} // namespace fwk::ui::browser
