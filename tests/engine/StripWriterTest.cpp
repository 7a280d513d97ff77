#include "engine/MessageEncoding.h"
#include "engine/StripWriter.h"
#include "model/Fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using vlm::CcEvent;
using vlm::SlotMessage;

namespace
{
/** Shaped like the processor's block table: the strip reads the `event` of each record. */
struct Outgoing
{
    int32_t sample;
    int32_t order;
    CcEvent event;
};

CcEvent message (SlotMessage kind, int channel, int number, int value, int nrpn = 0, int sample = 0)
{
    CcEvent e;
    e.sample = sample;
    e.kind = static_cast<uint8_t> (kind);
    e.channel = static_cast<uint8_t> (channel);
    e.number = static_cast<uint8_t> (number);
    e.value = static_cast<uint8_t> (value);
    e.value14 = static_cast<uint16_t> (value);
    e.nrpn = static_cast<uint16_t> (nrpn);
    return e;
}

CcEvent cc (int number, int value, int sample, int channel = 0)
{
    return message (SlotMessage::cc, channel, number, value, 0, sample);
}

CcEvent mute (int number, int value, int sample)
{
    return message (SlotMessage::mute, 0, number, value, 0, sample);
}

std::string hexOf (const uint8_t* bytes, int length)
{
    std::string text;

    for (int i = 0; i < length; ++i)
    {
        char b[4];
        std::snprintf (b, sizeof (b), i == 0 ? "%02X" : " %02X", bytes[i]);
        text += b;
    }

    return text;
}

/** Every message in the buffer as "sample: bytes". */
std::vector<std::string> contents (const juce::MidiBuffer& midi)
{
    std::vector<std::string> out;

    for (const auto m : midi)
        out.push_back (std::to_string (m.samplePosition) + ": " + hexOf (m.data, m.numBytes));

    return out;
}

/** What the events should become, each at the given sample (-1: the event's own). */
std::vector<std::string> expected (const std::vector<CcEvent>& events, int sample = -1)
{
    std::vector<std::string> out;

    for (const auto& e : events)
        vlm::forEachMessage (e, [&] (const uint8_t* bytes, int length)
        {
            out.push_back (std::to_string (sample < 0 ? e.sample : sample) + ": " + hexOf (bytes, length));
        });

    return out;
}

std::vector<std::string> operator+ (std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

int costOf (const std::vector<CcEvent>& events)
{
    int total = 0;

    for (const auto& e : events)
        total += vlm::stripCost (e);

    return total;
}

/** One copy's strip writer with its host buffer. */
class Strip
{
public:
    Strip() { midi.ensureSize (1 << 16); }

    /** One block: clears the buffer and writes the events as the block's sorted messages. */
    std::vector<std::string> run (const std::vector<CcEvent>& events, int used = 0, int budget = 2048)
    {
        records.clear();

        for (const auto& e : events)
            records.push_back ({ e.sample, static_cast<int32_t> (records.size()), e });

        midi.clear();
        writer->write (midi, vlm::StripMessages (records.data(), static_cast<int> (records.size())), used, budget);
        return contents (midi);
    }

    std::vector<CcEvent> owed() const
    {
        std::vector<CcEvent> list;

        for (int i = 0; i < writer->getOwedCount(); ++i)
            list.push_back (writer->getOwed (i));

        return list;
    }

    std::unique_ptr<vlm::StripWriter> writer = std::make_unique<vlm::StripWriter>();
    juce::MidiBuffer midi;
    std::vector<Outgoing> records;
};

std::vector<CcEvent> mutes (int count)
{
    std::vector<CcEvent> list;

    for (int i = 0; i < count; ++i)
        list.push_back (mute (i % 128, (i / 128) % 2, i % 512));

    return list;
}

std::vector<CcEvent> slice (const std::vector<CcEvent>& list, int from, int to)
{
    return { list.begin() + from, list.begin() + to };
}
} // namespace

//==============================================================================
TEST (StripWriter, WithinBudgetEverythingGoesOutAtItsSample)
{
    Strip strip;
    std::vector<CcEvent> block;

    for (int i = 0; i < 10; ++i)
        block.push_back (cc (7, i + 1, i * 10));

    block.insert (block.begin() + 6, mute (3, 1, 50));

    EXPECT_EQ (strip.run (block), expected (block));
    EXPECT_EQ (strip.writer->getOwedCount(), 0);
    EXPECT_EQ (strip.midi.data.size(), costOf (block));
}

// The selection runs only when used + estimate exceeds the budget; an exact fit keeps repeats.
TEST (StripWriter, AnExactFitKeepsEveryValueOneMoreKeepsOnlyTheNewest)
{
    std::vector<CcEvent> block;

    for (int i = 0; i < 228; ++i)
        block.push_back (cc (7, i % 128, i));

    const std::vector<CcEvent> fits (block.begin(), block.end() - 1);
    ASSERT_EQ (5 + costOf (fits), 2048);

    Strip exact;
    EXPECT_EQ (exact.run (fits, 5), expected (fits));

    Strip over;
    EXPECT_EQ (over.run (block, 5), expected ({ block.back() }));
    EXPECT_EQ (over.writer->getOwedCount(), 0);
}

TEST (StripWriter, ThreeHundredValuesOfOneControlSendOnlyTheNewest)
{
    std::vector<CcEvent> block;

    for (int i = 0; i < 300; ++i)
        block.push_back (cc (7, i % 128, i));

    Strip strip;
    EXPECT_EQ (strip.run (block), expected ({ block.back() }));
    EXPECT_EQ (strip.writer->getOwedCount(), 0);
}

// Which messages count as the same control, with the newest of each kept over budget.
TEST (StripWriter, OverBudgetTheNewestOfEachControlIsKept)
{
    struct Entry
    {
        int control; // entries with the same number are one control
        CcEvent event;
    };

    const auto c14 = [] (int number, int value14, int channel = 0)
    {
        auto e = message (SlotMessage::cc14, channel, number, value14 >> 7);
        e.value14 = static_cast<uint16_t> (value14);
        return e;
    };

    const std::vector<Entry> controls {
        { 1, message (SlotMessage::cc, 0, 7, 1) },
        { 2, message (SlotMessage::cc, 1, 7, 1) },        // another channel
        { 1, c14 (7, 5000) },                              // a 14-bit CC shares the controller
        { 3, message (SlotMessage::pitchBend, 0, 0, 1) },
        { 4, message (SlotMessage::cc, 0, 127, 1) },      // not the pitch bend bit
        { 5, message (SlotMessage::pitchBend, 1, 0, 1) },
        { 6, message (SlotMessage::nrpn, 0, 0, 1, 0x1234) },
        { 6, message (SlotMessage::nrpn14, 0, 0, 1, 0x1234) }, // 14-bit NRPN shares the number
        { 7, message (SlotMessage::nrpn, 0, 0, 1, 0x1235) },
        { 8, message (SlotMessage::nrpn, 2, 0, 1, 0x1234) },
        { 9, message (SlotMessage::sendLevel, 0, 3, 1, 5) },
        { 10, message (SlotMessage::sendLevel, 0, 3, 1, 6) },  // Send Level keys include the send
        { 11, message (SlotMessage::sendLevel, 0, 4, 1, 5) },
        { 12, message (SlotMessage::yamahaLevel, 0, 1, 1, 9) },
        { 12, message (SlotMessage::yamahaLevel, 0, 2, 1, 9) }, // Yamaha keys ignore the number
        { 13, message (SlotMessage::color, 0, 8, 1, 1) },
        { 13, message (SlotMessage::color, 0, 8, 1, 2) },       // Color keys ignore the second number
        { 14, message (SlotMessage::consoleCc, 0, 7, 1) },      // not the same as CC 7
        { 15, message (SlotMessage::quNrpn, 0, 4, 1, 0x40) },
        { 16, message (SlotMessage::quNrpn, 0, 5, 1, 0x40) },   // Qu keys include the number
        { 0, message (SlotMessage::mute, 0, 1, 1) },            // switches: always kept
        { 0, message (SlotMessage::groupAssign, 0, 3, 1, 5) },
        { 0, message (SlotMessage::programChange, 0, 3, 1, 0xC000) },
    };

    std::vector<Entry> entries;

    for (int round = 0; round < 3; ++round)
        for (const auto& c : controls)
        {
            auto e = c.event;
            e.value = static_cast<uint8_t> (round * 30 + static_cast<int> (entries.size() % 30));
            e.value14 = e.kind == 1 ? static_cast<uint16_t> (e.value << 7 | 5) : e.value;
            e.sample = static_cast<int> (entries.size());
            entries.push_back ({ c.control, e });
        }

    std::vector<CcEvent> block, kept;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        block.push_back (entries[i].event);
        bool newer = false;

        for (size_t j = i + 1; j < entries.size(); ++j)
            newer = newer || (entries[i].control != 0 && entries[j].control == entries[i].control);

        if (! newer)
            kept.push_back (entries[i].event);
    }

    ASSERT_GT (costOf (block), costOf (kept));

    Strip strip;
    EXPECT_EQ (strip.run (block, 0, costOf (kept)), expected (kept));
    EXPECT_EQ (strip.writer->getOwedCount(), 0);
}

// Switch messages are never dropped: what does not fit is owed and goes out first next time.
TEST (StripWriter, ThreeHundredMutesAreAllSentOverThreeBlocks)
{
    const auto block = mutes (300);
    Strip strip;

    const auto first = strip.run (block);
    EXPECT_EQ (first, expected (slice (block, 0, 113)));
    EXPECT_EQ (strip.midi.data.size(), 113 * 18);
    EXPECT_EQ (strip.writer->getOwedCount(), 187);

    const auto second = strip.run ({});
    EXPECT_EQ (second, expected (slice (block, 113, 226), 0));
    EXPECT_EQ (strip.writer->getOwedCount(), 74);

    const auto third = strip.run ({});
    EXPECT_EQ (third, expected (slice (block, 226, 300), 0));
    EXPECT_EQ (strip.writer->getOwedCount(), 0);

    EXPECT_TRUE (strip.run ({}).empty());
}

TEST (StripWriter, AtMost256MessagesAreOwed)
{
    const auto block = mutes (500);
    Strip strip;

    EXPECT_EQ (strip.run (block), expected (slice (block, 0, 113)));

    const auto owed = strip.owed();
    ASSERT_EQ (owed.size(), 256u);
    EXPECT_EQ (expected (owed), expected (slice (block, 113, 369))); // the rest is lost

    EXPECT_EQ (strip.run ({}), expected (slice (block, 113, 226), 0));
}

TEST (StripWriter, WithTheBudgetUsedUpEverySurvivorIsOwedAndLeadsTheNextBlock)
{
    const std::vector<CcEvent> block {
        cc (7, 1, 1), cc (7, 2, 2), cc (7, 3, 3), cc (7, 4, 4), cc (7, 5, 5),
        cc (8, 9, 6),
        mute (2, 1, 7), mute (2, 0, 8),
        message (SlotMessage::sendLevel, 0, 3, 40, 5, 9), message (SlotMessage::sendLevel, 0, 3, 41, 5, 10),
    };

    Strip strip;
    EXPECT_TRUE (strip.run (block, 2048, 2048).empty());

    const std::vector<CcEvent> survivors { block[4], block[5], block[6], block[7], block[9] };
    EXPECT_EQ (expected (strip.owed()), expected (survivors));

    const auto next = cc (9, 100, 3);
    EXPECT_EQ (strip.run ({ next }), expected (survivors, 0) + expected ({ next }));
    EXPECT_EQ (strip.writer->getOwedCount(), 0);
}

TEST (StripWriter, OverBudgetAnOwedValueGivesWayToANewerOneOfItsControl)
{
    Strip strip;
    EXPECT_TRUE (strip.run ({ cc (7, 10, 2), cc (8, 20, 3) }, 2048, 2048).empty());
    ASSERT_EQ (strip.writer->getOwedCount(), 2);

    // Room for one message; the block is over, so the owed CC 7 is superseded by the new one.
    const auto newer = cc (7, 30, 4);
    EXPECT_EQ (strip.run ({ newer }, 2048 - 9, 2048), expected ({ cc (8, 20, 0) }));
    EXPECT_EQ (expected (strip.owed()), expected ({ newer }));

    EXPECT_EQ (strip.run ({}), expected ({ newer }, 0));
}

TEST (StripWriter, WithinBudgetOwedValuesGoOutBeforeNewerOnesOfTheirControl)
{
    Strip strip;
    EXPECT_TRUE (strip.run ({ cc (7, 10, 2) }, 2048, 2048).empty());

    const auto newer = cc (7, 30, 4);
    EXPECT_EQ (strip.run ({ newer }), expected ({ cc (7, 10, 0), newer }));
    EXPECT_EQ (strip.writer->getOwedCount(), 0);
}

// Over budget older values may have been dropped, so a 14-bit CC always sends its coarse part.
TEST (StripWriter, OverBudgetA14BitCcSendsItsCoarseValue)
{
    auto fine = [] (int value14, int sample)
    {
        auto e = message (SlotMessage::cc14, 0, 1, value14 >> 7, 0, sample);
        e.value14 = static_cast<uint16_t> (value14);
        e.sendMsb = false;
        return e;
    };

    Strip within;
    EXPECT_EQ (within.run ({ fine (8200, 0) }), std::vector<std::string> { "0: B0 21 08" });

    Strip over;
    const std::vector<CcEvent> three { fine (8200, 0), fine (8201, 1), fine (8202, 2) };
    EXPECT_EQ (over.run (three, 2048 - 26), (std::vector<std::string> { "2: B0 01 40", "2: B0 21 0A" }));

    // Not enough room even for the newest: it is owed with its coarse part.
    Strip owing;
    EXPECT_TRUE (owing.run ({ fine (8200, 0), fine (8203, 1) }, 2048 - 17).empty());
    ASSERT_EQ (owing.writer->getOwedCount(), 1);
    EXPECT_TRUE (owing.writer->getOwed (0).sendMsb);
    EXPECT_EQ (owing.run ({}), (std::vector<std::string> { "0: B0 01 40", "0: B0 21 0B" }));
}

// The NRPN set persists between calls, but a later call never sees the earlier call's bits.
TEST (StripWriter, NrpnSelectionStartsAfreshEachBlock)
{
    const auto nrpn = [] (int value, int sample, int channel = 0)
    {
        return message (SlotMessage::nrpn, channel, 0, value, 0x2345, sample);
    };

    Strip strip;
    const std::vector<CcEvent> first { nrpn (1, 0), nrpn (2, 1), nrpn (5, 1, 1), nrpn (3, 2) };
    EXPECT_EQ (strip.run (first, 2048 - 107), expected ({ first[2], first[3] }));

    const std::vector<CcEvent> second { nrpn (4, 0), nrpn (5, 1) };
    EXPECT_EQ (strip.run (second, 2048 - 53), expected ({ second[1] }));

    EXPECT_EQ (strip.run (second, 2048 - 53), expected ({ second[1] }));
}

// A full key table keeps what it cannot place rather than dropping a value it cannot check.
TEST (StripWriter, AFullControlTableKeepsTheRest)
{
    std::vector<CcEvent> block;
    const auto level = [] (int send, int sample) { return message (SlotMessage::sendLevel, 0, 3, 1, send, sample); };

    for (int i = 0; i < 200; ++i)
        block.push_back (level (2000 + i, i)); // older repeats of controls below: dropped

    for (int i = 0; i < 6; ++i)
        block.push_back (level (5000 + i, 200 + i)); // older distinct controls: the table is full

    for (int i = 0; i < 1024; ++i)
        block.push_back (level (i * 3, 206 + i)); // the newest 1024 controls fill the table

    for (int i = 0; i < 200; ++i)
        block[(size_t) i].nrpn = static_cast<uint16_t> (3 * (i * 5));

    const auto kept = slice (block, 200, (int) block.size());

    Strip strip;
    strip.midi.ensureSize (1 << 16);
    EXPECT_EQ (strip.run (block, 0, costOf (kept)), expected (kept));
    EXPECT_EQ (strip.writer->getOwedCount(), 0);
}

TEST (StripWriter, DroppedOwedMessagesAreNotSent)
{
    Strip strip;
    EXPECT_TRUE (strip.run ({ cc (7, 10, 2), mute (1, 1, 3) }, 2048, 2048).empty());
    ASSERT_EQ (strip.writer->getOwedCount(), 2);

    strip.writer->dropOwed();
    EXPECT_EQ (strip.writer->getOwedCount(), 0);
    EXPECT_TRUE (strip.run ({}).empty());
}

TEST (StripWriter, ReadsAtMostTheBlockTable)
{
    std::vector<CcEvent> block;

    for (int i = 0; i < 20000; ++i)
        block.push_back (cc (7, i % 128, i));

    Strip strip;
    EXPECT_EQ (strip.run (block), expected ({ block[vlm::StripWriter::kMaxMessages - 1] }));
}

// The processor reserves the host buffer's capacity ahead; the strip must then never grow it.
TEST (StripWriter, NeverGrowsAReservedBuffer)
{
    constexpr int budget = 2048;
    vlm::StripWriter writer;
    juce::MidiBuffer midi;
    midi.ensureSize (budget);

    // The buffer only grows when its size would pass what was reserved; the allocation-counting
    // binary (engine_alloc_tests) watches the allocator itself.
    const auto* storage = midi.data.begin();

    std::vector<CcEvent> block;

    for (int i = 0; i < 400; ++i)
    {
        const auto kind = static_cast<SlotMessage> (i % 32);
        block.push_back (message (kind, i % 16, i % 128, i % 128, (i * 37) % 16384, i));
    }

    for (int round = 0; round < 4; ++round)
    {
        midi.clear();
        const uint8_t noteOn[] { 0x91, 60, 100 };
        midi.addEvent (noteOn, 3, 0);
        midi.addEvent (noteOn, 3, 17);

        writer.write (midi, vlm::StripMessages (block.data(), round == 3 ? 0 : (int) block.size()), 18, budget);

        EXPECT_GT (midi.getNumEvents(), 2) << round;
        EXPECT_LE (midi.data.size(), budget) << round;
        EXPECT_EQ (midi.data.begin(), storage) << round;
    }
}
