/*
 * Passes menu scaling and menu window preparation on to the default look; both methods must rule
 * out this very object, or each would call itself without end.
 */
#include "ui_kit/ValueFieldLook.h"

namespace fwk::ui
{

float ValueFieldLookAndFeel::menuScale() const
{
    auto* menuLook = dynamic_cast<MenuLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel());
    return menuLook != nullptr && menuLook != this ? menuLook->menuScale() : 1.0f;
}

void ValueFieldLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    auto& fallback = juce::LookAndFeel::getDefaultLookAndFeel();
    if (&fallback != this)
        fallback.preparePopupMenuWindow (window);
}

} // namespace fwk::ui
