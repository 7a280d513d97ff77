// The process-wide port: its life, status sentences, routes and destination resolution.

#include "PortFixture.h"
#include "support/Interleave.h"

using vlm::platform::InMemoryMidi;

namespace
{
class SharedPort : public vlm::test::PortFixture
{
};
} // namespace

TEST_F (SharedPort, TwoCopiesShareOneSourceThatCloseAndOpenAgainWithTheirHolders)
{
    auto second = vlm::test::makeCopy();
    EXPECT_EQ (second->getSharedPort(), copy->getSharedPort());
    EXPECT_EQ (midi().numLiveSources(), 1);

    const auto info = midi().sourceInfo (source());
    // The id is four characters packed into 32 bits with the first in the highest byte: 0x56,
    // 0x65, 0x6C and 0x6D give 0x56656C6D.
    EXPECT_EQ (info.uniqueId, ('V' << 24) | ('e' << 16) | ('l' << 8) | 'm');
    EXPECT_EQ (info.manufacturer, "Ferrowick");
    EXPECT_TRUE (copy->getSharedPort()->isOpen());
    EXPECT_EQ (copy->getSharedPort()->getStatus(), "Sending on the Velmora MIDI port");

    // Ownership is shared: dropping one copy leaves the source open, and dropping the last one
    // removes both source and port.
    copy.reset();
    EXPECT_EQ (midi().numLiveSources(), 1) << "the second copy still holds the port";
    second.reset();
    EXPECT_EQ (midi().numLiveSources(), 0);
    EXPECT_EQ (midi().numLivePorts(), 0);

    copy = vlm::test::makeCopy();
    EXPECT_EQ (midi().numLiveSources(), 1);
    // The reopened source must carry the same unique id as the first one, not a newly assigned
    // one.
    EXPECT_EQ (midi().sourceInfo (source()).uniqueId, ('V' << 24) | ('e' << 16) | ('l' << 8) | 'm');
    EXPECT_EQ (midi().numClients(), 1) << "a later port reuses the process's client";
}

TEST_F (SharedPort, FailedCreationGivesItsStatusSentence)
{
    struct Case
    {
        InMemoryMidi::Call call;
        const char* status;
    };
    // A failure to create the source shows in the status, while a failed output port leaves the
    // ordinary sending sentence.
    const Case cases[] = {
        { InMemoryMidi::Call::createSource, "Couldn't create the Velmora port (CoreMIDI error -50)" },
        { InMemoryMidi::Call::createOutputPort, "Sending on the Velmora MIDI port" },
    };

    for (const auto& c : cases)
    {
        // The fixture's copy holds the port, and acquire() would hand that open port back without
        // creating anything. The local `port` goes at the end of each pass, so the next case
        // creates its own.
        copy.reset();
        midi().failCall (c.call, -50);
        auto port = vlm::SharedMidiPort::acquire();
        EXPECT_EQ (port->getStatus(), c.status);
        midi().clearFailures();
    }
}

// The copy that releases the last hold closes the port (its threads stop, then its source goes)
// while a copy made on another thread acquires one: never two live sources, which on a Mac would
// carry the same unique id and have the second refused.
TEST_F (SharedPort, APortOpenedWhileTheLastOneClosesWaitsForIt)
{
    constexpr int kRounds = 200;
    // With the copy still holding the port, releasing `held` would never be the last release and
    // nothing would close.
    copy.reset();

    auto held = vlm::SharedMidiPort::acquire();
    std::shared_ptr<vlm::SharedMidiPort> next;
    int liveWhenAcquired = 0;

    // Either order of the two actions is valid. If the acquire comes first, both holders share the
    // open port and the release closes nothing; if the release comes first, the acquire must wait
    // for the close and then open a new one. One live source is expected both ways.
    const int failures = vlm::test::interleave (
        kRounds,
        256,
        [&] (int) { held.reset(); },
        [&] (int)
        {
            next = vlm::SharedMidiPort::acquire();
            // Counted straight after the acquire, because an old source still closing could be
            // gone by the time the round is checked.
            liveWhenAcquired = midi().numLiveSources();
        },
        [&] (int)
        {
            const bool one = liveWhenAcquired == 1 && midi().numLiveSources() == 1 && next->isOpen();
            // Hands the port on, so that the next round again starts with `held` as the single
            // holder.
            held = std::move (next);
            return one;
        });

    EXPECT_EQ (failures, 0) << "hand-overs in " << kRounds << " with two live sources";
}

// Before any port of the process made the client (CTest runs every case in a process of its own).
TEST (SharedPortFirst, AFailedClientLeavesThePortClosed)
{
    vlm::platform::inMemoryMidi().reset();
    // The client outlives the ports, so once it exists no later acquire would call createClient
    // and the failure set up below would not occur.
    if (vlm::platform::inMemoryMidi().numClients() > 0)
        GTEST_SKIP() << "a port of this process has already made the process's client";
    vlm::platform::inMemoryMidi().failCall (InMemoryMidi::Call::createClient, -10830, 1);
    auto port = vlm::SharedMidiPort::acquire();
    EXPECT_EQ (port->getStatus(), "Couldn't open CoreMIDI (CoreMIDI error -10830)");
    EXPECT_FALSE (port->isOpen());
    EXPECT_EQ (vlm::platform::inMemoryMidi().numLiveSources(), 0);
}

TEST_F (SharedPort, AmbiguousAndMissingNamesStayUnresolved)
{
    // Id 0 stands for no id, which leaves the name as the only way to tell destinations apart; two
    // equal names cannot be resolved.
    midi().addDestination ("Twin", 0);
    midi().addDestination ("Twin", 0);
    midi().addDestination ("Desk", 42);
    auto& port = *copy->getSharedPort();

    routeTo (*copy, "Twin", 0);
    auto view = port.routeView (copy->getPortQueue());
    EXPECT_FALSE (view.found);
    EXPECT_TRUE (view.ambiguous);
    EXPECT_EQ (view.sameNameCount, 2);
    EXPECT_EQ (view.label, "Twin");

    routeTo (*copy, "Gone", 0);
    view = port.routeView (copy->getPortQueue());
    EXPECT_FALSE (view.found);
    EXPECT_FALSE (view.ambiguous);
    EXPECT_EQ (view.label, "Gone");

    // The route is given by name alone, yet its key comes from id 42 of the single destination
    // with that name.
    routeTo (*copy, "Desk", 0);
    EXPECT_TRUE (port.destinationFound (copy->getPortQueue()));
    EXPECT_EQ (copy->getPortQueue().key.load(), vlm::idKeyOf (42)) << "a resolved id keys the route";
}

TEST_F (SharedPort, ARenamedDestinationIsFoundByItsIdAndTakesItsNewLabel)
{
    const auto desk = midi().addDestination ("Desk", 42);
    routeTo (*copy, "Desk", 42);
    // The route keeps the old name "Desk", which no destination bears any longer, so the match can
    // come only from the id.
    midi().renameDestination (desk, "Front of House");
    copy->getSharedPort()->lookUpDestinations();

    const auto view = copy->getSharedPort()->routeView (copy->getPortQueue());
    EXPECT_TRUE (view.found);
    EXPECT_EQ (view.label, "Front of House");
    EXPECT_EQ (vlm::SharedMidiPort::labelOf ({ "Desk", 42 }), "Front of House");
    // With no id and no destination of that name, the label falls back to the name given.
    EXPECT_EQ (vlm::SharedMidiPort::labelOf ({ "Elsewhere", 0 }), "Elsewhere");
}

TEST_F (SharedPort, AnUnpluggedDestinationKeepsItsLastKey)
{
    const auto desk = midi().addDestination ("Desk", 42);
    routeTo (*copy, "Desk", 42);
    // Losing the destination clears `found` but not the key, which stays that of id 42.
    midi().removeDestination (desk);
    copy->getSharedPort()->lookUpDestinations();

    EXPECT_FALSE (copy->getSharedPort()->destinationFound (copy->getPortQueue()));
    EXPECT_EQ (copy->getPortQueue().key.load(), vlm::idKeyOf (42));
}

TEST_F (SharedPort, DestinationsComeInMenuOrderAndIacBusesAreKnown)
{
    // The bus is added between the two others yet is listed after them. Equal names are numbered
    // to tell them apart, while "Bus 1" is unique and keeps its plain name.
    midi().addDestination ("N", 30);
    midi().addDestination ("Bus 1", 7, true);
    midi().addDestination ("N", -5);
    midi().addDestination ("", 9); // no display name: never listed

    const auto list = vlm::SharedMidiPort::destinations();
    ASSERT_EQ (list.size(), 3u);
    EXPECT_EQ (list[0].label, "N (1)");
    EXPECT_EQ (list[1].label, "N (2)");
    EXPECT_EQ (list[2].label, "Bus 1");
    // Found by name, as the reference has no id.
    EXPECT_EQ (vlm::SharedMidiPort::indexIn (list, { "Bus 1", 0 }), 2);
    EXPECT_TRUE (vlm::SharedMidiPort::isIacBus ({ "Bus 1", 7 }));
    EXPECT_FALSE (vlm::SharedMidiPort::isIacBus ({ "N", 30 }));
}
