// The strip's direct layout of an event's messages leaves exactly the bytes that encoding the
// event with its kind's recipe and adding each message with juce::MidiBuffer::addEvent leaves.

#include "engine/MidiBufferLayout.h"
#include "engine/MessageEncoding.h"
#include "engine/SortedMidiAppender.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
/** The recipe's messages added one by one, as the strip added them before it laid them out. */
void addByRecipe (juce::MidiBuffer& midi, const std::vector<vlm::CcEvent>& events, const std::vector<int>& samples)
{
    for (size_t i = 0; i < events.size(); ++i)
        vlm::forEachMessage (events[i],
                             [&] (const uint8_t* bytes, int length) { midi.addEvent (bytes, length, samples[i]); });
}

/** Events of every kind value, the recipe's 32 and some beyond, with fields in and out of range. */
std::vector<vlm::CcEvent> eventsOfEveryKind (int perKind, unsigned seed)
{
    std::mt19937 random (seed);
    std::vector<vlm::CcEvent> events;

    for (int kind = 0; kind < 40; ++kind)
    {
        for (int i = 0; i < perKind; ++i)
        {
            vlm::CcEvent e;
            e.kind = static_cast<uint8_t> (kind == 39 ? 255 : kind);
            e.channel = static_cast<uint8_t> (i < 4 ? i * 5 : random() % 256); // 16 and beyond are masked
            e.number = static_cast<uint8_t> (i == 0 ? 127 : i == 1 ? 100 : random() % 256);
            e.value = static_cast<uint8_t> (i == 2 ? 0 : random() % 256);
            e.value14 = static_cast<uint16_t> (i == 3 ? 16383 : random() % 65536);
            e.sendMsb = random() % 2 == 0;
            e.nrpn = static_cast<uint16_t> (i == 4 ? 0xC000 + (2 << 7) + 5 : random() % 65536);
            e.voice = static_cast<uint8_t> (random() % 128);
            events.push_back (e);
        }
    }

    return events;
}
} // namespace

TEST (MidiBufferLayout, EveryKindLaysOutWhatItsRecipeAddsMessageByMessage)
{
    for (const auto& e : eventsOfEveryKind (200, 7))
    {
        const int sample = e.voice * 3;
        std::array<uint8_t, vlm::bufferlayout::kMaxEventBytes + 8> laid {};
        const int size = vlm::bufferlayout::layOut (e, sample, laid.data());
        juce::MidiBuffer expected;
        addByRecipe (expected, { e }, { sample });

        ASSERT_EQ (size, expected.data.size()) << "kind " << (int) e.kind;
        EXPECT_TRUE (std::equal (expected.data.begin(), expected.data.end(), laid.begin())) << "kind " << (int) e.kind;
        EXPECT_EQ (size, vlm::stripCost (e)) << "kind " << (int) e.kind;
        EXPECT_LE (size, vlm::bufferlayout::kMaxEventBytes);
    }
}

TEST (MidiBufferLayout, TheAppenderAddsWholeEventsAsAddEventAddsTheirMessages)
{
    // Several stagefuls of every kind, runs on one sample, and events before the newest one
    // (inserted where addEvent would put them), after a message already in the buffer.
    const auto events = eventsOfEveryKind (12, 11);
    std::vector<int> samples;

    for (size_t i = 0; i < events.size(); ++i)
        samples.push_back (i % 50 == 49 ? static_cast<int> (i % 7) : 3 + static_cast<int> (i / 4));

    const uint8_t thru[] { 0x90, 60, 100 };
    juce::MidiBuffer expected, appended;
    expected.addEvent (thru, 3, 5);
    appended.addEvent (thru, 3, 5);
    addByRecipe (expected, events, samples);

    {
        vlm::SortedMidiAppender append (appended);

        for (size_t i = 0; i < events.size(); ++i)
            append (events[i], samples[i]);
    }

    ASSERT_EQ (appended.data.size(), expected.data.size());
    EXPECT_TRUE (std::equal (expected.data.begin(), expected.data.end(), appended.data.begin()));
}
