/*
 * Turns one snapshot of a copy's routing into the sentence shown and a live flag. Both public
 * functions test the facts in the same order: the console, strip-only output, the copy's own port,
 * then the shared port. A branch changed in one needs its match in the other, or text and flag
 * disagree.
 */
#include "processor/OutputStatus.h"

#include <array>

namespace vlm
{

namespace
{
const char* const kNotOpen = "The Velmora port isn't open";

juce::String countWord (int count)
{
    static constexpr std::array<const char*, 8> words {
        "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"
    };
    // The table starts at two, so 2 reads words[0] and 9 reads words[7]; 10 becomes digits, and
    // anything below 2 reads "Two".
    const int n = std::max (2, count);
    return n <= 9 ? juce::String (words[(size_t) (n - 2)]) : juce::String (n);
}

juce::String routeText (const OutputFacts& f, bool downTheStrip)
{
    if (f.found)
        return downTheStrip ? "To " + f.label + " and down the strip" : "Sending straight to " + f.label;

    if (f.ambiguous)
        return countWord (f.sameNameCount) + " ports are named " + f.label;

    return f.label + " is unavailable";
}
} // namespace

juce::String outputStatusOf (const OutputFacts& f)
{
    if (f.toConsole)
    {
        if (! f.sendsToDesk)
            return "This device doesn't control the console";
        // The Output parameter is ignored here, as processBlock sends to the port alone on this
        // route.
        if (f.queueRoute == 2)
            return routeText (f, false);
    }

    if (f.output == 1)
        return "Sending down the channel strip";
    if (f.queueRoute == 1)
        return routeText (f, f.output == 2);
    if (f.output == 2 && f.hasPort && f.portOpen)
        return "Sending on the port and down the strip";
    if (f.hasPort)
        return f.portStatus;
    return kNotOpen;
}

bool outputLiveOf (const OutputFacts& f)
{
    if (f.toConsole)
    {
        if (! f.sendsToDesk)
            return false;
        if (f.queueRoute == 2)
            return f.destinationFound;
    }

    if (f.output == 1)
        return true;
    if (f.queueRoute != 1)
        return f.hasPort && f.portOpen;
    return f.destinationFound;
}

} // namespace vlm
