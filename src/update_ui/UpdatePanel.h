#pragma once

#include "update_ui/CardButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fwk::ui
{

/** The update card: a 640 × 360 card over a dimmed backdrop that offers a newer release, follows
    its download and installer hand-off through the View's stage, and shows the release's notes.
    It knows nothing of the checker or the installer: the update UI fills `view`, calls applyStage
    and repaints. Escape, CLOSE, LATER and a release outside the card call onClose. Message thread
    only. */
class UpdatePanel : public juce::Component
{
public:
    /** What the card shows; texts already formatted. */
    struct View
    {
        juce::String product;     // product name
        juce::String host;        // host application name
        juce::String newVersion;  // the release offered ("" when none)
        juce::String thisVersion; // the running version
        juce::StringArray notes;  // the release's notes
        int stage = 0;            // 0 idle, 1 downloading, 2 checking, 3 installer open, 4 failed
        float progress = 0.0f;    // download progress 0 to 1
        juce::String error;       // the installer's failure sentence
    };

    static constexpr int cardWidth = 640;
    static constexpr int cardHeight = 360;

    UpdatePanel();

    View view;
    std::function<void()> onInstall;
    std::function<void()> onClose;

    CardButton closeButton { "CLOSE", false };
    CardButton laterButton { "LATER", false };
    CardButton primaryButton { "INSTALL UPDATE", true };

    /** Brings the buttons in line with the View's stage. */
    void applyStage();

    /** The line under the title. */
    juce::String status() const;

    /** The paragraph at the foot of the card. */
    juce::String footnote() const;

    /** The card's rectangle, centred in the component. */
    juce::Rectangle<int> card() const;

    /** The notes' area and whether they are cut with a fade there, as the last painting found. */
    juce::Rectangle<float> notesArea() const noexcept { return lastNotesArea; }
    bool notesFaded() const noexcept { return lastNotesFaded; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void paintBody (juce::Graphics& g, juce::Rectangle<float> body);

    juce::Rectangle<float> lastNotesArea;
    bool lastNotesFaded = false;
};

} // namespace fwk::ui
