#include "ui_kit/MenuHeader.h"

#include "ui_kit/MenuLookAndFeel.h"

namespace fwk::ui
{
namespace
{
class MenuHeaderItem : public juce::PopupMenu::CustomComponent
{
public:
    explicit MenuHeaderItem (const juce::String& title)
        : juce::PopupMenu::CustomComponent (false)
    {
        setName (title);
        setInterceptsMouseClicks (false, false);
    }

    void getIdealSize (int& idealWidth, int& idealHeight) override
    {
        if (auto* look = dynamic_cast<MenuLookAndFeel*> (&getLookAndFeel()))
        {
            look->getIdealPopupMenuSectionHeaderSize (getName(), 0, idealWidth, idealHeight);
            return;
        }
        // Another look: size the header as a plain item of that look.
        getLookAndFeel().getIdealPopupMenuItemSize (getName(), false, -1, idealWidth, idealHeight);
    }

    void paint (juce::Graphics& g) override
    {
        // The framework insets this component by the menu's border; painting over the whole item
        // puts the header's text where the items' texts start.
        const juce::Rectangle<int> wholeItem (-getX(), 0, getParentWidth(), getHeight());
        getLookAndFeel().drawPopupMenuSectionHeader (g, getParentComponent() != nullptr ? wholeItem : getLocalBounds(),
                                                     getName());
    }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        return createIgnoredAccessibilityHandler (*this);
    }
};
} // namespace

void addMenuHeader (juce::PopupMenu& menu, const juce::String& title)
{
    juce::PopupMenu::Item item (title);
    item.itemID = kMenuHeaderItemId;
    item.isEnabled = false;
    item.customComponent = new MenuHeaderItem (title);
    menu.addItem (std::move (item));
}

int countFrameworkHeaders (const juce::PopupMenu& menu)
{
    int found = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        found += it.getItem().isSectionHeader ? 1 : 0;
    return found;
}

} // namespace fwk::ui
