#pragma once

#include "update_ui/CardButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fwk::ui
{

/** The What's New card: the running version's release notes in a scrolling list and a line that
    links to every version's notes. Escape, CLOSE and a release outside the card call onClose; a
    release on the link opens it through the platform's opener and keeps the card. Message thread
    only. */
class WhatsNewPanel : public juce::Component
{
public:
    struct View
    {
        juce::String product;
        juce::String version; // the running version's text
        juce::StringArray notes;
        juce::String link; // the page's address without scheme; empty: no link
    };

    /** The list the viewport scrolls: paints its items over its whole bounds. */
    class Notes : public juce::Component
    {
    public:
        juce::StringArray items;
        void paint (juce::Graphics& g) override;
    };

    static constexpr int cardWidth = 640;
    static constexpr int cardHeight = 360;

    WhatsNewPanel();

    View view;
    std::function<void()> onClose;

    CardButton closeButton { "CLOSE", false };
    juce::Viewport viewport;
    Notes notes;

    /** Takes a View: the notes list gets its items and the card is laid out again. */
    void setView (View shown);

    /** The line under the title. */
    juce::String status() const;

    juce::Rectangle<int> card() const;

    /** The link's rectangle as the last painting measured it (empty before that). */
    juce::Rectangle<float> linkArea() const noexcept { return link; }
    bool isLinkHovered() const noexcept { return linkHovered; }

    /** Whether the fade over the bottom of the list shows (taller notes, not scrolled to the end). */
    bool showsFade() const;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    juce::Rectangle<float> link;
    bool linkHovered = false;
};

} // namespace fwk::ui
