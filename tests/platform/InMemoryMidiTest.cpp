// The in-memory MIDI services: event lists, destinations, failures and what was sent.

#include "platform/InMemoryMidi.h"
#include "platform/HostClock.h"

#include <gtest/gtest.h>

using vlm::platform::InMemoryMidi;
using vlm::platform::MidiEventList;

// Each entry of two words takes 20 bytes, so 4,092 / 20 gives 204 whole entries. Repeating the
// fill shows that init() gives back the full capacity and not just what was left.
TEST (MidiEventList, HoldsWhatFitsInItsBytesAndStartsOverWhenInitialised)
{
    MidiEventList list;
    const uint32_t words[2] = { 0x30160102u, 0x03040506u };
    int added = 0;

    for (int round = 0; round < 3; ++round)
    {
        list.init();
        added = 0;
        while (list.add (0, words, 2))
            ++added;
        EXPECT_EQ (added, (4096 - 4) / 20) << "round " << round;
        EXPECT_LE (list.bytesUsed(), 4096);
    }
    // The list is still full from the last round. The array has only two words, so the refusal
    // must come before five are read.
    EXPECT_FALSE (list.add (0, words, 5));
}

TEST (InMemoryMidi, RecordsPacketsAsMessagesPerEndpoint)
{
    InMemoryMidi midi;
    vlm::platform::MidiObject client = 0, port = 0, source = 0;
    ASSERT_EQ (midi.createClient ("c", client), 0);
    ASSERT_EQ (midi.createOutputPort (client, "p", port), 0);
    ASSERT_EQ (midi.createSource (client, "s", source), 0);
    const auto desk = midi.addDestination ("Desk", 5);

    MidiEventList list;
    list.init();
    const uint32_t cc = 0x20B00740u;
    // Type 3 packets carry SysEx in pieces. 0x3016 marks a start with six data bytes, 00 00 00 1A
    // 50 10, and 0x3032 below marks the end with two, 01 07.
    const uint32_t sysexStart[2] = { 0x30160000u | (0x00u << 8) | 0x00u, 0x001A5010u };
    const uint32_t sysexEnd[2] = { 0x30320100u | 0x07u, 0x00000000u };
    list.add (0, &cc, 1);
    list.add (0, sysexStart, 2);
    list.add (0, sysexEnd, 2);
    ASSERT_EQ (midi.sendEventList (port, desk, list), 0);
    ASSERT_EQ (midi.receivedEventList (source, list), 0);

    // Three packets become two messages: the SysEx pieces are joined and framed by F0 and F7,
    // which the packets themselves do not contain. receivedOn() still counts the three packets.
    const auto messages = InMemoryMidi::messagesOf (midi.sentTo (desk));
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0].bytes, (std::vector<uint8_t> { 0xB0, 0x07, 0x40 }));
    EXPECT_EQ (messages[1].bytes, (std::vector<uint8_t> { 0xF0, 0, 0, 0, 0x1A, 0x50, 0x10, 0x01, 0x07, 0xF7 }));
    EXPECT_EQ (midi.receivedOn (source).size(), 3u);
}

TEST (InMemoryMidi, FailuresAndVanishedDestinationsGiveErrors)
{
    InMemoryMidi midi;
    vlm::platform::MidiObject client = 0, port = 0;
    // The last argument limits the failure to one call, so the second createClient succeeds.
    midi.failCall (InMemoryMidi::Call::createClient, -50, 1);
    EXPECT_EQ (midi.createClient ("c", client), -50);
    ASSERT_EQ (midi.createClient ("c", client), 0) << "the failure was for one call";
    ASSERT_EQ (midi.createOutputPort (client, "p", port), 0);

    const auto desk = midi.addDestination ("Desk", 5, true);
    juce::String owner;
    ASSERT_EQ (midi.driverOwner (desk, owner), 0);
    EXPECT_EQ (owner, vlm::platform::kIacDriverOwner);

    MidiEventList list;
    list.init();
    const uint32_t cc = 0x20B00740u;
    list.add (0, &cc, 1);
    // The sender still holds the identifier, so sending to it must report an error.
    midi.removeDestination (desk);
    EXPECT_NE (midi.sendEventList (port, desk, list), 0);
    EXPECT_EQ (midi.numDestinations(), 0);

    const auto hidden = midi.addDestination ("Hidden", 9);
    // An unlisted destination is left out of the count but can still be found by its unique ID.
    midi.setListed (hidden, false);
    vlm::platform::MidiObject found = 0;
    bool isDestination = false;
    EXPECT_EQ (midi.numDestinations(), 0);
    EXPECT_EQ (midi.findByUniqueId (9, found, isDestination), 0);
    EXPECT_EQ (found, hidden);
    EXPECT_TRUE (isDestination);
}
