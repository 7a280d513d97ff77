#include "processor/SteppedEcho.h"

namespace vlm
{

SteppedEcho::SteppedEcho (juce::AudioProcessor& processor)
    : parameters (processor.getParameters())
    , pending ((size_t) std::max (0, parameters.size()))
{
    for (int i = 0; i < parameters.size(); ++i)
    {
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

    // The listener hears the value the host sent, the parameter holds it snapped.
    if (parameters.getUnchecked (parameterIndex)->getValue() != newValue)
    {
        pending[(size_t) parameterIndex].store (true, std::memory_order_release);
        anyPending.store (true, std::memory_order_release);
    }
}

void SteppedEcho::echo()
{
    if (! anyPending.exchange (false, std::memory_order_acq_rel))
        return;

    for (int i = 0; i < parameters.size(); ++i)
    {
        if (! pending[(size_t) i].exchange (false, std::memory_order_acq_rel))
            continue;

        auto* parameter = parameters.getUnchecked (i);
        const auto held = parameter->getValue();

        // Only the host is told. Storing the value again could undo a change the host makes on its
        // own thread between this read and that store, and the copy would then play an older value
        // than the host shows.
        parameter->sendValueChangedMessageToListeners (held);

        // A host change that landed meanwhile may have been told to the host before this older
        // value: tell the host again at the next echo.
        if (parameter->getValue() != held)
        {
            pending[(size_t) i].store (true, std::memory_order_release);
            anyPending.store (true, std::memory_order_release);
        }
    }
}

} // namespace vlm
