#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace fwk::params
{
class HeldFloat;
}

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

    A parameter that holds the host's value (fwk::params::HeldFloat) keeps reading what the host
    sent until the echo settles it on its step and tells the host, so that a save made before
    the echo keeps what the host still reads.

    While a host sends a burst of changes (a validator's fuzz, a host setting every parameter
    at once), the echo waits until it stops: an answer sent in the middle can reach the host
    after the host's next value for the same parameter, and some hosts then hand the older
    answer back to the copy, which would play a value the host no longer shows.

    Listening is real-time safe (atomic loads and stores). `echo` runs on the message thread. */
class SteppedEcho final : private juce::AudioProcessorParameter::Listener
{
public:
    /** Listens to every parameter of the processor. */
    explicit SteppedEcho (juce::AudioProcessor& processor);
    ~SteppedEcho() override;

    /** Sends the snapped value of every parameter given an off-step value since the last echo.
        Message thread; takes no lock of the copy. */
    void echo();

    /** Runs `save` while no echo runs; `save` gives the parameters (by index) whose value held
        between steps it kept, with that value. Those are then no longer echoed: the save kept
        what the host holds, and the host keeps reading it, also when it reads right after the
        save. Message thread. */
    void keepHeld (const std::function<std::vector<std::pair<int, float>>()>& save);

    /** More changes than this between two echoes make a burst, and the echo waits. */
    static constexpr int kBurst = 64;

    /** Whether any parameter waits for an echo. Any thread. */
    bool isPending() const noexcept { return anyPending.load (std::memory_order_acquire); }

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<fwk::params::HeldFloat*> held; // per parameter; null for one that snaps what it reads
    std::vector<std::atomic<bool>> pending;
    std::atomic<bool> anyPending { false };
    std::atomic<int> changesSinceEcho { 0 };
    std::atomic<bool> echoing { false }; // the echo's own messages are no host changes

    // Orders an echo and a save: a host that reads right after a save must read what the save
    // kept. Recursive: a host may save from inside what an echo tells it.
    std::recursive_mutex answerLock;

    JUCE_DECLARE_NON_COPYABLE (SteppedEcho)
};

} // namespace vlm
