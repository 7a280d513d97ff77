#include "engine/BlockOutput.h"
#include "engine/ControlKey.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
vlm::CcEvent event (int sample, int voice, int number, int value)
{
    vlm::CcEvent e;
    e.sample = sample;
    e.voice = static_cast<uint8_t> (voice);
    e.number = static_cast<uint8_t> (number);
    e.value = static_cast<uint8_t> (value);
    e.value14 = static_cast<uint16_t> (value);
    e.sendMsb = false;
    e.kind = 1;
    return e;
}

void put (vlm::BlockOutput& out, const vlm::CcEvent& e)
{
    out.put (e, vlm::controlKeyOf (e));
}
} // namespace

TEST (BlockOutput, SortsBySampleThenByProductionOrder)
{
    auto out = std::make_unique<vlm::BlockOutput>();
    out->startBlock();
    put (*out, event (5, 0, 1, 10));
    put (*out, event (2, 1, 2, 20));
    put (*out, event (5, 2, 3, 30));
    put (*out, event (0, 3, 4, 40));
    out->sort (10);

    ASSERT_EQ (out->count(), 4);
    EXPECT_EQ ((*out)[0].event.value, 40);
    EXPECT_EQ ((*out)[1].event.value, 20);
    EXPECT_EQ ((*out)[2].event.value, 10);
    EXPECT_EQ ((*out)[3].event.value, 30);
    EXPECT_LT ((*out)[2].order, (*out)[3].order);
}

// Runs of messages per voice, as a block's rendering makes them: the counting sort must give the
// same order as sorting by sample and order number, also with samples outside the block.
TEST (BlockOutput, LargeTablesSortLikeTheComparison)
{
    for (int outside : { 0, 1 })
    {
        auto out = std::make_unique<vlm::BlockOutput>();
        out->startBlock();

        for (int voice = 0; voice < 100; ++voice)
            for (int k = 0; k < 30; ++k)
                put (*out, event ((voice * 7 + k * 13) % 256 + (outside != 0 && voice == 50 && k == 3 ? 300 : 0), voice,
                                  k, k));

        out->sort (256);

        for (int i = 1; i < out->count(); ++i)
        {
            const auto& a = (*out)[i - 1];
            const auto& b = (*out)[i];
            ASSERT_TRUE (a.sample < b.sample || (a.sample == b.sample && a.order < b.order)) << i;
        }

        EXPECT_EQ (out->count(), 3000);
    }
}

// A full table whose samples fall from first to last: the counting sort moves every entry, in
// cycles that run over the whole table.
TEST (BlockOutput, AFullTableInFallingOrderSortsLikeTheComparison)
{
    auto out = std::make_unique<vlm::BlockOutput>();
    out->startBlock();
    constexpr int kLength = 4096;

    for (int i = 0; i < vlm::BlockOutput::kAppendLimit; ++i)
        put (*out, event (kLength - 1 - (i * 3) % kLength, i % 128, i % 120, i % 128));

    out->sort (kLength);
    ASSERT_EQ (out->count(), vlm::BlockOutput::kAppendLimit);

    for (int i = 1; i < out->count(); ++i)
    {
        const auto& a = (*out)[i - 1];
        const auto& b = (*out)[i];
        ASSERT_TRUE (a.sample < b.sample || (a.sample == b.sample && a.order < b.order)) << i;
        ASSERT_EQ (a.event.sample, a.sample) << i; // each entry moved whole
        ASSERT_EQ (a.event.number, a.order % 120) << i;
    }
}

// Beyond 16128 messages each voice keeps only its newest per control; a message of another
// control is flushed first while room remains, and the kept one always carries its coarse part.
TEST (BlockOutput, AFullTableKeepsEachVoicesNewestMessage)
{
    auto out = std::make_unique<vlm::BlockOutput>();
    out->startBlock();

    for (int i = 0; i < vlm::BlockOutput::kAppendLimit; ++i)
        put (*out, event (i / 8, 0, 7, i % 128));

    put (*out, event (3000, 5, 7, 1));
    put (*out, event (3001, 5, 7, 2)); // replaces the previous one: same control
    put (*out, event (3002, 5, 8, 3)); // another control: the held one is flushed first
    put (*out, event (3003, 6, 9, 4));
    EXPECT_EQ (out->count(), vlm::BlockOutput::kAppendLimit + 1);

    out->flushLatest();
    out->sort (4000);
    ASSERT_EQ (out->count(), vlm::BlockOutput::kAppendLimit + 3);

    const auto& tail = (*out)[out->count() - 3];
    EXPECT_EQ (tail.event.value, 2);
    EXPECT_TRUE (tail.event.sendMsb); // held entries always carry their coarse part
    EXPECT_EQ ((*out)[out->count() - 2].event.value, 3);
    EXPECT_TRUE ((*out)[out->count() - 2].event.sendMsb);
    EXPECT_EQ ((*out)[out->count() - 1].event.value, 4);

    out->startBlock();
    EXPECT_EQ (out->count(), 0);
    out->flushLatest();
    EXPECT_EQ (out->count(), 0); // the held entries were emptied with the block
}

TEST (BlockOutput, NothingBeyondTheCapacityIsKept)
{
    auto out = std::make_unique<vlm::BlockOutput>();
    out->startBlock();

    for (int i = 0; i < vlm::BlockOutput::kAppendLimit; ++i)
        put (*out, event (0, 0, 7, 1));

    // 128 voices switching controls: every switch flushes, until the table is full.
    for (int round = 0; round < 4; ++round)
        for (int v = 0; v < 128; ++v)
            put (*out, event (1, v, round, round));

    out->flushLatest();
    EXPECT_EQ (out->count(), vlm::BlockOutput::kCapacity);
}

TEST (ControlKey, KeysFollowTheKindsLayout)
{
    EXPECT_EQ (vlm::controlKeyOf (0, 1, 7, 99), (uint64_t { 3 } << 40) | 7);
    EXPECT_EQ (vlm::controlKeyOf (1, 16, 7, 0), (uint64_t { 3 } << 40) | (uint64_t { 15 } << 24) | 7);
    EXPECT_EQ (vlm::controlKeyOf (2, 2, 50, 50), (uint64_t { 1 } << 40) | (uint64_t { 1 } << 24));
    EXPECT_EQ (vlm::controlKeyOf (4, 1, 50, 1234), (uint64_t { 2 } << 40) | 1234);
    EXPECT_EQ (vlm::controlKeyOf (8, 1, 5, 77), (uint64_t { 8 } << 32) | (uint64_t { 5 } << 16));
    EXPECT_EQ (vlm::controlKeyOf (10, 1, 5, 77), (uint64_t { 10 } << 32) | (uint64_t { 5 } << 16) | 77);
    EXPECT_EQ (vlm::controlKeyOf (24, 1, 5, 77), (uint64_t { 24 } << 32) | 77);
    EXPECT_EQ (vlm::controlKeyOf (31, 1, 5, 0xC105), (uint64_t { 31 } << 32) | (uint64_t { 5 } << 16) | 0xC105);
    // Out-of-range parts are clamped, a kind outside 0..31 is a plain CC.
    EXPECT_EQ (vlm::controlKeyOf (3, 0, 0, 99999), vlm::controlKeyOf (3, 1, 0, 16383));
    EXPECT_EQ (vlm::controlKeyOf (40, 1, 7, 0), vlm::controlKeyOf (0, 1, 7, 0));
}

TEST (BlockOutput, ABlockKnownToGoOverTheStripBudgetDropsSupersededValuesUntilTheNextBlock)
{
    auto out = std::make_unique<vlm::BlockOutput>();

    // Not down the strip alone: nothing to prove, nothing dropped.
    out->startBlock();
    EXPECT_LT (out->bytesBeforeOver(), 0);
    out->knownToGoOver();
    EXPECT_FALSE (out->supersedesOlderValues());

    // Down the strip with 20 bytes left: a 9-byte message leaves 11, a second 2, a third goes over.
    out->startBlock();
    out->dropSupersededOverBudget (20);
    EXPECT_EQ (out->bytesBeforeOver(), 20);
    put (*out, event (0, 0, 1, 1));
    put (*out, event (1, 0, 1, 2));
    EXPECT_EQ (out->bytesBeforeOver(), 2);
    EXPECT_FALSE (out->supersedesOlderValues());
    put (*out, event (2, 0, 1, 3));
    EXPECT_TRUE (out->certainlyOver());
    EXPECT_LT (out->bytesBeforeOver(), 0);

    // Known ahead, before any message: over at once, and only for this block.
    out->startBlock();
    out->dropSupersededOverBudget (2048);
    out->knownToGoOver();
    EXPECT_TRUE (out->certainlyOver());
    EXPECT_TRUE (out->supersedesOlderValues());
    EXPECT_LT (out->bytesBeforeOver(), 0);
    out->startBlock();
    out->dropSupersededOverBudget (2048);
    EXPECT_FALSE (out->certainlyOver());
}
