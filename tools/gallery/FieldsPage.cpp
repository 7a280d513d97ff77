/*
 * Shows value, signature and hint fields in a grid of four rows, with a name below each field. The
 * page holds real audio parameters, binds the fields to them, and brings each field into its state
 * through its own methods or synthetic mouse events. The add helpers share one path: create the
 * field, give it defaults, take the next cell, then apply the state. Only the factory function is
 * visible outside, since the page class is local here.
 */
#include "FieldsPage.h"

#include "model/ValueTexts.h"
#include "ui_kit/HintField.h"
#include "ui_kit/KitText.h"
#include "ui_kit/SignatureField.h"
#include "ui_kit/Theme.h"
#include "ui_kit/ValueField.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace vlm::gallery
{
namespace
{
constexpr int kCellWidth = 130;
constexpr int kCellHeight = 62;
constexpr int kFieldHeight = 40;
constexpr int kMargin = 20;

/** Puts a widget into a pointer state with the events a window would send it. */
struct Nudge
{
    juce::Component& c;

    // Builds a left button event with the press point given separately, so a drag can be measured
    // from where it began. One time stamp serves both the event and its press.
    juce::MouseEvent at (juce::Point<float> p, juce::Point<float> down, bool dragged) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, down,
                                 now, 1, dragged);
    }

    void hover (juce::Point<float> p) const
    {
        c.mouseEnter (at (p, p, false));
        c.mouseMove (at (p, p, false));
    }

    // Sends no mouse up, so the widget stays in the middle of its drag.
    void holdDragged (juce::Point<float> from, juce::Point<float> to) const
    {
        c.mouseDown (at (from, from, false));
        c.mouseDrag (at (to, from, true));
    }
};

class Page : public juce::Component
{
public:
    Page()
    {
        // setValueNotifyingHost takes a normalised value, so real values go through the
        // parameter's own range first: 64 in 0 to 127 becomes about 0.504.
        start.setValueNotifyingHost (start.convertTo0to1 (64.0f));
        duration.setValueNotifyingHost (duration.convertTo0to1 (2.5f));
        sig.setValueNotifyingHost (sig.convertTo0to1 ((float) signatureIndexOf (7, 8)));

        addValue ("Idle", [] (ui::ValueField&) {});
        addValue ("Hovered", [] (ui::ValueField& f) { Nudge { f }.hover ({ 60, 27 }); });
        // Points are local to the field, which is 120 by 40. This drag goes three pixels up, from
        // 27 to 24.
        addValue ("Dragging", [] (ui::ValueField& f) { Nudge { f }.holdDragged ({ 60, 27 }, { 60, 24 }); });
        addValue ("Typing", [] (ui::ValueField& f) { f.beginEdit(); });
        addValue ("Suffix, inset",
                  [this] (ui::ValueField& f)
                  {
                      // Replaces the binding to start that addValue made. The refresh comes last
                      // so that it runs with the suffix and inset in place.
                      f.bind (&duration, false);
                      f.suffix = " beats";
                      f.textInset = 20.0f;
                      f.refresh (true);
                  });
        addValue ("Fixed text", [] (ui::ValueField& f) { f.setFixedText ("Fader 1 of the main mix"); });
        addValue ("Fixed, click",
                  [] (ui::ValueField& f)
                  {
                      f.setFixedText ("C3 E3 G3");
                      f.setFixedClick ([] {});
                  });
        addValue ("Menu mode", [this] (ui::ValueField& f) { f.bind (&evens, true); });
        addValue ("Unbound", [] (ui::ValueField& f) { f.bind (nullptr, false); });

        addSignature ("Idle", [] (ui::SignatureField&) {});
        addSignature ("Hovered", [] (ui::SignatureField& f) { Nudge { f }.hover ({ 26, 27 }); });
        addSignature ("Dragging", [] (ui::SignatureField& f) { Nudge { f }.holdDragged ({ 94, 27 }, { 94, 23 }); });
        addSignature ("Typing", [] (ui::SignatureField& f) { f.beginEdit (ui::SignatureField::numerator); });
        addSignature ("Unbound", [] (ui::SignatureField& f) { f.bind (nullptr); });

        addHint ("Hint", {});
        addHint ("Text", "Yamaha");
        focusedHint = addHint ("Focused, empty", {});
        focusedHint->setExplicitFocusOrder (1); // the field the window focuses first

        setSize (kFieldsPageWidth, kFieldsPageHeight);
    }

    void paint (juce::Graphics& g) override
    {
        const auto theme = fwk::ui::theme::current();
        g.fillAll (theme->panelBackground);
        g.setColour (theme->textMuted);
        g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 10.0f, false));
        for (const auto& [name, area] : names)
            g.drawText (name, area, juce::Justification::centredLeft, true);
    }

    void visibilityChanged() override
    {
        // A component can take the keyboard focus only while it is on screen, and this callback
        // also comes when the page is made visible before it has a window.
        if (isShowing() && focusedHint != nullptr)
            focusedHint->grabKeyboardFocus();
    }

private:
    // Takes the next free column of a row and records where its name goes. The second call for row
    // 1 gives column 1, so the cell starts at x = 20 + 140 = 160 and y = 20 + 72 = 92. The field
    // gets the top 40 pixels, and the name 14 pixels starting 42 below the cell's top.
    juce::Rectangle<int> nextCell (int row, const juce::String& name)
    {
        const int column = countInRow[(size_t) row]++;
        const juce::Rectangle<int> cell (kMargin + column * (kCellWidth + 10), kMargin + row * (kCellHeight + 10),
                                         kCellWidth - 10, kCellHeight);
        names.emplace_back (name, cell.withTrimmedTop (kFieldHeight + 2).withHeight (14));
        return cell.withHeight (kFieldHeight);
    }

    // The defaults come first and `into` last, so a state function can rebind the field and works
    // on one that already has its writer, bounds and parent.
    void addValue (const juce::String& name, const std::function<void (ui::ValueField&)>& into)
    {
        // Counted before the new field is added: the first five go to row 0, the rest to row 1.
        // The label below switches at the same count, because its argument is evaluated before
        // add() runs.
        const int row = values.size() < 5 ? 0 : 1;
        auto& f = *values.add (new ui::ValueField (values.size() < 5 ? "Start" : "Trigger"));
        // Passes v on unchanged, so the field has to supply a normalised value from 0 to 1.
        f.writer = [] (juce::RangedAudioParameter& p, float v) { p.setValueNotifyingHost (v); };
        f.bind (&start, false);
        f.setBounds (nextCell (row, name));
        addAndMakeVisible (f);
        into (f);
    }

    // The signature fields share one parameter, so a write through one field changes the value
    // behind the others bound to it.
    void addSignature (const juce::String& name, const std::function<void (ui::SignatureField&)>& into)
    {
        auto& f = *signatures.add (new ui::SignatureField());
        f.writer = [] (juce::RangedAudioParameter& p, float v) { p.setValueNotifyingHost (v); };
        f.bind (&sig);
        f.setBounds (nextCell (2, name));
        addAndMakeVisible (f);
        into (f);
    }

    // Returns a pointer that the page's array owns, so the caller may keep it as long as the page
    // lives.
    fwk::ui::HintField* addHint (const juce::String& name, const juce::String& text)
    {
        const auto theme = fwk::ui::theme::current();
        auto& f = *hints.add (new fwk::ui::HintField());
        // The font and text colour are set before the text, because a TextEditor applies them to
        // text added afterwards.
        f.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 13.5f, false));
        f.setColour (juce::TextEditor::backgroundColourId, theme->fieldBackground);
        f.setColour (juce::TextEditor::textColourId, theme->text);
        f.setColour (juce::TextEditor::outlineColourId, theme->controlOutline);
        f.setColour (juce::TextEditor::focusedOutlineColourId, theme->focusRing);
        f.setTextToShowWhenEmpty ("Search presets", theme->textFaint);
        f.hintColour = theme->textFaint;
        f.setText (text, false);
        auto cell = nextCell (3, name);
        // Leaves the top 12 pixels of the 40 pixel cell free, so the box covers 12 to 38 and stays
        // close to its name.
        f.setBounds (cell.withTrimmedTop (12).withHeight (26));
        addAndMakeVisible (f);
        return &f;
    }

    // The skew puts 16 at the middle of the normalised range: the lower half covers 0.1 to 16, the
    // upper half 16 to 999.
    static juce::NormalisableRange<float> durationRange()
    {
        juce::NormalisableRange<float> range (0.1f, 999.0f, 0.01f);
        range.setSkewForCentre (16.0f);
        return range;
    }

    // The fields are bound to these parameters by pointer, so the parameters are declared before
    // the field arrays. Members are destroyed in reverse order, which removes the fields first.
    juce::AudioParameterFloat start { juce::ParameterID { "start", 1 }, "Start", { 0.0f, 127.0f, 1.0f }, 64.0f };
    juce::AudioParameterFloat evens { juce::ParameterID { "evens", 1 }, "Evens", { 0.0f, 20.0f, 2.0f }, 6.0f };
    juce::AudioParameterFloat duration { juce::ParameterID { "duration", 1 }, "Duration", durationRange(), 2.0f };
    // The value is an index into the signatures, in whole steps from 0 to kNumSignatures - 1. The
    // two functions translate between that index and its text.
    juce::AudioParameterFloat sig {
        juce::ParameterID { "sig", 1 }, "Time Signature",
        juce::NormalisableRange<float> (0.0f, (float) (kNumSignatures - 1), 1.0f), (float) kDefaultSignature,
        juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction ([] (float v, int) { return signatureName (juce::roundToInt (v)); })
            .withValueFromStringFunction ([] (const juce::String& t) { return (float) signatureFromText (t, 2); })
    };

    juce::OwnedArray<ui::ValueField> values;
    juce::OwnedArray<ui::SignatureField> signatures;
    juce::OwnedArray<fwk::ui::HintField> hints;
    fwk::ui::HintField* focusedHint = nullptr;
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> names;
    // Columns already used in each of the four rows, starting at zero. A fifth row needs a larger
    // array.
    std::array<int, 4> countInRow {};
};
} // namespace

std::unique_ptr<juce::Component> makeFieldsPage()
{
    return std::make_unique<Page>();
}

} // namespace vlm::gallery
