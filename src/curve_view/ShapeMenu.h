#pragma once

#include "curve_editor/Shapes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::ui
{

/** One shape of the shape popup: its picture (the fragment a stamp would write) and its name. */
class ShapeMenuItem : public juce::PopupMenu::CustomComponent
{
public:
    ShapeMenuItem (vlm::shapes::Shape shape, bool falling, bool ticked);

    vlm::shapes::Shape shape;
    bool falling;
    bool ticked;

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;
};

/** A section header of a picture menu, drawn by the kit's menu look at its scale. */
class MenuPictureHeader : public juce::PopupMenu::CustomComponent
{
public:
    MenuPictureHeader (juce::String title, float inset);

    juce::String title;
    float inset;

    /** An item with the title as its text, id -1 and this header as its component. */
    static juce::PopupMenu::Item item (const juce::String& title, float inset);

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;
};

/** The hover fill of the custom menu items. */
void fillMenuItemHover (juce::Component& item, juce::Graphics& g);

/** A picture item's name right of its picture: the kit face at 13, semibold when ticked, in the
    menu's text colour (its highlighted-text colour while highlighted), cut with an ellipsis. */
void paintMenuItemName (juce::PopupMenu::CustomComponent& item, juce::Graphics& g, const juce::String& name,
                        juce::Rectangle<float> area, bool ticked);

} // namespace vlm::ui
