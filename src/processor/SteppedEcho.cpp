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
        if (pending[(size_t) i].exchange (false, std::memory_order_acq_rel))
            parameters.getUnchecked (i)->setValueNotifyingHost (parameters.getUnchecked (i)->getValue());
}

} // namespace vlm
