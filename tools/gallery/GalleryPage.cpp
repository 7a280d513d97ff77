/*
 * Supplies what the gallery pages share: a title, row names on the left, and pointer states set by
 * calling a widget's mouse handlers directly. Names are collected while a page is built and drawn
 * at each paint.
 */
#include "GalleryPage.h"

#include "PointerEvents.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::gallery
{
GalleryPage::GalleryPage (juce::String pageTitle, int width, int height)
    : title (std::move (pageTitle))
{
    setSize (width, height);
}

GalleryPage::~GalleryPage() = default;

void GalleryPage::name (const juce::String& text, int y, int h)
{
    // The area runs from 12 to 272, which leaves 8 pixels before the widget column at 280.
    names.push_back ({ text, { 12, y, kNameWidth - 20, h } });
}

void GalleryPage::hover (juce::Component& widget, juce::Point<float> local)
{
    const auto e = pointerEvent (widget, local, {});
    // Enter comes before move, the order in which a real pointer arrives. No exit follows, so the
    // hover lasts.
    widget.mouseEnter (e);
    widget.mouseMove (e);
}

void GalleryPage::holdDown (juce::Component& widget, juce::Point<float> local)
{
    // No mouse up follows, so the widget stays pressed.
    widget.mouseDown (pointerEvent (widget, local, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
}

void GalleryPage::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    g.fillAll (theme->panelBackground);
    g.setColour (theme->outline);
    // A line one pixel high at the bottom edge separates this page from the next in the stack.
    g.fillRect (0, getHeight() - 1, getWidth(), 1);
    g.setFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 12.0f, "Semibold"));
    g.setColour (theme->text);
    vlm::ui::placeText (g, title, { 12.0f, 0.0f, static_cast<float> (getWidth() - 24), kTitleHeight * 1.0f },
                        juce::Justification::centredLeft, false);
    g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 10.0f, false));
    g.setColour (theme->textMuted);
    for (const auto& n : names)
        vlm::ui::placeText (g, n.text, n.area.toFloat(), juce::Justification::centredLeft, true);
}

} // namespace vlm::gallery
