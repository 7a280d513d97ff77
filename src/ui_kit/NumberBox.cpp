#include "ui_kit/NumberBox.h"

namespace vlm::ui
{

NumberBox::NumberBox (juce::String titleText)
    : title (std::move (titleText))
{
    setTitle (title);
    setMouseCursor (juce::MouseCursor::IBeamCursor);
}

NumberBox::~NumberBox()
{
    endEdit (false);
}

void NumberBox::beginEdit() {}

void NumberBox::endEdit (bool)
{
    typing.reset();
}

void NumberBox::mouseEnter (const juce::MouseEvent&) {}
void NumberBox::mouseExit (const juce::MouseEvent&) {}
void NumberBox::mouseDown (const juce::MouseEvent&) {}
void NumberBox::mouseDrag (const juce::MouseEvent&) {}
void NumberBox::mouseUp (const juce::MouseEvent&) {}
void NumberBox::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
void NumberBox::paint (juce::Graphics&) {}

} // namespace vlm::ui
