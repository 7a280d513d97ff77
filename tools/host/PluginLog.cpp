#include "PluginLog.h"

namespace host
{

juce::File LogWatch::file()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Ferrowick/Logs/Velmora/Velmora.log");
}

LogWatch::LogWatch()
    : start (file().getSize())
{
}

juce::String LogWatch::refusal() const
{
    juce::FileInputStream in (file());
    if (! in.openedOk())
        return {};
    // A log that was rotated meanwhile starts again from its beginning.
    if (in.getTotalLength() >= start)
        in.setPosition (start);

    juce::String reason;
    const auto lines = juce::StringArray::fromLines (in.readString());
    for (const auto& line : lines)
    {
        // "YYYY-MM-DD HH:MM:SS", two spaces, the message.
        const auto message = line.fromFirstOccurrenceOf ("  ", false, false);
        if (message.startsWith ("a saved state of ") && message.endsWith ("couldn't be read"))
            reason = message;
    }
    return reason;
}

} // namespace host
