#pragma once

#include "PlaybackFixture.h"
#include "engine/SharedMidiPort.h"
#include "platform/InMemoryMidi.h"
#include "support/Copies.h"

namespace vlm::test
{

/** Playback whose port output lands in the in-memory MIDI services. */
class PortFixture : public PlaybackFixture
{
protected:
    void SetUp() override
    {
        midi().reset();
        PlaybackFixture::SetUp();
    }

    static vlm::platform::InMemoryMidi& midi() { return vlm::platform::inMemoryMidi(); }

    static vlm::platform::MidiObject source() { return midi().sourceNamed ("Velmora"); }

    /** Waits (up to 5 s) until `endpoint` got `words` words, then returns its messages. */
    static std::vector<vlm::platform::InMemoryMidi::Message> messagesAt (vlm::platform::MidiObject endpoint,
                                                                         size_t words)
    {
        EXPECT_TRUE (midi().waitForWords (endpoint, words, 5000)) << "only " << midi().sentTo (endpoint).size();
        return vlm::platform::InMemoryMidi::messagesOf (midi().sentTo (endpoint));
    }

    /** The message's value byte of each CC message, in order. */
    static std::vector<int> valuesOf (const std::vector<vlm::platform::InMemoryMidi::Message>& messages)
    {
        std::vector<int> out;
        for (const auto& m : messages)
            if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0xB0)
                out.push_back (m.bytes[2]);
        return out;
    }

    /** Routes the copy to a destination and resolves it at once. */
    void routeTo (VlmProcessor& p, const juce::String& name, int32_t id)
    {
        p.putOutputPort ({ name, id });
        p.getSharedPort()->lookUpDestinations();
    }

    static std::vector<int> upFrom (int a, int b)
    {
        std::vector<int> out;
        for (int v = a; v <= b; ++v)
            out.push_back (v);
        return out;
    }
};

} // namespace vlm::test
