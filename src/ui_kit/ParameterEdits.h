#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace vlm::ui
{

/** The owner's hooks of a widget that edits a host parameter, and the one way such a widget writes:
    through the owner's `writer` when set (then no host gesture is opened, the owner brackets the
    edit itself), else to the host inside the parameter's change gesture. Message thread only. */
class ParameterEdits
{
public:
    virtual ~ParameterEdits() = default;

    std::function<void()> onChange;    // after every value written
    std::function<void()> onEditStart; // before the first write of an edit
    std::function<void()> onEditEnd;   // after the last write of an edit
    /** Every write goes through this when set, and no host gesture is opened. */
    std::function<void (juce::RangedAudioParameter&, float normalised)> writer;

protected:
    /** One write: through `writer`, else setValueNotifyingHost. */
    void writeTo (juce::RangedAudioParameter& parameter, float normalised) const;

    /** Begins or ends the host's change gesture, unless `writer` is set. */
    void gestureOn (juce::RangedAudioParameter& parameter, bool begin) const;

    /** One value as a whole edit: onEditStart, gesture begin, the write, gesture end, showWritten,
        onChange, onEditEnd. */
    void writeWholeTo (juce::RangedAudioParameter& parameter, float normalised);

    /** Brings what the widget shows up to date after a write. */
    virtual void showWritten() = 0;
};

} // namespace vlm::ui
