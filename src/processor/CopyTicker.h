#pragma once

#include "processor/VlmProcessor.h"

#include <juce_events/juce_events.h>

#include <mutex>

/** The copy's 4 Hz timer. It calls the copy's tick under its own lock, so that a copy closing on
    another thread can wait for a tick already running and keep any later one off itself. */
class VlmProcessor::Ticker : public juce::Timer
{
public:
    explicit Ticker (VlmProcessor& p)
        : owner (&p)
    {
    }

    void timerCallback() override
    {
        const std::lock_guard<std::mutex> lock (ownerLock);
        if (owner != nullptr)
            owner->timerCallback();
    }

    /** After this returns no tick runs on the owner: a running one has finished. */
    void detach()
    {
        const std::lock_guard<std::mutex> lock (ownerLock);
        owner = nullptr;
    }

private:
    std::mutex ownerLock;
    VlmProcessor* owner;
};
