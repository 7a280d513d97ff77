// A voice times its drawing's nodes as it plays, from the record the drawing was published in:
// that record must never be written again while a voice reads it, however often the slot's
// drawing is published meanwhile, and it must be written again once no voice reads it.

#include "SlotFixture.h"

#include "engine/SchedulerHarness.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using vlm::DrawnClip;

constexpr int kSlot = 5;

/** 256 points through every shape, their values varied by `seed`. */
DrawnClip drawingOf (int seed)
{
    DrawnClip clip;

    for (int i = 0; i < 256; ++i)
        clip.add ({ (float) i / 255.0f, (float) ((i * (5 + seed) + seed * 17) % 128), (uint8_t) ((i + seed) % 8),
                    0.1f * (float) (seed % 5), i % 4 == 1 ? 0.2f : 0.0f, i % 4 == 1 ? 0.9f : 1.0f });

    return clip;
}

/** Every byte of a record's nodes that a voice reads, folded into one number. */
uint64_t fold (const vlm::PublishedDrawing& record)
{
    uint64_t sum = 1469598103934665603ull;
    const auto add = [&sum] (const void* data, size_t bytes)
    {
        const auto* b = static_cast<const unsigned char*> (data);

        for (size_t i = 0; i < bytes; ++i)
            sum = (sum ^ b[i]) * 1099511628211ull;
    };

    const auto n = record.nodes.size();
    add (record.nodes.shaped(), n * sizeof (fwk::dsp::ClipPlayer::Node));
    add (record.nodes.shares(), n * sizeof (double));
    add (record.nodes.values (false), n * sizeof (double));
    add (record.nodes.values (true), n * sizeof (double));
    return sum ^ record.nodes.publication();
}

class DrawingRecords : public vlm::test::SlotFixture
{
};
} // namespace

TEST_F (DrawingRecords, ARecordAVoiceReadsIsWrittenAgainOnlyOnceNoVoiceReadsIt)
{
    auto& store = processor->store();
    processor->setDrawn (kSlot, drawingOf (0));

    const auto* first = store.readPublishedForAudio (kSlot);
    ASSERT_NE (first, nullptr);
    ASSERT_EQ (first->nodes.size(), 256u);
    const auto number = first->nodes.publication();
    const auto before = fold (*first);

    bool voiceReads = true;
    const auto reads = [&] (const fwk::dsp::ClipPlayer::Node* shaped)
    { return voiceReads && shaped == first->nodes.shaped(); };

    for (int i = 1; i <= 12; ++i)
    {
        processor->setDrawn (kSlot, drawingOf (i));
        const auto* newest = store.readPublishedForAudio (kSlot);
        ASSERT_NE (newest, first) << i;
        EXPECT_EQ (newest->clip, processor->store().drawnOf (kSlot)) << i;
        store.returnUnread (reads);

        EXPECT_EQ (first->nodes.publication(), number) << i;
        EXPECT_EQ (fold (*first), before) << i;
    }

    // The records left without a voice on them were written again: the one read, the newest
    // and the one between them.
    EXPECT_EQ (store.drawnRecordsOf (kSlot), 3u);

    voiceReads = false;
    store.returnUnread (reads);
    processor->setDrawn (kSlot, drawingOf (13));

    EXPECT_NE (first->nodes.publication(), number);
    EXPECT_EQ (store.drawnRecordsOf (kSlot), 3u);
}

// Voices play on the drawing they started on while it is published again and again on another
// thread: they send to the bit what they send when nothing is published meanwhile.
TEST_F (DrawingRecords, VoicesPlayTheDrawingTheyStartedOnWhileItIsPublishedAgainAndAgain)
{
    const auto play = [] (bool publishMeanwhile, int& published, size_t& records)
    {
        auto copy = vlm::test::makeCopy();
        copy->setDrawn (kSlot, drawingOf (0));
        auto& store = copy->store();
        auto h = std::make_unique<vlm::test::SchedulerHarness>();
        std::atomic<bool> started { false }, done { false };

        std::thread render (
            [&]
            {
                // A second and a bit of 64-sample blocks: the voices end, and their records go back.
                for (int b = 0; b < 800; ++b)
                {
                    store.returnUnread ([&] (const fwk::dsp::ClipPlayer::Node* shaped)
                                        { return h->s().readsShared (shaped); });
                    h->openBlock (64);
                    const auto* drawn = store.readPublishedForAudio (kSlot);

                    for (int k = 0; b == 0 && k < 4; ++k)
                    {
                        auto s = vlm::test::rampSettings (0.0, 0.0, 1.0, k % 2 == 0 ? 0 : 1);
                        s.curve = 4;
                        s.ccNumber = 3 + k;
                        h->s().start (kSlot, 1, s, &drawn->clip, nullptr, 7, h->s().context.blockStart, &drawn->nodes);
                    }

                    h->finishBlock();
                    started = true;
                }

                done = true;
            });

        published = 0;

        while (! started)
            std::this_thread::yield();

        while (publishMeanwhile && ! done)
        {
            copy->setDrawn (kSlot, drawingOf (1 + published % 7));

            if (++published % 8 == 0)
                std::this_thread::yield();
        }

        render.join();
        records = store.drawnRecordsOf (kSlot);
        return h->heard;
    };

    int published = 0;
    size_t records = 0;
    const auto alone = play (false, published, records);
    const auto meanwhile = play (true, published, records);

    EXPECT_GT (alone.size(), 1000u);
    EXPECT_GT (published, 20);
    EXPECT_EQ (meanwhile, alone);

    // However many publications, only a few records: those read are written again.
    EXPECT_LE (records, 6u);
}

// A slot that changes place takes over the nodes its drawing was published with instead of
// preparing them again: whatever the order of the moves, each slot's published nodes must be
// the ones its own drawing prepares to, under a number of its own store.
TEST_F (DrawingRecords, SlotsThatChangePlacePublishTheNodesTheirOwnDrawingsPrepareTo)
{
    processor->setSlotCount (12);
    // Every fourth slot without a drawing; slots 0 and 5 alike, and so on.
    for (int slot = 0; slot < 12; ++slot)
        if (slot % 4 != 3)
            processor->setDrawn (slot, drawingOf (slot % 5));

    const auto check = [this] (const char* step)
    {
        auto& store = processor->store();
        for (int slot = 0; slot < processor->getSlotCount(); ++slot)
        {
            const auto* record = store.readPublishedForAudio (slot);
            if (record == nullptr)
                continue;
            EXPECT_EQ (record->clip, store.drawnOf (slot)) << step << ", slot " << slot;
            auto fresh = std::make_unique<vlm::DrawnNodes>();
            fresh->prepare (record->clip, record->nodes.publication());
            vlm::PublishedDrawing want;
            want.nodes = *fresh;
            EXPECT_EQ (fold (*record), fold (want)) << step << ", slot " << slot;
        }
    };

    check ("drawn");
    ASSERT_EQ (processor->removeSlots ({ 0, 2, 5, 9 }), 4);
    check ("removed");
    ASSERT_TRUE (processor->undo());
    check ("undone");
    ASSERT_TRUE (processor->redo());
    check ("redone");
    ASSERT_TRUE (processor->undo());
    processor->moveSlots ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 0);
    check ("moved up");
    processor->moveSlots ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 12);
    check ("moved down");
    processor->moveSlots ({ 0, 3, 6, 9 }, 12);
    check ("moved apart");
}
