#include "curve_view/TempoPanel.h"

#include "processor/VlmProcessor.h"

namespace vlm::ui
{

TempoPanel::TempoPanel (VlmProcessor& p)
    : processor (p),
      editor (p, GridEditor::Layer::tempo),
      tools (editor, *this),
      lowBox ("Lowest tempo shown"),
      highBox ("Highest tempo shown"),
      fitButton ("FIT")
{
    addAndMakeVisible (editor);
    addAndMakeVisible (lowBox);
    addAndMakeVisible (highBox);
    addAndMakeVisible (fitButton);
    setSize (kWidth, kHeight);
}

TempoPanel::~TempoPanel()
{
    stopTimer();
}

void TempoPanel::setSlot (int slotIndex, bool keepView)
{
    slot = juce::jlimit (0, 255, slotIndex);
    if (keepView)
        editor.followSlot (slot);
    else
        editor.setSlot (slot);
    refresh();
}

void TempoPanel::refresh() {}
void TempoPanel::setRange (double, double) {}
void TempoPanel::fit() {}
void TempoPanel::showTiming() {}
void TempoPanel::paint (juce::Graphics&) {}
void TempoPanel::paintOverChildren (juce::Graphics&) {}
void TempoPanel::resized() {}

void TempoPanel::timerCallback()
{
    if (isShowing())
        refresh();
}

} // namespace vlm::ui
