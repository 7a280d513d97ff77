/*
 * Runs the footer: the Output and Thru switches, their locks and the console chip. The processor
 * owns all of these settings; a click writes to it, and pollFooter and showLocks read it back into
 * the widgets. Widgets are repainted when a value differs from the one they hold, so the polling
 * costs little when nothing has changed. The chip's width depends on its text, so showConsole also
 * lays the footer out again.
 */
#include "editor/PanelTexts.h"
#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"
#include "ui_kit/KitText.h"

#include <cmath>

namespace
{
constexpr float kDimmed = 0.38f;
} // namespace

void VlmView::makeFooter()
{
    outputMode.labels = vlm::panel::outputLabels();
    outputMode.setComponentID ("output");
    // The segment's index is cast straight to the enum, so outputLabels has to list its labels in
    // the order of vlm::Output. The same holds for thruLabels and vlm::Thru.
    outputMode.onChange = [this] (int segment)
    {
        processor.setOutput ((vlm::Output) segment);
        pollNow();
    };
    outputMode.menuSegment = 0;
    outputMode.onSegmentMenu = [this] { showOutputPortMenu(); };
    addAndMakeVisible (outputMode);

    thruMode.labels = vlm::panel::thruLabels();
    thruMode.naturalWidths = true;
    thruMode.minSegmentWidth = 84.0f;
    thruMode.setComponentID ("thru");
    thruMode.onChange = [this] (int segment)
    {
        processor.setThru ((vlm::Thru) segment);
        pollNow();
    };
    addAndMakeVisible (thruMode);

    thruLock.setComponentID ("lockThru");
    outputLock.setComponentID ("lockOutput");
    // The new state is the reverse of what the processor holds, not of what the button shows, so a
    // button that lags behind can't flip the lock the wrong way.
    thruLock.onClick = [this]
    {
        processor.setThruLocked (! processor.isThruLocked());
        showLocks();
        showPreset();
    };
    outputLock.onClick = [this]
    {
        processor.setOutputLocked (! processor.isOutputLocked());
        showLocks();
        showPreset();
    };
    for (auto* lock : { &thruLock, &outputLock })
        addAndMakeVisible (*lock);
    thruLock.locked = processor.isThruLocked();
    outputLock.locked = processor.isOutputLocked();

    consoleChip.centred = true;
    consoleChip.onClick = [this] { showConsoleMenu(); };
    consoleChip.tooltip = "The mixing console that every copy in this concert controls. Click to change it, its "
                          "MIDI channel, or where its MIDI goes.";
    addAndMakeVisible (consoleChip);
    // Comes last because a new chip text makes showConsole lay out the footer, and that measures
    // the Thru labels set above.
    showConsole();
}

// Measures the texts first and passes their widths to placeFooter, which fills in the footer's
// rectangles in places; the widgets are then moved there.
void VlmView::layOutFooter()
{
    MainLayout::Given given;
    given.consoleCaptionWidth =
        fwk::ui::text::width (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.2f, "Semibold"), "CONSOLE");
    given.consoleChipNatural = consoleChip.naturalWidth();
    // The sum starts at one extra pixel and is rounded up so the labels aren't cut short: segments
    // of 84 and 90.4 give 175.4, which becomes 176.
    float thru = 1.0f;
    for (int i = 0; i < thruMode.labels.size(); ++i)
        thru += thruMode.naturalSegment (i);
    given.thruNatural = (int) std::ceil (thru);
    MainLayout::placeFooter (places, given);

    consoleCaptionArea = places.consoleCaptionArea;
    outputMode.setBounds (places.outputMode);
    outputLock.setBounds (places.outputLock);
    thruMode.setBounds (places.thruMode);
    thruLock.setBounds (places.thruLock);
    consoleChip.setBounds (places.consoleChip);
}

// Serves both the click handlers and the poll, so a lock changed elsewhere reaches the buttons
// too.
void VlmView::showLocks()
{
    const auto thru = processor.isThruLocked();
    if (thruLock.locked != thru)
    {
        thruLock.locked = thru;
        thruLock.repaint();
    }
    const auto output = processor.isOutputLocked();
    if (outputLock.locked != output)
    {
        outputLock.locked = output;
        outputLock.repaint();
    }
}

void VlmView::showConsole()
{
    const auto text = vlm::panel::consoleChipText (processor.getDeskIndex(), processor.getDeskChannel());
    if (text == consoleChip.text)
        return;
    consoleChip.text = text;
    consoleChip.repaint();
    // The new text may need a wider or narrower chip, so its neighbours are placed again before
    // the whole footer is repainted.
    layOutFooter();
    repaint (footerArea);
}

void VlmView::pollFooter()
{
    const auto output = (int) processor.getOutput();
    // Assigning the field moves the highlight without calling onChange, so a value read from the
    // processor isn't written back to it.
    if (outputMode.selected != output)
    {
        outputMode.selected = output;
        outputMode.repaint();
    }
    // While "Send to" routes the copy's MIDI to the console's port, Output has no say.
    const auto taken = processor.isOutputTakenBySendTo();
    outputMode.setEnabled (! taken);
    outputMode.setAlpha (taken ? kDimmed : 1.0f);
    // An empty text takes the explanation away again once Output is back in charge.
    const auto tip = taken ? vlm::panel::outputTakenTooltip (processor.getRouteLabel()) : juce::String();
    if (outputMode.getTooltip() != tip)
        outputMode.setTooltip (tip);

    const auto thru = (int) processor.getThru();
    if (thruMode.selected != thru)
    {
        thruMode.selected = thru;
        thruMode.repaint();
    }
    showLocks();

    const auto status = processor.getOutputStatus();
    const auto live = processor.isOutputLive();
    // Both values are remembered, because either one can change without the other and each calls
    // for a repaint.
    if (status != outputStatus || live != outputLive)
    {
        outputStatus = status;
        outputLive = live;
        repaint (footerArea);
    }
}
