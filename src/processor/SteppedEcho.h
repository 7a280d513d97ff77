#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

namespace vlm
{

/** Keeps what a host reads back of a parameter equal to the value the copy uses.

    Every parameter has steps (on/off, choices, whole numbers, hundredths), and the copy snaps a
    value to its step. A host that sets a value between two steps, as hosts and validators do
    when they fuzz parameters, still holds its own unsnapped copy: plug-in wrappers remember what
    the host sent and ignore the parameter's change messages while they deliver it. The host
    then reads something the copy does not play, and after a save and a restore it reads
    another value. This listener notes each parameter that was given a value off its steps and,
    later on the message thread, tells the host the snapped value as an ordinary change.

    Listening is real-time safe (two atomic stores). `echo` runs on the message thread. */
class SteppedEcho final : private juce::AudioProcessorParameter::Listener
{
public:
    /** Listens to every parameter of the processor. */
    explicit SteppedEcho (juce::AudioProcessor& processor);
    ~SteppedEcho() override;

    /** Sends the snapped value of every parameter given an off-step value since the last echo.
        Message thread; takes no lock of the copy. */
    void echo();

    /** Whether any parameter waits for an echo. Any thread. */
    bool isPending() const noexcept { return anyPending.load (std::memory_order_acquire); }

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<std::atomic<bool>> pending;
    std::atomic<bool> anyPending { false };

    JUCE_DECLARE_NON_COPYABLE (SteppedEcho)
};

} // namespace vlm
