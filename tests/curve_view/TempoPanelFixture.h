#pragma once

#include "EditorFixture.h"
#include "curve_view/TempoPanel.h"

namespace vlm::test
{

/** The tempo window's body on a real processor: slot 1 counts Bars of 4/4 at 120 BPM (the
    defaults), the editor's status clock in the test's hands. */
class TempoPanelFixture : public EditorFixture
{
protected:
    TempoPanelFixture()
    {
        panel.editor.clock = [this] { return now; };
        panel.refresh();
    }

    /** Opens a box's typing field, puts the text in and ends typing with commit. */
    static void typeInto (ui::NumberBox& box, const juce::String& text)
    {
        box.beginEdit();
        ASSERT_NE (box.typingField(), nullptr);
        box.typingField()->setText (text, false);
        box.endEdit (true);
    }

    double lowShare() const { return processor->getTempoRange (panel.getSlot()).low; }
    double highShare() const { return processor->getTempoRange (panel.getSlot()).high; }

    /** The status line's text while it is a warning; empty otherwise. */
    juce::String warning() const { return panel.editor.statusIsWarning() ? panel.editor.statusText() : juce::String(); }

    ui::TempoPanel panel { *processor };
};

} // namespace vlm::test
