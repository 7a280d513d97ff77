#include "editor/VlmEditor.h"

VlmEditor::VlmEditor (VlmProcessor& copy)
    : juce::AudioProcessorEditor (copy), own (copy), mainView (copy)
{
    // Read before the size limits below resize the window (and would write a zoom of their own).
    const auto zoom = own.getEditorZoom();

    addAndMakeVisible (mainView);
    setResizable (true, true);
    setResizeLimits (kBaseWidth / 2, kBaseHeight / 2, kBaseWidth * 3, kBaseHeight * 3);
    getConstrainer()->setFixedAspectRatio ((double) kBaseWidth / kBaseHeight);

    const auto start = zoom > 0.0f ? zoom : 1.0f;
    followsZoom = true;
    setSize (juce::roundToInt (kBaseWidth * start), juce::roundToInt (kBaseHeight * start));

    VlmProcessor::watchCopies (this);
}

VlmEditor::~VlmEditor()
{
    VlmProcessor::unwatchCopies (this);
    mainView.shownCopy().closeOpenSteps();
    own.closeOpenSteps();
}

void VlmEditor::resized()
{
    mainView.setBounds (getLocalBounds());
    if (followsZoom)
        own.setEditorZoom ((float) getWidth() / (float) kBaseWidth);
}

void VlmEditor::copyGoing (VlmProcessor& closing)
{
    if (&mainView.shownCopy() == &closing && &closing != &own)
        mainView.show (own);
}
