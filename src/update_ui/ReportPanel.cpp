/*
 * Runs the report card from typing to answer. open() resets or resumes the card and loads the
 * details, sendReport() checks the input and hands the JSON to `sender`, and answer() records the
 * outcome. Messages reach paint() through `status` and `statusOk`, and areas() supplies the
 * geometry to both resized() and paint(), so boxes and labels stay aligned. `sending` and `sent`
 * block a second send, while `generation` ties an answer to the round it was sent in.
 */
#include "update_ui/ReportPanel.h"

#include "update_ui/ReportJson.h"

#include "ui_kit/CardBackdrop.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <algorithm>

namespace vlm::ui
{
namespace
{
const char* const family = "Segoe UI Variable Text";

/** Takes up to `wanted` from the top of what is left, never going negative. */
juce::Rectangle<int> takeTop (juce::Rectangle<int>& budget, int wanted)
{
    // The clamp makes a row that finds too little room come out shorter or empty, instead of
    // eating into space already given away.
    return budget.removeFromTop (std::clamp (wanted, 0, budget.getHeight()));
}

juce::Rectangle<int> takeBottom (juce::Rectangle<int>& budget, int wanted)
{
    return budget.removeFromBottom (std::clamp (wanted, 0, budget.getHeight()));
}
} // namespace

ReportPanel::ReportPanel()
{
    setWantsKeyboardFocus (true);

    styleBox (textBox, 13.0f);
    textBox.setMultiLine (true, true);
    textBox.setReturnKeyStartsNewLine (true);
    textBox.setScrollbarsShown (true);
    textBox.setInputRestrictions (maxTextLength);
    // A focused editor consumes Escape by default, so the panel's keyPressed() would not see it;
    // the callback closes the card instead.
    textBox.onEscapeKey = [this] { close(); };
    textBox.onTextChange = [this]
    {
        // Typing clears a problem message, but leaves a progress or success message standing.
        if (! statusOk && status.isNotEmpty())
        {
            status.clear();
            statusOk = true;
            repaint();
        }
    };

    styleBox (emailBox, 13.0f);
    emailBox.setMultiLine (false);
    emailBox.setInputRestrictions (maxEmailLength);
    emailBox.setTextToShowWhenEmpty ("Optional", fwk::ui::theme::current()->textFaint);
    emailBox.onReturnKey = [this] { sendReport(); };
    emailBox.onEscapeKey = [this] { close(); };

    styleBox (detailsBox, 10.5f);
    detailsBox.setMultiLine (true, true);
    detailsBox.setReadOnly (true);
    detailsBox.setCaretVisible (false);
    detailsBox.setScrollbarsShown (true);
    detailsBox.setColour (juce::TextEditor::textColourId, fwk::ui::theme::current()->textSecondary);

    sendButton.onClick = [this] { sendReport(); };
    cancelButton.onClick = [this] { close(); };

    for (auto* c :
         std::initializer_list<juce::Component*> { &textBox, &emailBox, &detailsBox, &sendButton, &cancelButton })
        addAndMakeVisible (c);
}

ReportPanel::~ReportPanel() = default;

// Runs before a box gets its own settings, so the details box can replace the text colour
// afterwards. The boxes are still empty then, which matters because an editor's font and text
// colour apply to text added later.
void ReportPanel::styleBox (juce::TextEditor& editor, float size)
{
    const auto theme = fwk::ui::theme::current();
    editor.setFont (fwk::ui::text::font (family, size, false));
    editor.setColour (juce::TextEditor::backgroundColourId, theme->fieldBackground);
    editor.setColour (juce::TextEditor::textColourId, theme->text);
    editor.setColour (juce::TextEditor::outlineColourId, theme->outline);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, theme->focusRing);
    editor.setColour (juce::TextEditor::highlightColourId, theme->selection);
    editor.setColour (juce::CaretComponent::caretColourId, theme->accentBright);
    editor.setIndents (10, 8);
}

juce::Rectangle<int> ReportPanel::card() const
{
    return { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };
}

ReportPanel::Areas ReportPanel::areas() const
{
    const auto c = card();
    juce::Rectangle<int> budget (c.getX() + 28, c.getY() + 28, cardWidth - 56, cardHeight - 56);

    Areas a;
    a.title = takeTop (budget, 20);
    // Calls whose result is dropped cut the gaps between rows. The order of the calls is the
    // layout: each takes from what the earlier ones left.
    takeTop (budget, 12);
    a.textLabel = takeTop (budget, 16);
    takeTop (budget, 6);
    a.textBox = takeTop (budget, 128);
    takeTop (budget, 12);
    a.emailLabel = takeTop (budget, 16);
    takeTop (budget, 6);
    a.emailBox = takeTop (budget, 32);
    takeTop (budget, 12);
    a.detailsLabel = takeTop (budget, 16);
    takeTop (budget, 6);
    a.buttons = takeBottom (budget, 36);
    takeBottom (budget, 8);
    a.status = takeBottom (budget, 18);
    takeBottom (budget, 8);
    // The details box gets the remainder. Of the 452 px inside the margins, the rows above take
    // 282 and those below 70, which leaves 100; a taller row elsewhere shrinks this box.
    a.detailsBox = budget;
    return a;
}

void ReportPanel::resized()
{
    const auto a = areas();
    textBox.setBounds (a.textBox);
    emailBox.setBounds (a.emailBox);
    detailsBox.setBounds (a.detailsBox);

    auto row = a.buttons;
    sendButton.setBounds (row.removeFromRight (std::min (row.getWidth(), 110)));
    row.removeFromRight (std::min (row.getWidth(), 10));
    cancelButton.setBounds (row.removeFromRight (std::min (row.getWidth(), 110)));
}

juce::String ReportPanel::detailsText (const Details& d)
{
    auto text = d.versions + "\n\n" + d.settings;
    // An empty log drops its heading too.
    if (d.log.isNotEmpty())
        text << "\n\nRecent log:\n" << d.log;
    return text;
}

void ReportPanel::open (bool wantBug)
{
    // While a report is in flight the requested kind is ignored, so the draft and generation
    // survive. Otherwise a change of kind, or an accepted report, starts afresh: a half-typed bug
    // report is kept when reopened as a bug, but cleared when opened as a feature request. The
    // e-mail address stays in both cases.
    const auto kind = sending ? bug : wantBug;
    if (kind != bug || sent)
    {
        textBox.clear();
        ++generation;
        sending = false;
        sent = false;
        bug = kind;
        statusOk = true;
        status.clear();
    }
    else
    {
        bug = kind;
        statusOk = true;
        status = sending ? "Sending..." : "";
    }

    textBox.setTextToShowWhenEmpty (bug ? "What you did, what you expected, and what happened instead."
                                        : "What you'd like Velmora to do, and how you'd use it.",
                                    fwk::ui::theme::current()->textFaint);

    // Fetched anew at each opening. The same copy fills the read-only box and goes into
    // reportJson(), so the user can read what will be sent. A report already in flight has its
    // JSON built and is not affected.
    details = detailsSource ? detailsSource() : Details {};
    detailsBox.setText (detailsText (details), false);

    sendButton.setActive (! sending);
    cancelButton.setText ("CANCEL");

    setVisible (true);
    // Raised without taking focus, which goes to the text box next. The check is needed because
    // JUCE expects a component to be showing when it grabs the focus.
    toFront (false);
    if (textBox.isShowing())
        textBox.grabKeyboardFocus();
    repaint();
}

juce::String ReportPanel::reportJson() const
{
    return report_json::report (bug, textBox.getText().trim(), emailBox.getText().trim(), details.versions,
                                details.settings, details.log);
}

void ReportPanel::sendReport()
{
    // An inactive SEND button is not enough, as Return in the e-mail box also lands here.
    if (sending || sent)
        return;

    if (textBox.getText().trim().isEmpty())
    {
        show (false, bug ? "Type what happened first." : "Type what you'd like first.");
        return;
    }
    if (! sender)
    {
        show (false, "This build can't send reports.");
        return;
    }

    const auto json = reportJson();
    // All state is set before `sender` runs, since it may answer before it returns; setting it
    // afterwards would overwrite that answer with "Sending...".
    sending = true;
    sendButton.setActive (false);
    show (true, "Sending...");

    // The weak reference covers a panel deleted before the answer comes. `sender` has to call back
    // on the message thread, because the answer changes components.
    sender (json,
            [weak = juce::WeakReference<ReportPanel> (this), sentIn = generation] (bool ok, const juce::String& message)
            {
                auto* const panel = weak.get();
                // An answer from an earlier round is dropped, so it cannot clear a newer draft or
                // change its status.
                if (panel == nullptr || panel->generation != sentIn)
                    return;
                panel->answer (ok, message);
            });
}

void ReportPanel::answer (bool ok, const juce::String& message)
{
    sending = false;
    // After a failure the text stays and SEND works again, so the user can retry. After a success
    // `sent` blocks sending until open() starts a new round.
    sent = ok;
    sendButton.setActive (! ok);
    if (ok)
    {
        textBox.clear();
        cancelButton.setText ("CLOSE");
    }
    show (ok, message);
}

void ReportPanel::show (bool ok, const juce::String& text)
{
    statusOk = ok;
    status = text;
    repaint();
}

void ReportPanel::close()
{
    // Hiding cancels nothing: an answer that arrives now still updates the card's state.
    setVisible (false);
    if (auto* const parent = getParentComponent())
        if (parent->isShowing())
            parent->grabKeyboardFocus();
}

void ReportPanel::mouseUp (const juce::MouseEvent& e)
{
    // The release point decides, so a drag begun on the bare card and ended outside it closes the
    // card too.
    if (e.eventComponent == this && ! card().contains (e.getPosition()))
        close();
}

bool ReportPanel::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    close();
    return true;
}

void ReportPanel::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    paintCardBackdrop (g, card());

    const auto a = areas();
    g.setFont (fwk::ui::text::fontStyled (family, 16.0f, "Semibold"));
    g.setColour (theme->text);
    placeText (g, bug ? "Report a Bug" : "Request a Feature", a.title.toFloat(), juce::Justification::centredLeft,
               false);

    g.setFont (fwk::ui::text::fontStyled (family, 11.0f, "Semibold"));
    g.setColour (theme->textMuted);
    placeText (g, bug ? "WHAT HAPPENED?" : "WHAT WOULD YOU LIKE?", a.textLabel.toFloat(),
               juce::Justification::centredLeft, false);
    placeText (g, "YOUR EMAIL, FOR A REPLY", a.emailLabel.toFloat(), juce::Justification::centredLeft, false);
    placeText (g, "INCLUDED", a.detailsLabel.toFloat(), juce::Justification::centredLeft, false);

    if (status.isNotEmpty())
    {
        g.setFont (fwk::ui::text::font (family, 11.0f, false));
        g.setColour (statusOk ? theme->accentBright : theme->warning);
        // One line at a minimum scale of 1.0: a long message is cut short with an ellipsis instead
        // of being squeezed.
        g.drawFittedText (status, a.status, juce::Justification::centredLeft, 1, 1.0f);
    }
}

} // namespace vlm::ui
