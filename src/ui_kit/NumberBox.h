#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vlm::ui
{

/** A small number field that never changes its own value: a vertical drag (4 pixels a step,
    after a 3-pixel threshold), the wheel or a click-to-type field ask the owner through
    `onChange`, and the owner writes `value` and repaints. Message thread only. */
class NumberBox : public juce::Component
{
public:
    explicit NumberBox (juce::String title);
    /** Ends any typing without commit. */
    ~NumberBox() override;

    /** Opens the inline typing field with the value, all selected; replaces an open one. */
    void beginEdit();
    /** Closes the typing field; with `commit` a text that starts with a number reaches onChange. */
    void endEdit (bool commit);
    bool isTyping() const noexcept { return typing != nullptr; }
    bool isDragging() const noexcept { return dragging; }
    bool isHovered() const noexcept { return hover; }
    /** The open typing field, or null. */
    juce::TextEditor* typingField() const noexcept { return typing.get(); }

    /** Asks the owner to accept a new value. */
    std::function<void (double)> onChange;
    juce::String title;
    /** The value shown; written by the owner. */
    double value = 0.0;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

private:
    double dragStartValue = 0.0;
    bool hover = false;
    bool pressed = false;
    bool dragging = false;
    std::unique_ptr<juce::TextEditor> typing;
    /** The last closed field, hidden and detached: its own Return or focus callback may still be
        running when it closes, so it is freed when the next one opens or the box goes. */
    std::unique_ptr<juce::TextEditor> closedField;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberBox)
};

} // namespace vlm::ui
