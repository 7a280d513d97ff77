/*
 * Keeps clients, ports, virtual sources and destinations as numbered handles, and stores the
 * packets sent to or published on an endpoint as timed entries in one record map. An interface
 * call takes the mutex, asks failureOf whether a failure was armed for it, then checks its handles
 * and acts. Order matters: a client comes before its sources and ports, and a destination must be
 * added before a send can reach it. Readers copy entries out under the same mutex or sleep in
 * waitForWords until record wakes them; messagesOf and report turn entries back into MIDI bytes
 * and text.
 */
#include "platform/InMemoryMidi.h"

#include "platform/HostClock.h"

#include <algorithm>

namespace vlm::platform
{

//==============================================================================
bool MidiEventList::add (uint64_t timeStamp, const uint32_t* words, int numWords) noexcept
{
    // Twelve fixed bytes plus four per word count against kBytes, so a two-word packet costs 20. A
    // list can therefore be full by size before it reaches kMaxPackets.
    const int size = 12 + 4 * numWords;

    // All limits are tested before anything is written, so a refused packet leaves the list as it
    // was and the caller can still send what it holds.
    if (numWords < 1 || numWords > 4 || count >= kMaxPackets || used + size > kBytes)
        return false;

    auto& p = packets[(size_t) count++];
    p.timeStamp = timeStamp;
    p.wordCount = numWords;
    std::copy (words, words + numWords, p.words.begin());
    used += size;
    return true;
}

//==============================================================================
MidiServices& midiServices()
{
    // The same object that inMemoryMidi() returns, so whatever a test arms or adds there is what
    // callers of the interface meet.
    return inMemoryMidi();
}

InMemoryMidi& inMemoryMidi()
{
    static auto* const instance = new InMemoryMidi(); // never destroyed: ports may close during unload
    return *instance;
}

//==============================================================================
MidiStatus InMemoryMidi::failureOf (Call call)
{
    // Gives the status to fail with, or 0 to go on, and uses up one armed failure. Armed with
    // times 2, the count goes 2, 1, 0 and the third call passes; a negative count is not
    // decremented, so it lasts until cleared or replaced.
    const auto it = failures.find (call);

    if (it == failures.end() || it->second.times == 0)
        return 0;

    if (it->second.times > 0)
        --it->second.times;

    return it->second.status;
}

// Finds hidden destinations too, since listing matters just to the enumeration. The pointer goes
// into the vector, so it holds only until a destination is added or removed, and must not be used
// after the lock is released.
const InMemoryMidi::Destination* InMemoryMidi::findDestination (MidiObject object) const
{
    for (const auto& d : destinations)
        if (d.object == object)
            return &d;
    return nullptr;
}

InMemoryMidi::Destination* InMemoryMidi::findDestination (MidiObject object)
{
    // Reuses the const search; casting the const away is sound because this overload runs on a
    // non-const object.
    return const_cast<Destination*> (std::as_const (*this).findDestination (object));
}

MidiStatus InMemoryMidi::createClient (const juce::String&, MidiObject& client)
{
    const std::lock_guard<std::mutex> hold (lock);
    // An armed failure is answered before any state changes, so no handle is used up and the
    // caller's output stays untouched. The other calls follow the same order.
    if (const auto status = failureOf (Call::createClient))
        return status;
    // One counter numbers clients, sources, ports and destinations alike, so a handle never names
    // two objects. It starts at 1, which leaves 0 free to mean "none".
    client = nextObject++;
    clients.push_back (client);
    return 0;
}

MidiStatus InMemoryMidi::createSource (MidiObject client, const juce::String& name, MidiObject& source)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::createSource))
        return status;
    if (std::find (clients.begin(), clients.end(), client) == clients.end())
        return kInvalidClient;
    source = nextObject++;
    // A new source is live at once, with unique id 0 (none) and no manufacturer until the setters
    // are called.
    sources[source] = { name, 0, {}, true };
    return 0;
}

MidiStatus InMemoryMidi::setUniqueId (MidiObject object, int32_t id)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::setUniqueId))
        return status;
    // A disposed source is still in the map, so the live flag has to be tested as well; its handle
    // then falls through to kObjectNotFound.
    if (auto it = sources.find (object); it != sources.end() && it->second.live)
    {
        it->second.uniqueId = id;
        return 0;
    }
    if (auto* d = findDestination (object))
    {
        d->uniqueId = id;
        return 0;
    }
    return kObjectNotFound;
}

MidiStatus InMemoryMidi::setManufacturer (MidiObject object, const juce::String& manufacturer)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::setManufacturer))
        return status;
    // Only live virtual sources have a manufacturer here; a destination's handle gives
    // kObjectNotFound.
    auto it = sources.find (object);
    if (it == sources.end() || ! it->second.live)
        return kObjectNotFound;
    it->second.manufacturer = manufacturer;
    return 0;
}

MidiStatus InMemoryMidi::createOutputPort (MidiObject client, const juce::String&, MidiObject& port)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::createOutputPort))
        return status;
    if (std::find (clients.begin(), clients.end(), client) == clients.end())
        return kInvalidClient;
    port = nextObject++;
    ports.push_back (port);
    return 0;
}

int InMemoryMidi::numDestinations()
{
    const std::lock_guard<std::mutex> hold (lock);
    // This call has no status to return, so an armed failure shows up as an empty list, whatever
    // status was armed.
    if (failureOf (Call::numDestinations) != 0)
        return 0;
    return (int) std::count_if (destinations.begin(), destinations.end(), [] (const auto& d) { return d.listed; });
}

MidiObject InMemoryMidi::destination (int index)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (failureOf (Call::destination) != 0 || index < 0)
        return 0;
    // The index counts listed destinations only, because the decrement is skipped for a hidden
    // one. With three destinations and the middle one hidden, index 1 drops to 0 at the first,
    // passes the second unchanged and returns the third.
    for (const auto& d : destinations)
        if (d.listed && index-- == 0)
            return d.object;
    return 0;
}

MidiStatus InMemoryMidi::displayName (MidiObject object, juce::String& name)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::displayName))
        return status;
    const auto* d = findDestination (object);
    // A missing destination and one without a name give the same error, and name keeps what the
    // caller had in it. Virtual sources are not searched.
    if (d == nullptr || d->name.isEmpty())
        return kUnknownProperty;
    name = d->name;
    return 0;
}

MidiStatus InMemoryMidi::uniqueId (MidiObject object, int32_t& id)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::uniqueId))
        return status;
    const auto* d = findDestination (object);
    // A stored id of 0 means the destination has none, so it is reported as a missing property and
    // not as a value.
    if (d == nullptr || d->uniqueId == 0)
        return kUnknownProperty;
    id = d->uniqueId;
    return 0;
}

MidiStatus InMemoryMidi::driverOwner (MidiObject endpoint, juce::String& owner)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::driverOwner))
        return status;
    const auto* d = findDestination (endpoint);
    if (d == nullptr)
        return kObjectNotFound;
    // The IAC flag is read on each call, so setIac changes the answer for an endpoint that is
    // already in use.
    owner = d->iac ? juce::String (kIacDriverOwner) : juce::String ("com.example.NetworkMidiDriver");
    return 0;
}

MidiStatus InMemoryMidi::findByUniqueId (int32_t id, MidiObject& object, bool& isDestination)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::findByUniqueId))
        return status;
    // Id 0 stands for "no id"; without this test a search for 0 would match the first endpoint
    // that has none.
    if (id != 0)
    {
        // Destinations are searched before sources, so when both carry the same id the destination
        // wins. Hidden ones are found too.
        for (const auto& d : destinations)
        {
            if (d.uniqueId == id)
            {
                object = d.object;
                isDestination = true;
                return 0;
            }
        }
        for (const auto& [source, info] : sources)
        {
            if (info.live && info.uniqueId == id)
            {
                object = source;
                isDestination = false;
                return 0;
            }
        }
    }
    // Not found clears object but leaves isDestination alone, so the flag means something only
    // when the status is 0.
    object = 0;
    return kObjectNotFound;
}

void InMemoryMidi::record (MidiObject endpoint, const MidiEventList& list)
{
    // The entry is created even for an empty list, so such an endpoint still gets a heading in the
    // report, with 0 messages.
    auto& sent = records[endpoint];
    // The clock is read once, so all packets of a list share one time. The packets' own time
    // stamps are not kept.
    const auto now = platform::nowNs();

    for (int i = 0; i < list.numPackets(); ++i)
    {
        const auto& p = list.packet (i);
        sent.push_back ({ now, std::vector<uint32_t> (p.words.begin(), p.words.begin() + p.wordCount) });
    }
    // Wakes all waiters, since they may be waiting for different endpoints or word counts; each
    // checks its own total again once the caller releases the lock.
    arrived.notify_all();
}

MidiStatus InMemoryMidi::sendEventList (MidiObject port, MidiObject dest, const MidiEventList& list)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::sendEventList))
        return status;
    // The port is checked first, so a bad port is reported even when the destination is gone as
    // well.
    if (std::find (ports.begin(), ports.end(), port) == ports.end())
        return kInvalidPort;
    // A removed destination fails here, while a hidden one still receives.
    if (findDestination (dest) == nullptr)
        return kUnknownEndpoint;
    record (dest, list);
    return 0;
}

MidiStatus InMemoryMidi::receivedEventList (MidiObject source, const MidiEventList& list)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::receivedEventList))
        return status;
    auto it = sources.find (source);
    // Publishing needs a source that is still live; what it published before its disposal stays in
    // the records.
    if (it == sources.end() || ! it->second.live)
        return kUnknownEndpoint;
    record (source, list);
    return 0;
}

MidiStatus InMemoryMidi::disposePort (MidiObject port)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::disposePort))
        return status;
    const auto it = std::find (ports.begin(), ports.end(), port);
    if (it == ports.end())
        return kInvalidPort;
    // Once erased, the handle is refused by sendEventList, and disposing of it again gives
    // kInvalidPort.
    ports.erase (it);
    return 0;
}

MidiStatus InMemoryMidi::disposeEndpoint (MidiObject endpoint)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (const auto status = failureOf (Call::disposeEndpoint))
        return status;
    auto it = sources.find (endpoint);
    if (it == sources.end() || ! it->second.live)
        return kUnknownEndpoint;
    // Marked as gone instead of erased, so that sourceInfo and report can still tell its name.
    // Code that walks the sources must therefore test live.
    it->second.live = false;
    return 0;
}

//==============================================================================
MidiObject InMemoryMidi::addDestination (const juce::String& name, int32_t id, bool iac)
{
    const std::lock_guard<std::mutex> hold (lock);
    const auto object = nextObject++;
    destinations.push_back ({ object, name, id, iac, true });
    return object;
}

void InMemoryMidi::renameDestination (MidiObject endpoint, const juce::String& name)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (auto* d = findDestination (endpoint))
        d->name = name;
}

void InMemoryMidi::removeDestination (MidiObject endpoint)
{
    const std::lock_guard<std::mutex> hold (lock);
    // The others keep their order and move up one index. Packets already recorded for the endpoint
    // stay, and report then calls it a destination that is gone.
    destinations.erase (std::remove_if (destinations.begin(), destinations.end(),
                                        [endpoint] (const auto& d) { return d.object == endpoint; }),
                        destinations.end());
}

void InMemoryMidi::setIac (MidiObject endpoint, bool iac)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (auto* d = findDestination (endpoint))
        d->iac = iac;
}

void InMemoryMidi::setListed (MidiObject endpoint, bool listed)
{
    const std::lock_guard<std::mutex> hold (lock);
    if (auto* d = findDestination (endpoint))
        d->listed = listed;
}

void InMemoryMidi::failCall (Call call, MidiStatus status, int times)
{
    const std::lock_guard<std::mutex> hold (lock);
    // Replaces an earlier entry for the same call along with its remaining count; times 0 arms
    // nothing.
    failures[call] = { status, times };
}

void InMemoryMidi::clearFailures()
{
    const std::lock_guard<std::mutex> hold (lock);
    failures.clear();
}

void InMemoryMidi::reset()
{
    const std::lock_guard<std::mutex> hold (lock);
    // nextObject is deliberately absent here along with the clients: numbering goes on, so a
    // handle kept from before the reset cannot match an object made after it.
    ports.clear();
    sources.clear();
    destinations.clear();
    records.clear();
    failures.clear();
}

void InMemoryMidi::clearRecords()
{
    const std::lock_guard<std::mutex> hold (lock);
    // Word totals start again from zero, which matters to a later waitForWords.
    records.clear();
}

//==============================================================================
std::vector<InMemoryMidi::Sent> InMemoryMidi::sentTo (MidiObject endpoint) const
{
    const std::lock_guard<std::mutex> hold (lock);
    const auto it = records.find (endpoint);
    // Returns a copy made under the lock, so the caller can read it while more packets arrive. An
    // endpoint without records gives an empty vector.
    return it != records.end() ? it->second : std::vector<Sent> {};
}

std::vector<InMemoryMidi::Sent> InMemoryMidi::receivedOn (MidiObject source) const
{
    // Sources and destinations share one record map. No lock is taken here because sentTo takes
    // it, and a std::mutex must not be locked twice by one thread.
    return sentTo (source);
}

MidiObject InMemoryMidi::sourceNamed (const juce::String& name) const
{
    const std::lock_guard<std::mutex> hold (lock);
    // The map is ordered by handle, so of two live sources with the same name the older one is
    // returned.
    for (const auto& [source, info] : sources)
        if (info.live && info.name == name)
            return source;
    return 0;
}

InMemoryMidi::SourceInfo InMemoryMidi::sourceInfo (MidiObject source) const
{
    const std::lock_guard<std::mutex> hold (lock);
    const auto it = sources.find (source);
    // A disposed source comes back with its name and live false; an unknown handle gives empty
    // defaults, also with live false.
    return it != sources.end() ? it->second : SourceInfo {};
}

int InMemoryMidi::numLiveSources() const
{
    const std::lock_guard<std::mutex> hold (lock);
    // The map's size would count disposed sources too.
    return (int) std::count_if (sources.begin(), sources.end(), [] (const auto& s) { return s.second.live; });
}

int InMemoryMidi::numLivePorts() const
{
    const std::lock_guard<std::mutex> hold (lock);
    return (int) ports.size();
}

int InMemoryMidi::numClients() const
{
    const std::lock_guard<std::mutex> hold (lock);
    return (int) clients.size();
}

size_t InMemoryMidi::wordsOf (MidiObject endpoint) const
{
    size_t n = 0;
    if (const auto it = records.find (endpoint); it != records.end())
        for (const auto& s : it->second)
            n += s.words.size();
    return n;
}

bool InMemoryMidi::waitForWords (MidiObject endpoint, size_t words, int timeoutMs) const
{
    std::unique_lock<std::mutex> hold (lock);
    // The condition is tested before sleeping, so words that have already arrived count. The total
    // runs from the last clear: to wait for two more words after four, ask for 6. The wait gives
    // up the lock while asleep, which lets record run, and holds it again whenever wordsOf is
    // called.
    return arrived.wait_for (hold, std::chrono::milliseconds (timeoutMs), [&] { return wordsOf (endpoint) >= words; });
}

//==============================================================================
std::vector<InMemoryMidi::Message> InMemoryMidi::messagesOf (const std::vector<Sent>& sent)
{
    // Messages are listed in the order they are completed. A channel message sent between the
    // packets of a System Exclusive message comes out before it, although the latter carries the
    // earlier time of its first packet.
    std::vector<Message> out;
    Message sysex;
    bool inSysex = false;

    for (const auto& s : sent)
    {
        if (s.words.empty())
            continue;

        const auto w0 = s.words[0];
        // The top four bits of a Universal MIDI Packet give its type: 2 is a MIDI 1.0 channel
        // message, 3 carries System Exclusive data. Other types are skipped.
        const auto type = w0 >> 28;

        if (type == 2)
        {
            const auto status = (uint8_t) ((w0 >> 16) & 0xFF);
            const auto high = status & 0xF0;
            // Program change (C0) and channel pressure (D0) have one data byte, the other channel
            // messages two. The word 0x20903C64 thus becomes 90 3C 64.
            const int length = (high == 0xC0 || high == 0xD0) ? 2 : 3;
            Message m { s.timeNs, { status, (uint8_t) ((w0 >> 8) & 0x7F) } };
            if (length == 3)
                m.bytes.push_back ((uint8_t) (w0 & 0x7F));
            out.push_back (std::move (m));
        }
        else if (type == 3 && s.words.size() >= 2)
        {
            // Status 0 is a whole message in one packet, 1 a start, 2 a continuation and 3 an end.
            // A first word of 0x30020102 has status 0 and count 2, giving F0 01 02 F7.
            const auto packetStatus = (w0 >> 20) & 0xF;
            // The count field can hold up to 15 but a packet has room for six bytes, so the limit
            // keeps the insert below inside data.
            const auto count = std::min<uint32_t> (6, (w0 >> 16) & 0xF);
            const uint8_t data[6] = { (uint8_t) ((w0 >> 8) & 0x7F),          (uint8_t) (w0 & 0x7F),
                                      (uint8_t) ((s.words[1] >> 24) & 0x7F), (uint8_t) ((s.words[1] >> 16) & 0x7F),
                                      (uint8_t) ((s.words[1] >> 8) & 0x7F),  (uint8_t) (s.words[1] & 0x7F) };

            if (packetStatus == 0 || packetStatus == 1)
            {
                // A start replaces any unfinished message, which is dropped.
                sysex = { s.timeNs, { 0xF0 } };
                inSysex = true;
            }
            // A continuation or end whose start is not in the record, for instance after
            // clearRecords, has nothing to join and is ignored.
            if (! inSysex)
                continue;

            sysex.bytes.insert (sysex.bytes.end(), data, data + count);

            if (packetStatus == 0 || packetStatus == 3)
            {
                sysex.bytes.push_back (0xF7);
                out.push_back (std::move (sysex));
                inSysex = false;
            }
        }
    }
    return out;
}

juce::String InMemoryMidi::report (int64_t originNs) const
{
    std::map<MidiObject, std::vector<Sent>> copied;
    std::map<MidiObject, juce::String> headings;
    {
        // Records and headings are taken under one lock so that they match; the slower formatting
        // runs on the copies and does not hold up senders.
        const std::lock_guard<std::mutex> hold (lock);
        copied = records;
        for (const auto& [object, sent] : records)
        {
            if (const auto it = sources.find (object); it != sources.end())
                headings[object] = "virtual source \"" + it->second.name + "\"";
            else if (const auto* d = findDestination (object))
                headings[object] = "destination \"" + d->name + "\"";
            else
                headings[object] = "a destination that is gone";
        }
    }

    juce::String text;
    for (const auto& [object, sent] : copied)
    {
        const auto messages = messagesOf (sent);
        text << headings[object] << ": " << (int) messages.size() << " messages (ms, bytes)\n";
        for (const auto& m : messages)
        {
            // Nanoseconds become milliseconds with three decimals: 2,500,000 ns after the origin
            // prints as 2.500, and an earlier time prints as negative.
            text << juce::String ((double) (m.timeNs - originNs) / 1.0e6, 3) << "\t"
                 << juce::String::toHexString (m.bytes.data(), (int) m.bytes.size()).toUpperCase() << "\n";
        }
    }
    return text;
}

} // namespace vlm::platform
