#include "processor/SteppedEcho.h"

#include "model/Parameters.h"

namespace vlm
{

SteppedEcho::SteppedEcho (juce::AudioProcessor& processor)
    : parameters (processor.getParameters())
    , pending ((size_t) std::max (0, parameters.size()))
{
    held.reserve ((size_t) parameters.size());
    for (int i = 0; i < parameters.size(); ++i)
    {
        held.push_back (dynamic_cast<fwk::params::HeldFloat*> (parameters[i]));
        parameters[i]->addListener (this);
    }
}

SteppedEcho::~SteppedEcho()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

void SteppedEcho::parameterValueChanged (int parameterIndex, float newValue)
{
    if (parameterIndex < 0 || parameterIndex >= parameters.size())
        return;
    if (! echoing.load (std::memory_order_relaxed))
        changesSinceEcho.fetch_add (1, std::memory_order_relaxed);

    // The listener hears the value the host sent; the copy plays it snapped. A parameter that
    // holds the host's value says itself whether that lies between steps.
    auto* heldValue = held[(size_t) parameterIndex];
    if (heldValue != nullptr ? heldValue->isBetweenSteps()
                             : parameters.getUnchecked (parameterIndex)->getValue() != newValue)
    {
        pending[(size_t) parameterIndex].store (true, std::memory_order_release);
        anyPending.store (true, std::memory_order_release);
    }
}

void SteppedEcho::echo()
{
    const auto changes = changesSinceEcho.exchange (0, std::memory_order_relaxed);
    if (changes > kBurst || ! anyPending.exchange (false, std::memory_order_acq_rel))
        return;

    const std::lock_guard<std::recursive_mutex> lock (answerLock);
    struct Echoing
    {
        std::atomic<bool>& flag;
        explicit Echoing (std::atomic<bool>& f)
            : flag (f)
        {
            flag.store (true, std::memory_order_relaxed);
        }
        ~Echoing() { flag.store (false, std::memory_order_relaxed); }
    } const inEcho (echoing);

    for (int i = 0; i < parameters.size(); ++i)
    {
        if (! pending[(size_t) i].exchange (false, std::memory_order_acq_rel))
            continue;

        auto* parameter = parameters.getUnchecked (i);

        if (auto* heldValue = held[(size_t) i])
        {
            // The parameter moves its value onto the step before the host is told, so that a
            // save from then on keeps what the host is told. A host change that lands meanwhile
            // is kept; it may reach the host before this answer, so the host is told again.
            const auto step = heldValue->settle();
            const auto told = step.has_value() ? *step : parameter->getValue();
            parameter->sendValueChangedMessageToListeners (told);
            if (parameter->getValue() != told)
            {
                pending[(size_t) i].store (true, std::memory_order_release);
                anyPending.store (true, std::memory_order_release);
            }
            continue;
        }

        const auto value = parameter->getValue();

        // Only the host is told. Storing the value again could undo a change the host makes on its
        // own thread between this read and that store, and the copy would then play an older value
        // than the host shows.
        parameter->sendValueChangedMessageToListeners (value);

        // A host change that landed meanwhile may have been told to the host before this older
        // value: tell the host again at the next echo.
        if (parameter->getValue() != value)
        {
            pending[(size_t) i].store (true, std::memory_order_release);
            anyPending.store (true, std::memory_order_release);
        }
    }
}

void SteppedEcho::keepHeld (const std::function<std::vector<std::pair<int, float>>()>& save)
{
    const std::lock_guard<std::recursive_mutex> lock (answerLock);
    for (const auto& [index, value] : save())
        if (index >= 0 && index < parameters.size() && parameters.getUnchecked (index)->getValue() == value)
            pending[(size_t) index].store (false, std::memory_order_release);

    // Cleared before the look, so that a parameter marked meanwhile keeps the flag raised.
    anyPending.store (false, std::memory_order_release);
    for (const auto& flag : pending)
        if (flag.load (std::memory_order_acquire))
        {
            anyPending.store (true, std::memory_order_release);
            break;
        }
}

} // namespace vlm
