#pragma once

#include <juce_core/juce_core.h>

namespace host
{

/** Limits JUCE's LV2 hosting to one bundle: from this call on, each LV2 format made reads that
    bundle alone, not the standard folders (~/.lv2, /usr/lib/lv2, ...) nor the bundle's neighbours,
    so the plug-in named on the command line is the one loaded even when another bundle with the
    same URI is installed. Message thread, before the format is made. */
void readOnlyLv2Bundle (const juce::File& bundle);

/** The URIs of the LV2 plug-ins the bundle describes, read from the bundle alone. Any thread. */
juce::StringArray lv2PluginUris (const juce::File& bundle);

} // namespace host
