/*
 * Checks the sentence that describes where output goes, and whether that output counts as live,
 * for a table of situations. Each row builds an OutputFacts from a few helpers and hands it to
 * outputStatusOf and outputLiveOf, which get nothing else to go by. Several rows combine facts
 * that would each give a different sentence, and so pin which of them wins.
 */
#include "processor/OutputStatus.h"

#include <gtest/gtest.h>

namespace
{
using vlm::OutputFacts;

// The shared port, open and with nothing else chosen; the other helpers start from it. Its
// portStatus is the very sentence expected when no other rule applies.
OutputFacts port()
{
    OutputFacts f;
    f.hasPort = true;
    f.portOpen = true;
    f.portStatus = "Sending on the Velmora MIDI port";
    return f;
}

// Two or more ports of one name make the choice ambiguous: 3 gives "Three ports are named", while
// 0, the default, leaves it plain.
OutputFacts routed (int route, const char* label, bool found, int sameNames = 0)
{
    auto f = port();
    f.queueRoute = route;
    f.label = label;
    f.found = found;
    f.destinationFound = found;
    f.ambiguous = sameNames >= 2;
    f.sameNameCount = sameNames;
    return f;
}

// Takes the facts by value, so calls can be nested and each change lands on a copy.
OutputFacts with (OutputFacts f, std::function<void (OutputFacts&)> change)
{
    change (f);
    return f;
}

TEST (OutputStatus, EverySentenceAndWhetherItIsLive)
{
    struct Case
    {
        const char* what;
        OutputFacts facts;
        const char* status;
        bool live;
    };

    const auto console = [] (OutputFacts& f) { f.toConsole = true; };
    const auto strip = [] (OutputFacts& f) { f.output = 1; };
    const auto both = [] (OutputFacts& f) { f.output = 2; };
    // The console is wanted but this device doesn't send to it. That wins over a port that was
    // found and over any Output.
    const auto deaf = [] (OutputFacts& f) { f.toConsole = true, f.sendsToDesk = false; };

    // Down the strip stays live even when the own port is missing. Small numbers are spelled out,
    // as in "Three ports", but twelve is written "12 ports".
    const Case cases[] {
        { "console slots on a device that doesn't control it", with (routed (2, "SQ MIDI", true), deaf),
          "This device doesn't control the console", false },
        { "... whatever its Output", with (with (port(), deaf), strip), "This device doesn't control the console",
          false },
        { "console port found", with (routed (2, "SQ MIDI", true), console), "Sending straight to SQ MIDI", true },
        { "console port found, Output Both", with (with (routed (2, "SQ MIDI", true), console), both),
          "Sending straight to SQ MIDI", true },
        { "console port missing", with (routed (2, "SQ MIDI", false), console), "SQ MIDI is unavailable", false },
        { "console slots without a console port: the later rules", with (port(), console),
          "Sending on the Velmora MIDI port", true },
        { "down the strip with an own port", with (routed (1, "Bus 1", false), strip), "Sending down the channel strip",
          true },
        { "own port found", routed (1, "Network Session 1", true), "Sending straight to Network Session 1", true },
        { "own port found, Both", with (routed (1, "Network Session 1", true), both),
          "To Network Session 1 and down the strip", true },
        { "own port missing", routed (1, "Desk Link", false), "Desk Link is unavailable", false },
        { "three ports of that name", routed (1, "USB MIDI", false, 3), "Three ports are named USB MIDI", false },
        { "twelve ports of that name", routed (1, "USB MIDI", false, 12), "12 ports are named USB MIDI", false },
        { "an IAC bus found", routed (1, "IAC Driver Bus 1", true), "Sending straight to IAC Driver Bus 1", true },
        { "Both on the shared port", with (port(), both), "Sending on the port and down the strip", true },
        { "the shared port", port(), "Sending on the Velmora MIDI port", true },
        { "a port that failed",
          with (port(), [] (OutputFacts& f)
                { f.portOpen = false, f.portStatus = "Couldn't open CoreMIDI (CoreMIDI error -50)"; }),
          "Couldn't open CoreMIDI (CoreMIDI error -50)", false },
        { "no port", OutputFacts {}, "The Velmora port isn't open", false },
        { "no port, down the strip", with (OutputFacts {}, strip), "Sending down the channel strip", true },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (vlm::outputStatusOf (c.facts), juce::String::fromUTF8 (c.status)) << c.what;
        EXPECT_EQ (vlm::outputLiveOf (c.facts), c.live) << c.what;
    }
}

} // namespace
