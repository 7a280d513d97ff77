/*
 * Runs one modal question at a time. ask and choose store the texts and callbacks, then show lays
 * out and reveals the panel. An answer button goes through answer, which closes the panel before
 * it runs the stored callback, while CANCEL, Escape and a click outside the card go straight to
 * close. The second button's visibility doubles as the record of which kind of question is up:
 * both the layout and the title colour read it, so it must be set before show.
 */
#include "ui_kit/ConfirmPanel.h"

#include "ui_kit/CardBackdrop.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
constexpr int kCardWidth = 560;
constexpr int kCardHeight = 250;
constexpr int kMargin = 28;
constexpr int kRowWidth = kCardWidth - 2 * kMargin;

// Rounded to whole pixels and measured in the buttons' own font, so the widths resized derives
// from it follow the label.
int textWidthOf (const PanelButton& button)
{
    return static_cast<int> (std::lround (fwk::ui::text::width (PanelButton::buttonFont(), button.getText())));
}
} // namespace

ConfirmPanel::ConfirmPanel()
{
    setWantsKeyboardFocus (true);
    first.setWarning (true);
    second.setVisible (false);
    addAndMakeVisible (first);
    addChildComponent (second);
    addAndMakeVisible (cancel);
    // Each lambda passes the member itself, not a copy, so answer can empty the stored callback.
    first.onClick = [this] { answer (firstAnswer); };
    second.onClick = [this] { answer (secondAnswer); };
    cancel.onClick = [this] { close(); };
    setVisible (false);
}

ConfirmPanel::~ConfirmPanel() = default;

void ConfirmPanel::ask (const juce::String& newTitle, const juce::String& newMessage, const juce::String& buttonText,
                        std::function<void()> onYes, bool warning)
{
    title = newTitle;
    message = newMessage;
    firstAnswer = std::move (onYes);
    // A two-answer question may have been asked before; its second callback must not outlive it.
    secondAnswer = nullptr;
    first.setText (buttonText);
    first.setWarning (warning);
    second.setVisible (false);
    show();
}

void ConfirmPanel::choose (const juce::String& newTitle, const juce::String& newMessage, const juce::String& firstText,
                           std::function<void()> onFirst, const juce::String& secondText,
                           std::function<void()> onSecond)
{
    title = newTitle;
    message = newMessage;
    firstAnswer = std::move (onFirst);
    secondAnswer = std::move (onSecond);
    first.setText (firstText);
    first.setWarning (false);
    second.setText (secondText);
    second.setVisible (true);
    show();
}

void ConfirmPanel::show()
{
    // Called by hand because button widths depend on the new labels and on whether the second
    // button is visible, and a change of those alone does not resize the panel.
    resized();
    setVisible (true);
    toFront (false);
    grabKeyboardFocus();
    repaint();
}

void ConfirmPanel::close()
{
    // Dropping both callbacks releases whatever they captured and keeps an old answer from running
    // later.
    firstAnswer = nullptr;
    secondAnswer = nullptr;
    setVisible (false);
    // With onClose set, where the keyboard focus goes next is left to it; the parent takes the
    // focus only without one.
    if (onClose)
        onClose();
    else if (auto* parent = getParentComponent())
        parent->grabKeyboardFocus();
}

void ConfirmPanel::answer (std::function<void()>& which)
{
    // Taken out before closing: the answer may ask the next question on this panel.
    auto chosen = std::move (which);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    which = nullptr;
    close();
    if (chosen)
        chosen();
}

juce::Rectangle<int> ConfirmPanel::card() const
{
    const auto b = getLocalBounds();
    return { b.getX() + (b.getWidth() - kCardWidth) / 2, b.getY() + (b.getHeight() - kCardHeight) / 2, kCardWidth,
             kCardHeight };
}

void ConfirmPanel::resized()
{
    const auto c = card();
    const int y = c.getY() + 186;
    int x = c.getX() + kMargin;
    int left = kRowWidth;
    // Places buttons from left to right; left is the width still free in the row. The gap shrinks
    // to what remains, so left never drops below zero.
    const auto place = [&] (PanelButton& button, int width)
    {
        button.setBounds (x, y, width, 36);
        left -= width;
        const int gap = std::min (10, left);
        x += width + gap;
        left -= gap;
    };
    const bool two = second.isVisible();
    // A lone answer with a 60 px label wants 108 and gets the minimum of 200. That leaves 304,
    // less a gap of 10, so CANCEL has its full 110. A label that fills all 504 leaves CANCEL no
    // width.
    place (first, std::clamp (textWidthOf (first) + 48, two ? 150 : 200, kRowWidth));
    // std::clamp would be undefined here once left falls below 150, hence min over max: the free
    // width wins over the minimum.
    if (two)
        place (second, std::min (std::max (textWidthOf (second) + 48, 150), left));
    place (cancel, std::min (110, left));
}

void ConfirmPanel::mouseUp (const juce::MouseEvent& e)
{
    // The event's position is relative to its own component, so it is compared with the card only
    // when that is the panel.
    if (e.eventComponent == this && ! card().contains (e.getPosition()))
        close();
}

bool ConfirmPanel::keyPressed (const juce::KeyPress& key)
{
    // Escape with a modifier held is reported as unhandled, so it can serve as a shortcut
    // elsewhere.
    if (key.getKeyCode() == juce::KeyPress::escapeKey &&
        ! key.getModifiers().testFlags (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier |
                                        juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier))
    {
        close();
        return true;
    }
    return false;
}

void ConfirmPanel::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    paintCardBackdrop (g, card());
    const auto c = card().toFloat();

    g.setFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 16.0f, "Semibold"));
    // The colour follows the kind of question; ask's warning argument affects only its button.
    g.setColour (second.isVisible() ? theme->text : theme->warning);
    placeText (g, title, { c.getX() + kMargin, c.getY() + kMargin, static_cast<float> (kRowWidth), 22.0f },
               juce::Justification::centredLeft, true);

    drawParagraph (g, message, fwk::ui::text::font ("Segoe UI Variable Text", 12.5f, false), theme->textSecondary,
                   { c.getX() + kMargin, c.getY() + 62.0f, static_cast<float> (kRowWidth), 160.0f });
}

} // namespace vlm::ui
