#pragma once

#include "ui_kit/PanelButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** The product's modal question: a dimmed backdrop over the whole view with a 560 by 250 card of a
    title, a paragraph, one or two answers and CANCEL. Escape, CANCEL and a click outside the card
    close it without an answer; every close runs onClose first, so an answer may ask again.
    Destroying the panel calls nothing. Message thread only. */
class ConfirmPanel : public juce::Component
{
public:
    ConfirmPanel();
    ~ConfirmPanel() override;

    std::function<void()> onClose;

    /** A one-answer question; the title is drawn as a warning. */
    void ask (const juce::String& title, const juce::String& message, const juce::String& buttonText,
              std::function<void()> onYes, bool warning);

    /** A two-answer question. */
    void choose (const juce::String& title, const juce::String& message, const juce::String& firstText,
                 std::function<void()> onFirst, const juce::String& secondText, std::function<void()> onSecond);

    /** Closes without an answer. */
    void close();

    /** The card, centred in the panel. */
    juce::Rectangle<int> card() const;

    const juce::String& getTitle() const { return title; }
    const juce::String& getMessage() const { return message; }
    PanelButton& firstButton() { return first; }
    PanelButton& secondButton() { return second; }
    PanelButton& cancelButton() { return cancel; }

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

private:
    void show();
    void answer (std::function<void()>& which);

    juce::String title, message;
    std::function<void()> firstAnswer, secondAnswer;
    PanelButton first { {}, false };
    PanelButton second { {}, false };
    PanelButton cancel { "CANCEL", false };
};

} // namespace vlm::ui
