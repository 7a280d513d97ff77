#pragma once

#include "ui_kit/BundledFontLookAndFeel.h"

namespace vlm::ui
{

/** The product's look: menus at 1.2 times the kit's size, and menu windows that stay free top-level
    windows at the menu level while the host's keys stay live. The main view owns one and makes it
    the default look. Message thread. */
class VlmLookAndFeel : public fwk::ui::BundledFontLookAndFeel
{
public:
    VlmLookAndFeel();
    ~VlmLookAndFeel() override;

    float menuScale() const override { return 1.2f; }

    /** Before each menu window shows: asks the window layer to pass key-ups past menus (once per
        process), frees a menu window tied to a parent window, and holds the menu level. */
    void preparePopupMenuWindow (juce::Component& window) override;
};

} // namespace vlm::ui
