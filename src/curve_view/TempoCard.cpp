/*
 * Runs a modal-like window drawn inside a larger component that covers its owner. The area
 * rectangle is the shared state: open and place store it, resized lays out the button and panel
 * from it, paint draws the backdrop and title by it, and mouseDown tests presses against it. The
 * ways of closing end in close, which settles pending typing before hiding the card and passing
 * control back.
 */
#include "curve_view/TempoCard.h"

#include "ui_kit/CardBackdrop.h"
#include "ui_kit/CommandKeys.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <algorithm>

namespace vlm::ui
{
namespace
{
constexpr int kLastSlot = 255;
constexpr int kDoneWidth = 110, kDoneHeight = 32, kDoneTop = 12, kDoneInset = 16;
// Vertical offsets count from the top of the area; the 1 px separator at 56 fills the last row of
// the 57 px title strip.
constexpr int kTitleTop = 12, kTitleStrip = 32, kTitleLeft = 20, kTitleGap = 12, kSeparatorAt = 56;
} // namespace

TempoCard::TempoCard (VlmProcessor& p)
    : processor (p)
    , panel (p)
{
    setWantsKeyboardFocus (true);
    addAndMakeVisible (panel);
    addAndMakeVisible (doneButton);
    doneButton.onClick = [this] { close (true); };
}

TempoCard::~TempoCard()
{
    endTyping (false);
}

void TempoCard::open (int slot, juce::Rectangle<int> newArea)
{
    area = newArea;
    // Calls show directly because follow ignores a card that is still hidden. The card must be
    // visible before it asks for the keyboard focus, as JUCE gives focus only to a showing
    // component.
    show (slot, false);
    resized();
    setVisible (true);
    toFront (false);
    grabKeyboardFocus();
    repaint();
}

void TempoCard::follow (int slot, bool keepView)
{
    if (isVisible())
        show (slot, keepView);
}

void TempoCard::show (int slot, bool keepView)
{
    // Slot 300 is held to 255, and title then reads "Slot 256".
    panel.setSlot (std::clamp (slot, 0, kLastSlot), keepView);
    repaint();
}

void TempoCard::place (juce::Rectangle<int> newArea)
{
    area = newArea;
    resized();
    repaint();
}

void TempoCard::endTyping (bool commit)
{
    panel.lowBox.endEdit (commit);
    panel.highBox.endEdit (commit);
    panel.tempoEditor().endTyping (commit);
}

void TempoCard::close (bool commit)
{
    // A second close does nothing, so onClosed runs once per opening.
    if (! isVisible())
        return;
    // Typing is settled before the card is hidden, so the caller's commit decides its fate before
    // the fields lose focus.
    endTyping (commit);
    setVisible (false);
    // With a handler set, the parent is not given the focus here; placing it is up to the handler.
    if (onClosed)
        onClosed();
    else if (auto* parent = getParentComponent())
        parent->grabKeyboardFocus();
}

juce::String TempoCard::title() const
{
    return "Slot " + juce::String (panel.getSlot() + 1) + juce::String::fromUTF8 (" \xc2\xb7 Tempo");
}

void TempoCard::mouseDown (const juce::MouseEvent& event)
{
    // Presses inside the window that no control took land here too: they change nothing.
    if (! area.contains (event.getEventRelativeTo (this).getPosition()))
        close (true);
}

void TempoCard::paint (juce::Graphics& g)
{
    paintCardBackdrop (g, area, 0.45f);
    const auto theme = fwk::ui::theme::current();

    const float left = (float) (area.getX() + kTitleLeft);
    // The title stops 12 px short of the button. When the button is collapsed to the area's left
    // edge, this lies left of the text start and the width is held at 0.
    const float right = (float) (doneButton.getX() - kTitleGap);
    g.setColour (theme->text);
    g.setFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 13.0f, "Semibold"));
    placeText (g, title(),
               { left, (float) (area.getY() + kTitleTop), std::max (0.0f, right - left), (float) kTitleStrip },
               juce::Justification::centredLeft, true);

    g.setColour (theme->outline);
    g.fillRect (area.getX(), area.getY() + kSeparatorAt, area.getWidth(), 1);
}

bool TempoCard::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        close (false);
        return true;
    }
    const auto m = key.getModifiers();
    // The key code is upper-cased so either case of the letter matches. The hook gets true without
    // Shift and false with it, and the key counts as handled even when no hook is set.
    if (commandOnly (m) && juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode()) == 'Z')
    {
        // The history step is about what was stored, so a half-typed range is dropped first.
        panel.lowBox.endEdit (false);
        panel.highBox.endEdit (false);
        if (auto& hook = panel.tempoEditor().historyHook)
            hook (! m.isShiftDown());
        return true;
    }
    return false;
}

void TempoCard::resized()
{
    // In an area 400 px wide starting at 0, the button spans 274 to 384. An area of 32 px or less,
    // such as the empty one before open, collapses it to zero width.
    if (area.getWidth() > 2 * kDoneInset)
        doneButton.setBounds (area.getRight() - kDoneInset - kDoneWidth, area.getY() + kDoneTop, kDoneWidth,
                              kDoneHeight);
    else
        doneButton.setBounds (area.getX(), area.getY() + kDoneTop, 0, kDoneHeight);
    // The panel has a fixed size and does not stretch with the area, so the owner's area has to be
    // large enough for it.
    panel.setBounds (area.getX(), area.getY() + kTitleHeight, TempoPanel::kWidth, TempoPanel::kHeight);
}

} // namespace vlm::ui
