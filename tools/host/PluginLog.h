#pragma once

#include <juce_core/juce_core.h>

namespace host
{

/** Watches the plug-in's log while the host hands it something it may refuse: the plug-in
    answers a restore with nothing the host formats carry, and writes its reason there. */
class LogWatch
{
public:
    /** Notes where the log ends now. */
    LogWatch();

    /** The plug-in's reason for refusing a saved state, from the lines written since the watch
        began (the last such line, without its time stamp); empty when it wrote none. */
    juce::String refusal() const;

    /** The plug-in's log file: JUCE's per-user data folder on Linux, as the plug-in finds it. */
    static juce::File file();

private:
    juce::int64 start = 0;
};

} // namespace host
