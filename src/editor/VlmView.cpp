#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"

VlmView::VlmView (VlmProcessor& processor) : shown (&processor)
{
    setOpaque (true);
    startTimerHz (kPollHz);
}

VlmView::~VlmView()
{
    stopTimer();
    shown->flushStateChanged();
}

void VlmView::show (VlmProcessor& processor)
{
    if (shown == &processor)
        return;
    shown->flushStateChanged();
    shown = &processor;
    repaint();
}

void VlmView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff16181d));
}

void VlmView::timerCallback()
{
    if (++ticks >= kTicksPerFlush)
    {
        ticks = 0;
        shown->flushStateChanged();
    }
}
