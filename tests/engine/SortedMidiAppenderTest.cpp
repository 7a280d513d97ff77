// The strip's appender leaves the host's buffer byte for byte as juce::MidiBuffer::addEvent would.

#include "engine/SortedMidiAppender.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Message
{
    std::vector<uint8_t> bytes;
    int sample = 0;
};

void expectSameAsAddEvent (const std::vector<Message>& messages, int flushEvery = 0)
{
    juce::MidiBuffer expected, appended;
    const uint8_t thru[] { 0x90, 60, 100 };
    expected.addEvent (thru, 3, 5);
    appended.addEvent (thru, 3, 5);

    {
        vlm::SortedMidiAppender append (appended);
        int n = 0;

        for (const auto& m : messages)
        {
            expected.addEvent (m.bytes.data(), (int) m.bytes.size(), m.sample);
            append (m.bytes.data(), (int) m.bytes.size(), m.sample);

            if (flushEvery > 0 && ++n % flushEvery == 0)
                append.flush();
        }
    }

    ASSERT_EQ (appended.data.size(), expected.data.size());
    EXPECT_TRUE (std::equal (expected.data.begin(), expected.data.end(), appended.data.begin()));
}
} // namespace

TEST (SortedMidiAppender, MessagesInSampleOrderGoInAsAddEventPutsThem)
{
    std::vector<Message> messages;

    // More than a stageful: every status, runs on one sample, and a long System Exclusive.
    for (int i = 0; i < 300; ++i)
    {
        const auto status = static_cast<uint8_t> (0x80 + (i % 7) * 0x10 + i % 16);
        messages.push_back ({ { status, (uint8_t) (i % 128), (uint8_t) ((i * 3) % 128) }, 5 + i / 3 });
    }

    messages.push_back ({ { 0xF0, 0x00, 0x00, 0x1A, 0x50, 0x10, 0x01, 0x00, 0x02, 0x0D, 0x05, 0x00, 0x01, 0x40, 0x00,
                            0x00, 0x00, 0x00, 0xF7 },
                          200 });
    messages.push_back ({ { 0xF0, 0x00, 0x00, 0x1A, 0x50, 0x10, 0x01, 0x00, 0x02, 0x0C, 0x05, 0x7F, 0xF7 }, 200 });
    messages.push_back ({ { 0xC3, 0x05, 0x44 }, 201 }); // longer than its status: two bytes are kept
    messages.push_back ({ { 0xB3, 0x07 }, 201 });       // shorter than its status: what there is

    expectSameAsAddEvent (messages);
    expectSameAsAddEvent (messages, 7);
}

TEST (SortedMidiAppender, AMessageBeforeTheNewestIsInsertedAfterWhatWasStaged)
{
    std::vector<Message> messages;

    for (int i = 0; i < 40; ++i)
        messages.push_back ({ { 0xB0, 7, (uint8_t) i }, 10 + i });

    messages.push_back ({ { 0xB1, 8, 1 }, 20 }); // back in time: found its place among the staged
    messages.push_back ({ { 0xB1, 8, 2 }, 0 });  // before the buffer's first event
    messages.push_back ({ { 0xB1, 8, 3 }, 60 });

    expectSameAsAddEvent (messages);
}
