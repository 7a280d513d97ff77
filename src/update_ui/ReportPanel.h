#pragma once

#include "ui_kit/PanelButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** The report card: the user types a bug report or a feature request, may add an e-mail address,
    reads the details that go with it, and sends. The card builds a one-line JSON report and hands
    it to `sender`; the answer comes back through the `done` it passes, and is shown only while the
    card still has the generation it was sent in. Closing the card keeps its state. Message thread
    only. */
class ReportPanel : public juce::Component
{
public:
    /** The details included with a report, as the owner made them. */
    struct Details
    {
        juce::String versions;
        juce::String settings;
        juce::String log;
    };

    using Done = std::function<void (bool ok, const juce::String& message)>;

    static constexpr int cardWidth = 640;
    static constexpr int cardHeight = 508;
    static constexpr int maxTextLength = 5000; // characters
    static constexpr int maxEmailLength = 254; // characters

    ReportPanel();
    ~ReportPanel() override;

    /** Supplies the details when the card opens; unset means none. */
    std::function<Details()> detailsSource;
    /** Sends a report; unset means this build cannot send. */
    std::function<void (const juce::String& json, Done done)> sender;

    /** Shows the card for a bug report (true) or a feature request (false); a report in flight
        keeps its kind. */
    void open (bool bug);

    /** What SEND and Return in the e-mail box do. */
    void sendReport();

    /** Sets the status line (ok: progress or success, else a problem) and repaints. */
    void show (bool ok, const juce::String& text);

    /** Hides the card and gives the keyboard focus to its parent. */
    void close();

    /** The card's rectangle, centred in the component. */
    juce::Rectangle<int> card() const;

    /** The report as the service receives it: one line of JSON. */
    juce::String reportJson() const;

    // The card's state; read it, let the card change it.
    bool bug = true;      // the card's kind
    bool sending = false; // a report is on its way
    bool sent = false;    // the last report was accepted
    int generation = 0;   // raised whenever the card starts afresh
    Details details;
    juce::String status;   // the sentence above the buttons
    bool statusOk = false; // progress or success rather than a problem

    juce::TextEditor textBox;
    juce::TextEditor emailBox;
    juce::TextEditor detailsBox;
    PanelButton sendButton { "SEND", true };
    PanelButton cancelButton { "CANCEL", false };

    /** The rows of the card, from its top-left corner. */
    struct Areas
    {
        juce::Rectangle<int> title, textLabel, textBox, emailLabel, emailBox, detailsLabel, detailsBox, status, buttons;
    };
    Areas areas() const;

    /** The details as the read-only box shows them. Pure. */
    static juce::String detailsText (const Details& d);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void answer (bool ok, const juce::String& message);
    void styleBox (juce::TextEditor& editor, float size);

    JUCE_DECLARE_WEAK_REFERENCEABLE (ReportPanel)
};

} // namespace vlm::ui
