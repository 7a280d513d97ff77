#pragma once

#include "platform/MidiServices.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace vlm::platform
{

/** MIDI services held in memory: what the product sees of the system's MIDI on a machine without
    it. Tests and tools add, rename, remove and hide destinations, mark them as IAC buses, make any
    call fail, and read back every packet that was sent, with the host time at which it was sent,
    per destination and per virtual source. Thread safe: one mutex guards everything.
*/
class InMemoryMidi final : public MidiServices
{
public:
    /** Error codes this implementation gives (the system's own codes for the same cases). */
    static constexpr MidiStatus kInvalidClient = -10830;
    static constexpr MidiStatus kInvalidPort = -10831;
    static constexpr MidiStatus kUnknownEndpoint = -10834;
    static constexpr MidiStatus kUnknownProperty = -10835;
    static constexpr MidiStatus kObjectNotFound = -10842;

    /** Every call of the interface, for failing one on purpose. */
    enum class Call
    {
        createClient,
        createSource,
        setUniqueId,
        setManufacturer,
        createOutputPort,
        numDestinations,
        destination,
        displayName,
        uniqueId,
        driverOwner,
        findByUniqueId,
        sendEventList,
        receivedEventList,
        disposePort,
        disposeEndpoint
    };

    /** One packet as it arrived, with the host time (vlm::hostNowNs) of the call that sent it. */
    struct Sent
    {
        int64_t timeNs = 0;
        std::vector<uint32_t> words;
    };

    /** One MIDI 1.0 message rebuilt from packets (System Exclusive joined, with F0 and F7). */
    struct Message
    {
        int64_t timeNs = 0;
        std::vector<uint8_t> bytes;
    };

    /** A virtual source as created. */
    struct SourceInfo
    {
        juce::String name;
        int32_t uniqueId = 0;
        juce::String manufacturer;
        bool live = false;
    };

    //==============================================================================
    // The interface.
    MidiStatus createClient (const juce::String& name, MidiObject& client) override;
    MidiStatus createSource (MidiObject client, const juce::String& name, MidiObject& source) override;
    MidiStatus setUniqueId (MidiObject object, int32_t uniqueId) override;
    MidiStatus setManufacturer (MidiObject object, const juce::String& manufacturer) override;
    MidiStatus createOutputPort (MidiObject client, const juce::String& name, MidiObject& port) override;
    int numDestinations() override;
    MidiObject destination (int index) override;
    MidiStatus displayName (MidiObject object, juce::String& name) override;
    MidiStatus uniqueId (MidiObject object, int32_t& uniqueId) override;
    MidiStatus driverOwner (MidiObject endpoint, juce::String& owner) override;
    MidiStatus findByUniqueId (int32_t uniqueId, MidiObject& object, bool& isDestination) override;
    MidiStatus sendEventList (MidiObject port, MidiObject destination, const MidiEventList& list) override;
    MidiStatus receivedEventList (MidiObject source, const MidiEventList& list) override;
    MidiStatus disposePort (MidiObject port) override;
    MidiStatus disposeEndpoint (MidiObject endpoint) override;

    //==============================================================================
    // Driving it.

    /** Adds a destination at the end of the list; its unique id may be 0 (none) and its name
        empty (no display name). Returns the new endpoint. */
    MidiObject addDestination (const juce::String& name, int32_t uniqueId, bool iac = false);
    void renameDestination (MidiObject endpoint, const juce::String& name);
    /** The destination disappears: from the list, from lookups by id, and sends to it fail. */
    void removeDestination (MidiObject endpoint);
    void setIac (MidiObject endpoint, bool iac);
    /** A hidden destination still exists (found by its unique id) but is not listed. */
    void setListed (MidiObject endpoint, bool listed);

    /** Makes the next `times` calls of `call` fail with `status` (times -1: until cleared). */
    void failCall (Call call, MidiStatus status, int times = -1);
    void clearFailures();

    /** Forgets every port, endpoint, record and failure. The clients stay: CoreMIDI keeps a
        client for the life of its process, and the shared port makes its one client once per
        process, so forgetting it would leave that port calling with a client that is gone. */
    void reset();
    /** Forgets what was sent, keeping the objects. */
    void clearRecords();

    //==============================================================================
    // Reading it back.

    std::vector<Sent> sentTo (MidiObject endpoint) const;
    /** What was published on a virtual source. */
    std::vector<Sent> receivedOn (MidiObject source) const;
    /** The live virtual source with that name (0 when none). */
    MidiObject sourceNamed (const juce::String& name) const;
    SourceInfo sourceInfo (MidiObject source) const;
    int numLiveSources() const;
    int numLivePorts() const;
    int numClients() const;

    /** Waits until `endpoint` (a destination or a source) has at least `words` words in total;
        false when `timeoutMs` passed first. */
    bool waitForWords (MidiObject endpoint, size_t words, int timeoutMs) const;

    /** MIDI 1.0 messages of a packet record, in order. */
    static std::vector<Message> messagesOf (const std::vector<Sent>& sent);

    /** "time-ms<TAB>hex bytes" lines of each source and destination that received anything,
        under a heading per endpoint; times are relative to `originNs`. */
    juce::String report (int64_t originNs) const;

private:
    struct Destination
    {
        MidiObject object = 0;
        juce::String name;
        int32_t uniqueId = 0;
        bool iac = false;
        bool listed = true;
    };

    struct Failure
    {
        MidiStatus status = 0;
        int times = 0;
    };

    MidiStatus failureOf (Call call);                             // lock held
    const Destination* findDestination (MidiObject object) const; // lock held
    Destination* findDestination (MidiObject object);
    void record (MidiObject endpoint, const MidiEventList& list); // lock held
    size_t wordsOf (MidiObject endpoint) const;                   // lock held

    mutable std::mutex lock;
    mutable std::condition_variable arrived;
    MidiObject nextObject = 1;
    std::vector<MidiObject> clients;
    std::vector<MidiObject> ports;
    std::map<MidiObject, SourceInfo> sources;
    std::vector<Destination> destinations;
    std::map<MidiObject, std::vector<Sent>> records;
    std::map<Call, Failure> failures;
};

} // namespace vlm::platform
