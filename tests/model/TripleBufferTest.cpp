/*
 * Checks, on a single thread, the two structures' rules for handing data over. The triple buffer
 * passes on the newest record: `publish`, or `writable` followed by `publishWritten`, offers one,
 * and `read` takes it and keeps it until a newer one exists. The token ring instead keeps each
 * accepted token in order and refuses more when full.
 */
#include "model/TokenRing.h"
#include "model/TripleBuffer.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
struct Record
{
    int sequence = 0;
    // Filled with the same number as `sequence`, so a record that was partly overwritten shows up
    // as a mismatch.
    std::array<int, 8> copies {};

    static Record of (int n)
    {
        Record r;
        r.sequence = n;
        r.copies.fill (n);
        return r;
    }
};
} // namespace

TEST (TripleBuffer, TheReaderSeesAnEmptyRecordUntilTheFirstPublication)
{
    vlm::TripleBuffer<Record> buffer;
    EXPECT_FALSE (buffer.hasFresh());
    EXPECT_EQ (buffer.read().sequence, 0);

    buffer.publish (Record::of (7));
    EXPECT_TRUE (buffer.hasFresh());
    EXPECT_EQ (buffer.read().sequence, 7);
    // Reading takes the publication, so the flag drops although the record stays readable.
    EXPECT_FALSE (buffer.hasFresh());
}

TEST (TripleBuffer, TwoPublicationsBetweenReadsLeaveOnlyTheSecond)
{
    vlm::TripleBuffer<Record> buffer;
    buffer.publish (Record::of (1));
    EXPECT_EQ (buffer.read().sequence, 1);

    buffer.publish (Record::of (2));
    buffer.publish (Record::of (3));
    EXPECT_EQ (buffer.read().sequence, 3);
    // Nothing newer: the reader keeps the record it has and never falls back to the second.
    EXPECT_EQ (buffer.read().sequence, 3);
}

TEST (TripleBuffer, TheWriterNeverTouchesTheRecordTheReaderHolds)
{
    vlm::TripleBuffer<Record> buffer;
    buffer.publish (Record::of (10));
    // A reference, not a copy: the checks below look at the buffer's own memory after nine more
    // publications.
    const auto& held = buffer.read();

    for (int n = 11; n < 20; ++n)
        buffer.publish (Record::of (n));

    EXPECT_EQ (held.sequence, 10);
    for (auto c : held.copies)
        EXPECT_EQ (c, 10);
    // `lastRead` must return the held record without moving on to the waiting one. Only the `read`
    // below does that, and it jumps from 10 straight to 19.
    EXPECT_EQ (&buffer.lastRead(), &held);
    EXPECT_EQ (buffer.read().sequence, 19);
}

TEST (TripleBuffer, ARecordBuiltInPlaceIsPublishedAsWritten)
{
    vlm::TripleBuffer<Record> buffer;
    for (int n = 1; n <= 5; ++n)
    {
        // Fetched anew in each round, since publishing hands the record just written on to the
        // reader.
        auto& slot = buffer.writable();
        slot = Record::of (n * 100);
        buffer.publishWritten();
        EXPECT_EQ (buffer.read().sequence, n * 100);
    }
}

//==============================================================================
TEST (TokenRing, HoldsAtMost63TokensAndHandsThemOutInOrder)
{
    vlm::TokenRing ring;
    for (uint32_t t = 1; t <= 63; ++t)
        ASSERT_TRUE (ring.push (t)) << t;
    // A full ring refuses the token and keeps its contents, so the count below is still 63.
    EXPECT_FALSE (ring.push (64));
    EXPECT_EQ (ring.waiting(), 63);

    uint32_t token = 0;
    ASSERT_TRUE (ring.pop (token));
    EXPECT_EQ (token, 1u);
    EXPECT_TRUE (ring.push (64)); // one place free again
    EXPECT_FALSE (ring.push (65));

    // Token 64 went in after one was taken out and must come last. The refused 65 must not appear
    // at all.
    for (uint32_t expected = 2; expected <= 64; ++expected)
    {
        ASSERT_TRUE (ring.pop (token));
        EXPECT_EQ (token, expected);
    }
    EXPECT_FALSE (ring.pop (token));
    EXPECT_EQ (ring.waiting(), 0);
}

TEST (TokenRing, KeepsOrderAcrossManyWrapArounds)
{
    vlm::TokenRing ring;
    uint32_t next = 1, expected = 1, token = 0;
    for (int round = 0; round < 50; ++round)
    {
        // 37 tokens per round fit within the 63 places, and 50 rounds pass 1850 through, so the
        // positions run past the end of the ring many times and at shifting offsets.
        for (int i = 0; i < 37; ++i)
            ASSERT_TRUE (ring.push (next++));
        for (int i = 0; i < 37; ++i)
        {
            ASSERT_TRUE (ring.pop (token));
            ASSERT_EQ (token, expected++);
        }
    }
    EXPECT_FALSE (ring.pop (token));
}
