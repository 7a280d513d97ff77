// Temporary: replaced by the real log.
#include "processor/VlmLog.h"
#include "platform/Paths.h"

namespace vlm::log
{
juce::File file() { return platform::paths().logFile; }
void write (const juce::String&) {}
juce::String recent (int) { return {}; }
juce::String where() { return {}; }
juce::String where (const juce::File&) { return {}; }
} // namespace vlm::log
