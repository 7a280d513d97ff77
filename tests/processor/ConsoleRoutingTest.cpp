// Where a copy's messages go once a console is chosen, and the status sentence the editor shows,
// with the shared port on the in-memory MIDI services.

#include "PortFixture.h"

#include "consoles/Desks.h"
#include "state/Settings.h"

namespace vlm::test
{
namespace
{

using platform::InMemoryMidi;

class ConsoleRouting : public PortFixture
{
protected:
    void TearDown() override
    {
        copy->setDesk (-1);
        copy->setDeskPort ({}, 0);
        vlm::mac::sendsToDesk.store (true);
        PortFixture::TearDown();
    }

    /** Chooses the SQ for the concert with a port of that name and makes slot 0 play one of
        its controls (a console slot) when note 60 plays. */
    void sqSlot (const juce::String& port, int32_t id)
    {
        const auto sq = desks::deskIndexOf ("ah-sq");
        copy->setDesk (sq);
        copy->setDeskPort (port, id);
        rampSlot (0, 60, 7, 0.0f, 127.0f, 0.1f);
        copy->setTargets (0, { desks::targetOf (desks::kDesks[(size_t) sq], 1, { 0, 1, 0, 1, -1, -1 }) }, false);
        copy->getSharedPort()->lookUpDestinations();
    }

    void status (const char* expected, bool live)
    {
        EXPECT_EQ (copy->getOutputStatus(), juce::String::fromUTF8 (expected));
        EXPECT_EQ (copy->isOutputLive(), live) << expected;
    }
};

//==============================================================================
TEST_F (ConsoleRouting, ConsoleSlotsAreForcedToTheConsolePort)
{
    struct Case
    {
        const char* what;
        juce::String port;
        bool forced;
    };

    const auto desk = midi().addDestination ("SQ MIDI", 77);

    for (const auto& c : { Case { "with a console port", "SQ MIDI", true }, Case { "without one", {}, false } })
    {
        SCOPED_TRACE (c.what);
        copy.reset();
        PlaybackFixture::SetUp(); // a fresh copy
        const auto before = midi().sentTo (desk).size();

        sqSlot (c.port, 77);
        copy->setOutput (vlm::Output::downTheStrip);
        EXPECT_TRUE (copy->hasDeskSlots());
        EXPECT_EQ (copy->isOutputTakenBySendTo(), c.forced);

        block (256, { noteOn (0, 60) });
        playUntil (position + 9600, 256);

        // A paced console route may hand the move to the send thread, which runs on the clock.
        for (int i = 0; i < 100 && midi().sentTo (desk).size() == before; ++i)
        {
            vlm::platform::advanceManualClockNs (20000000);
            juce::Thread::sleep (1);
        }

        if (c.forced)
        {
            EXPECT_TRUE (heard.empty()) << "nothing down the strip";
            EXPECT_GT (messagesAt (desk, before + 1).size(), 0u);
        }
        else
        {
            EXPECT_FALSE (heard.empty());
            EXPECT_EQ (midi().sentTo (desk).size(), before);
        }
    }
}

//==============================================================================
TEST_F (ConsoleRouting, EveryStatusSentenceFromTheSharedPort)
{
    midi().addDestination ("Network Session 1", 11);
    midi().addDestination ("USB MIDI", 0);
    midi().addDestination ("USB MIDI", 0);
    midi().addDestination ("USB MIDI", 0);
    midi().addDestination ("IAC Driver Bus 1", 12, true);
    midi().addDestination ("SQ MIDI", 77);

    copy->setOutput (vlm::Output::velmoraPort);
    status ("Sending on the Velmora MIDI port", true);

    copy->setOutput (vlm::Output::both);
    status ("Sending on the port and down the strip", true);

    copy->setOutput (vlm::Output::downTheStrip);
    routeTo (*copy, "Desk Link", 5);
    status ("Sending down the channel strip", true);

    copy->setOutput (vlm::Output::velmoraPort);
    status ("Desk Link is unavailable", false);

    routeTo (*copy, "Network Session 1", 11);
    status ("Sending straight to Network Session 1", true);
    copy->setOutput (vlm::Output::both);
    status ("To Network Session 1 and down the strip", true);
    copy->setOutput (vlm::Output::velmoraPort);

    routeTo (*copy, "USB MIDI", 0);
    status ("Three ports are named USB MIDI", false);

    routeTo (*copy, "IAC Driver Bus 1", 12);
    status ("Sending straight to IAC Driver Bus 1", true);
    EXPECT_TRUE (copy->getPortQueue().direct.load());

    // Console slots: the console's port takes over; without the console, silence.
    routeTo (*copy, {}, 0);
    sqSlot ("SQ MIDI", 77);
    EXPECT_EQ (copy->getRouteLabel(), "SQ MIDI");
    status ("Sending straight to SQ MIDI", true);

    vlm::mac::sendsToDesk.store (false);
    status ("This device doesn't control the console", false);
    copy->setOutput (vlm::Output::downTheStrip);
    status ("This device doesn't control the console", false);
}

TEST_F (ConsoleRouting, TwelvePortsOfOneNameAreCountedInDigits)
{
    for (int i = 0; i < 12; ++i)
        midi().addDestination ("Bus", 0);

    copy->setOutput (vlm::Output::velmoraPort);
    routeTo (*copy, "Bus", 0);
    status ("12 ports are named Bus", false);
}

TEST_F (ConsoleRouting, APortThatDidNotOpenGivesItsReason)
{
    copy.reset(); // the port closes with its last holder
    midi().failCall (InMemoryMidi::Call::createSource, InMemoryMidi::kInvalidClient);
    PlaybackFixture::SetUp();
    midi().clearFailures();

    copy->setOutput (vlm::Output::velmoraPort);
    status ("Couldn't create the Velmora port (CoreMIDI error -10830)", false);
    EXPECT_FALSE (copy->isPortOpen());
    EXPECT_EQ (copy->getPortStatus(), copy->getOutputStatus());
}

TEST_F (ConsoleRouting, ChoosingAnOutputPortIsOneUndoStep)
{
    midi().addDestination ("Network Session 1", 11);

    copy->setOutputPort ("Network Session 1", 11);
    EXPECT_EQ (copy->getOutputPort(), "Network Session 1");
    EXPECT_EQ (copy->getOutputPortId(), 11);
    EXPECT_EQ (copy->getUndoName(), "Output Port");

    // The same port again records nothing and does not re-route.
    copy->flushStateChanged();
    copy->setOutputPort ("Network Session 1", 11);
    EXPECT_FALSE (copy->isStateChanged());

    // The saved state carries the port, and a restore routes the queue to it again.
    juce::MemoryBlock saved;
    copy->getStateInformation (saved);

    copy->setOutputPort ({}, 1234);
    EXPECT_EQ (copy->getOutputPortId(), 0);
    EXPECT_EQ (copy->getQueueRoute(), 0);

    copy->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (copy->getOutputPort(), "Network Session 1");
    EXPECT_EQ (copy->getOutputPortId(), 11);
    EXPECT_EQ (copy->getQueueRoute(), 1);
}

} // namespace
} // namespace vlm::test
