#pragma once

#include "editor/SizeChoice.h"
#include "editor/VlmView.h"
#include "mac/FullScreenBar.h"
#include "mac/FullScreenWindow.h"
#include "processor/VlmProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The editor window of one copy: a zoomed picture of its main view, which can show another copy
    of the concert in its place and hand the view to a full-screen window while it shrinks to a
    bar. Fills the view's window hooks. Message thread only. */
class VlmEditor : public juce::AudioProcessorEditor, public VlmProcessor::CopyWatcher
{
public:
    explicit VlmEditor (VlmProcessor& copy);
    ~VlmEditor() override;

    void resized() override;
    /** Draws nothing: notes that the window has been painted, after which every size it is given
        is the user's. */
    void paintOverChildren (juce::Graphics&) override;
    void copyGoing (VlmProcessor& closing) override;

    /** Fills the view's window hooks. */
    void hookUp (VlmView& view);
    /** Shows another copy of the concert, or the own copy again. */
    void showCopy (VlmProcessor& copy);
    void showBar();
    void sizeBar();
    void setFullScreen (bool on);
    /** Takes the view back after the full-screen window has left. */
    void finishFullScreen();

    /** The press-place repair registration of the editor's window, for the editor's lifetime. */
    class PressPlaces
    {
    public:
        explicit PressPlaces (juce::Component& editor);
        ~PressPlaces();
        void stop();

    private:
        void* handle = nullptr;
        bool running = true;
    };

    VlmProcessor& ownCopy() const noexcept { return processor; }
    VlmView& view() noexcept { return ownView; }
    /** The view the window shows: another copy's while one is shown, else the own one. */
    VlmView& shownView() noexcept { return otherView != nullptr ? *otherView : ownView; }
    vlm::ui::FullScreenWindow* fullScreenWindow() noexcept { return fullScreen.get(); }
    vlm::ui::FullScreenBar* fullScreenBar() noexcept { return bar.get(); }
    float getBarZoom() const noexcept { return barZoom; }
    /** The zoom of the window: the bar's while it shows, else the width over the view's. */
    float currentZoom() const;
    /** What the setZoom hook does. */
    void setZoom (float zoom);

    static constexpr int kBaseWidth = 1100;
    static constexpr int kBaseHeight = 604;

private:
    void sizeWindowed (float zoom);
    void makeResizable();
    /** Sets a size in code: `resized` stores no zoom for it, and it becomes the size to come back
        to when the host or window manager passes another through before the first painting. */
    void sizeItself (int width, int height);
    /** Asks, once the current message is done, for the opening size again (see SizeChoice). */
    void restoreOpeningSizeLater();

    VlmProcessor& processor;
    VlmView ownView;
    int baseWidth = kBaseWidth, baseHeight = kBaseHeight;
    float zoomLimits[2] { 0.75f, 2.0f };
    bool sizingItself = false;
    vlm::editor_zoom::SizeChoice sizes;
    std::unique_ptr<VlmView> otherView;
    std::unique_ptr<vlm::ui::FullScreenWindow> fullScreen;
    std::unique_ptr<vlm::ui::FullScreenBar> bar;
    float barZoom = 1.0f;
    PressPlaces places;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VlmEditor)
};
