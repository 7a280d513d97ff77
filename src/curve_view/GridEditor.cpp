#include "curve_view/GridEditor.h"

#include "processor/VlmProcessor.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

GridEditor::GridEditor (VlmProcessor& p, int layerIndex)
    : processor (p)
    , layer (layerIndex)
{
    setWantsKeyboardFocus (true);
}

GridEditor::~GridEditor()
{
    stopTimer();
}

void GridEditor::followSlot (int newSlot)
{
    slot = juce::jlimit (0, vlm::kMaxSlots - 1, newSlot);
    repaint();
}

void GridEditor::setSlot (int newSlot)
{
    slot = juce::jlimit (0, vlm::kMaxSlots - 1, newSlot);
    ++viewResets;
    repaint();
}

void GridEditor::refresh()
{
    // The plain lane holds nothing read from the slot; the drawing lane re-reads it here.
}

void GridEditor::setReadout (const NoteText& text)
{
    if (text == readout)
        return;
    readout = text;
    repaint();
}

void GridEditor::say (const juce::String& text, bool warning)
{
    status = text;
    statusWarning = warning;
    startTimer (kStatusMs);
    repaint();
}

void GridEditor::undo()
{
    if (historyHook)
        historyHook (true);
}

void GridEditor::redo()
{
    if (historyHook)
        historyHook (false);
}

void GridEditor::endTyping (bool)
{
    typing = false;
}

void GridEditor::timerCallback()
{
    stopTimer();
    status.clear();
    repaint();
}

bool GridEditor::keyPressed (const juce::KeyPress& key)
{
    if (keyPreHandler)
        if (const auto taken = keyPreHandler (key))
            return *taken;
    return false;
}

void GridEditor::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = getLocalBounds().toFloat();
    g.setColour (theme->fieldBackground);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (theme->fieldOutline);
    g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);

    // The slot's ramp from its start to its end value.
    const auto settings = processor.getSlotSettings (slot);
    const auto inner = r.reduced (12.0f, 16.0f);
    const auto yOf = [&] (float v)
    { return inner.getBottom() - inner.getHeight() * juce::jlimit (0.0f, 127.0f, v) / 127.0f; };
    g.setColour (theme->accent);
    g.drawLine (inner.getX(), yOf ((float) settings.startValue), inner.getRight(), yOf ((float) settings.endValue),
                2.0f);

    if (readout.before.isNotEmpty())
    {
        g.setColour (theme->textSecondary);
        g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 11.0f, false));
        placeText (g, readout.plain(), r.reduced (10.0f, 0.0f).removeFromTop (22.0f), juce::Justification::centredLeft,
                   true);
    }

    if (status.isNotEmpty())
    {
        g.setColour (statusWarning ? theme->warning : theme->textSecondary);
        g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 11.0f, false));
        placeText (g, status, r.reduced (10.0f, 0.0f).removeFromBottom (22.0f), juce::Justification::centredLeft, true);
    }
}

} // namespace vlm::ui
