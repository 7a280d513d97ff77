#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace vlm::gallery
{

/** One page of the widget gallery: widgets of one kind in their states, each row named at its left.
    The page owns its widgets. Message thread only. */
class GalleryPage : public juce::Component
{
public:
    GalleryPage (juce::String title, int width, int height);
    ~GalleryPage() override;

    const juce::String& getTitle() const { return title; }

    void paint (juce::Graphics& g) override;

protected:
    static constexpr int kNameWidth = 280; // the column of row names
    static constexpr int kTitleHeight = 26;

    /** Adds a widget at `bounds` and keeps it. */
    template <typename Widget> Widget& add (std::unique_ptr<Widget> widget, juce::Rectangle<int> bounds)
    {
        auto& w = *widget;
        w.setBounds (bounds);
        addAndMakeVisible (w);
        owned.push_back (std::move (widget));
        return w;
    }

    /** Names the row at y (height h). */
    void name (const juce::String& text, int y, int h);

    /** Puts the pointer over a widget at a local point, as the mouse would (hover states). */
    static void hover (juce::Component& widget, juce::Point<float> local = { 4.0f, 4.0f });

    /** Presses a widget's left button at a local point and keeps it down (pressed states). */
    static void holdDown (juce::Component& widget, juce::Point<float> local = { 4.0f, 4.0f });

private:
    struct Name
    {
        juce::String text;
        juce::Rectangle<int> area;
    };

    juce::String title;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<Name> names;
};

} // namespace vlm::gallery
