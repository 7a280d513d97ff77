#include "ui_kit/ParameterEdits.h"

namespace vlm::ui
{

void ParameterEdits::writeTo (juce::RangedAudioParameter& parameter, float normalised) const
{
    if (writer)
        writer (parameter, normalised);
    else
        parameter.setValueNotifyingHost (normalised);
}

void ParameterEdits::gestureOn (juce::RangedAudioParameter& parameter, bool begin) const
{
    if (writer)
        return;
    if (begin)
        parameter.beginChangeGesture();
    else
        parameter.endChangeGesture();
}

void ParameterEdits::writeWholeTo (juce::RangedAudioParameter& parameter, float normalised)
{
    // Whether the host hears a gesture is settled once, so that an owner that sets or clears
    // its writer in onEditStart cannot leave a gesture open.
    const bool toHost = ! writer;
    if (onEditStart)
        onEditStart();
    if (toHost)
        parameter.beginChangeGesture();
    if (toHost || ! writer)
        parameter.setValueNotifyingHost (normalised);
    else
        writer (parameter, normalised);
    if (toHost)
        parameter.endChangeGesture();
    showWritten();
    if (onChange)
        onChange();
    if (onEditEnd)
        onEditEnd();
}

} // namespace vlm::ui
