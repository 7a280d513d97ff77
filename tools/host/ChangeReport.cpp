/*
 * Changes are found by comparison, not taken from the callbacks, which only trigger an update.
 * That update walks the parameters and prints those differing from the value last printed, so
 * several quick changes to one parameter give one line with the newest value.
 */
#include "ChangeReport.h"

#include <iostream>

namespace host
{

ChangeReport::ChangeReport (PluginSession& s)
    : session (s), parameters (s.parameters())
{
    printed.reserve (parameters.size());
    for (auto* p : parameters)
        printed.push_back (p->getValue());
    session.plugin().addListener (this);
}

ChangeReport::~ChangeReport()
{
    // Stop listening first: a callback arriving after the cancel could queue another update for an
    // object being destroyed.
    session.plugin().removeListener (this);
    cancelPendingUpdate();
}

void ChangeReport::audioProcessorParameterChanged (juce::AudioProcessor*, int, float)
{
    // The values are compared on the message thread, which reads them anyway.
    triggerAsyncUpdate();
}

void ChangeReport::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
    stateChanged.store (true, std::memory_order_release);
    triggerAsyncUpdate();
}

void ChangeReport::handleAsyncUpdate()
{
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto value = parameters[i]->getValue();
        if (value == printed[i])
            continue;
        printed[i] = value;
        std::cout << "changed: " << PluginSession::idOf (*parameters[i]) << " = " << parameters[i]->getText (value, 256)
                  << std::endl;
    }
    // Reading and clearing in one step keeps a change flagged just afterwards for the next update.
    if (stateChanged.exchange (false, std::memory_order_acq_rel))
        std::cout << "changed: state" << std::endl;
}

} // namespace host
