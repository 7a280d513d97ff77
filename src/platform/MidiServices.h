#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace vlm::platform
{

/** A MIDI object of the system's MIDI services: a client, an endpoint or a port. 0 is none. */
using MidiObject = uint32_t;

/** The result of a MIDI services call: 0 is success, anything else the system's error code. */
using MidiStatus = int32_t;

/** A list of Universal MIDI Packets handed to the system in one call: at most 4096 bytes, as the
    system's own event list. Packets are added in time order; each holds one to four 32-bit words.
    Filling it never allocates, so the port's send thread can reuse one.
*/
class MidiEventList
{
public:
    static constexpr int kBytes = 4096;

    /** One packet as stored: its time stamp (0: now), its word count and its words. */
    struct Packet
    {
        uint64_t timeStamp = 0;
        int32_t wordCount = 0;
        std::array<uint32_t, 4> words {};
    };

    /** Empties the list (MIDI 1.0 protocol). */
    void init() noexcept
    {
        count = 0;
        used = kHeader;
    }

    /** Appends a packet; false (nothing added) when the list has no room left or `numWords` is
        not 1 to 4. */
    bool add (uint64_t timeStamp, const uint32_t* words, int numWords) noexcept;

    int numPackets() const noexcept { return count; }
    bool isEmpty() const noexcept { return count == 0; }
    const Packet& packet (int i) const noexcept { return packets[(size_t) i]; }

    /** Bytes the packets take in the system's layout (a 4-byte header, then per packet an
        8-byte time stamp, a 4-byte word count and its words). */
    int bytesUsed() const noexcept { return used; }

private:
    static constexpr int kHeader = 4;
    static constexpr int kMaxPackets = (kBytes - kHeader) / 16;

    std::array<Packet, kMaxPackets> packets {};
    int count = 0;
    int used = kHeader;
};

/** The system's MIDI services as this product uses them: one client, a virtual source, an output
    port, the list of destinations with their properties, and event-list sending. The shared MIDI
    port talks only to this interface; the process has one implementation (see midiServices).

    Every call may come from any thread; implementations are thread safe.
*/
class MidiServices
{
public:
    virtual ~MidiServices() = default;

    virtual MidiStatus createClient (const juce::String& name, MidiObject& client) = 0;
    /** A virtual source that speaks MIDI 1.0. */
    virtual MidiStatus createSource (MidiObject client, const juce::String& name, MidiObject& source) = 0;
    virtual MidiStatus setUniqueId (MidiObject object, int32_t uniqueId) = 0;
    virtual MidiStatus setManufacturer (MidiObject object, const juce::String& manufacturer) = 0;
    virtual MidiStatus createOutputPort (MidiObject client, const juce::String& name, MidiObject& port) = 0;

    /** Destinations in the system's order; index 0 to numDestinations() - 1 (0 when out of range). */
    virtual int numDestinations() = 0;
    virtual MidiObject destination (int index) = 0;

    virtual MidiStatus displayName (MidiObject object, juce::String& name) = 0;
    virtual MidiStatus uniqueId (MidiObject object, int32_t& uniqueId) = 0;
    /** The driver owner of the device that an endpoint's entity belongs to (the entity and
        device steps of the system's own lookup, in one call). */
    virtual MidiStatus driverOwner (MidiObject endpoint, juce::String& owner) = 0;
    /** Finds any object by its unique id; `isDestination` tells whether it is a destination. */
    virtual MidiStatus findByUniqueId (int32_t uniqueId, MidiObject& object, bool& isDestination) = 0;

    /** Sends an event list through an output port to a destination. */
    virtual MidiStatus sendEventList (MidiObject port, MidiObject destination, const MidiEventList& list) = 0;
    /** Publishes an event list on a virtual source, as if the source had received it. */
    virtual MidiStatus receivedEventList (MidiObject source, const MidiEventList& list) = 0;

    virtual MidiStatus disposePort (MidiObject port) = 0;
    virtual MidiStatus disposeEndpoint (MidiObject endpoint) = 0;
};

/** The driver owner of Apple's inter-application (IAC) buses. */
inline constexpr const char* kIacDriverOwner = "com.apple.AppleMIDIIACDriver";

class InMemoryMidi;

/** The process's MIDI services. Where the system's services are absent (this machine), the
    process uses one in-memory implementation that lives until the process ends. */
MidiServices& midiServices();

/** The in-memory implementation the process uses (tests and tools drive and read it). */
InMemoryMidi& inMemoryMidi();

} // namespace vlm::platform
