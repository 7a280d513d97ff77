#pragma once

#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The editor window of one copy: owns the main view, follows the window's zoom into the copy,
    and switches back to its own copy when another copy it shows closes. */
class VlmEditor : public juce::AudioProcessorEditor,
                  public VlmProcessor::CopyWatcher
{
public:
    explicit VlmEditor (VlmProcessor& copy);
    ~VlmEditor() override;

    void resized() override;
    void copyGoing (VlmProcessor& closing) override;

    VlmProcessor& ownCopy() const noexcept { return own; }
    VlmView& view() noexcept { return mainView; }

    static constexpr int kBaseWidth = 1040;
    static constexpr int kBaseHeight = 680;

private:
    VlmProcessor& own;
    VlmView mainView;
    bool followsZoom = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VlmEditor)
};
