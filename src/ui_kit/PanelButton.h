#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** The push button of the product's cards and panels: plain, primary (accent-filled) or warning
    (yellow), active or dimmed. Fires on a release near it (release rule) while active; never takes
    keyboard focus. Message thread only. */
class PanelButton : public juce::Component
{
public:
    PanelButton (juce::String text, bool primary);
    ~PanelButton() override;

    std::function<void()> onClick;

    void setText (const juce::String& newText);
    void setPrimary (bool shouldBePrimary);
    void setWarning (bool shouldWarn);
    void setActive (bool shouldBeActive);

    const juce::String& getText() const { return text; }
    bool isPrimary() const { return primary; }
    bool isWarning() const { return warning; }
    bool isActive() const { return active; }

    /** The font every panel button draws its text in (also what layouts measure). */
    static juce::Font buttonFont();

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    juce::String text;
    bool primary;
    bool warning = false;
    bool active = true;
    bool hovered = false;
};

} // namespace vlm::ui
