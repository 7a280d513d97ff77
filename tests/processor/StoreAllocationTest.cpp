/*
 * Checks that a slot is left as it was when the memory for one of its stores can't be had. The
 * replaced global operator new throws for requests of one exact size while a FailAllocationsOf
 * lives, and the tests arm it with the size of the store type they are about. The calls made
 * meanwhile must keep the exception to themselves and leave the slot without that store. The
 * drawing and the re-based tempo curve are then set again with memory, to show that the slot still
 * works.
 */
#include "SlotFixture.h"

#include "model/VlmLog.h"

#include <cstdlib>
#include <functional>
#include <new>

// Store allocation failures are provoked by this binary's own global allocator: while a test
// arms it on its thread, a request of exactly one size fails with std::bad_alloc.
namespace
{
// Zero means disarmed. Being thread_local, the size touches only requests made on the arming
// thread.
thread_local std::size_t failingSize = 0;
thread_local int failures = 0;

struct FailAllocationsOf
{
    explicit FailAllocationsOf (std::size_t size) { failingSize = size; failures = 0; }
    // Disarms at the end of the scope but leaves the failure count. Guards must not be nested,
    // since the inner one would disarm the outer.
    ~FailAllocationsOf() { failingSize = 0; }
};
} // namespace

void* operator new (std::size_t size)
{
    // Only an exact match fails, so strings and clips of other sizes can still be allocated while
    // armed.
    if (failingSize != 0 && size == failingSize)
    {
        ++failures;
        throw std::bad_alloc();
    }
    // malloc (0) may return null, yet operator new must give a valid pointer for size 0, so one
    // byte is asked for.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// The replaced operator new allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
#pragma GCC diagnostic pop

namespace
{
class StoreAllocation : public vlm::test::SlotFixture
{
protected:
    static int linesAbout (const juce::String& text)
    {
        int n = 0;
        for (const auto& line : juce::StringArray::fromLines (vlm::log::file().loadFileAsString()))
            if (line.contains (text))
                ++n;
        return n;
    }
};
} // namespace

TEST_F (StoreAllocation, ADrawingWithoutMemoryLeavesTheSlotWithoutStoreAndLogsOnce)
{
    // Clears the changed state so that isStateChanged below speaks for the failing calls alone.
    forgetChanges();
    const auto revision = processor->getDrawnRevision (4);
    {
        const FailAllocationsOf fail (sizeof (vlm::DrawnStore));
        EXPECT_NO_THROW (processor->setDrawn (4, clipOf ({ 1, 2, 3 })));
        EXPECT_NO_THROW (processor->editDrawn (4, clipOf ({ 1, 2, 3 })));
        EXPECT_EQ (failures, 2);
    }

    EXPECT_FALSE (processor->store().hasDrawnStore (4));
    EXPECT_FALSE (processor->hasDrawing (4));
    EXPECT_EQ (processor->store().readDrawnForAudio (4).count, 0u);
    EXPECT_EQ (processor->getDrawnRevision (4), revision);
    EXPECT_FALSE (processor->isStateChanged());
    // One line for each failed attempt, setDrawn and editDrawn making two. The log counts slots
    // from 1, so index 4 reads as slot 5.
    EXPECT_EQ (linesAbout ("no memory for the drawing of slot 5"), 2);

    // The slot mutex was released: the next attempt, with memory, succeeds.
    processor->setDrawn (4, clipOf ({ 1, 2, 3 }));
    EXPECT_TRUE (processor->store().hasDrawnStore (4));
    EXPECT_EQ (processor->getDrawn (4).count, 3u);
}

TEST_F (StoreAllocation, AFanOrTempoCurveWithoutMemoryIsDroppedWithALogLine)
{
    vlm::Fan fan;
    fan.count = 3;
    {
        const FailAllocationsOf fail (sizeof (vlm::FanStore));
        // The calls ending in Locked leave locking to the caller, so the slot lock is taken here.
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        EXPECT_NO_THROW (processor->putFanLocked (9, fan));
        // Publishing after the failed put has to cope with a slot that has no store, and reports
        // 0.
        EXPECT_EQ (processor->publishFanLocked (9), 0);
        EXPECT_EQ (failures, 1);
    }
    EXPECT_FALSE (processor->store().hasFanStore (9));
    EXPECT_EQ (processor->getFanSize (9), 0);
    EXPECT_EQ (linesAbout ("no memory for the fan of slot 10"), 1);

    {
        const FailAllocationsOf fail (sizeof (vlm::TempoStore));
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        EXPECT_NO_THROW (processor->putTempoLocked (9, clipOf ({ 1.0f, 2.0f })));
        processor->publishTempoLocked (9);
        EXPECT_EQ (failures, 1);
    }
    EXPECT_FALSE (processor->store().hasTempoStore (9));
    EXPECT_EQ (processor->store().readTempoMapForAudio (9).count, 0u);
    EXPECT_EQ (linesAbout ("no memory for the tempo curve of slot 10"), 1);
}

TEST_F (StoreAllocation, ATempoCurveWithoutMemoryLeavesTheSlotExactlyAsItWas)
{
    // Both setters, with and without re-basing: a curve whose first point moves the Tempo.
    struct Case
    {
        const char* what;
        std::function<void (VlmProcessor&)> set;
    };
    const std::vector<Case> cases {
        { "setTempo",
          [] (VlmProcessor& p) {
              p.setTempo (6, clipOf ({ 1.0f, 4.0f }));
          } },
        { "setTempoFrom",
          [] (VlmProcessor& p) {
              p.setTempoFrom (6, clipOf ({ 1.5f, 4.0f }), 120.0, { 0.1f, 6.0f }, false);
          } },
        { "setTempoFrom re-based",
          [] (VlmProcessor& p) {
              p.setTempoFrom (6, clipOf ({ 1.5f, 4.0f }), 120.0, { 0.1f, 6.0f }, true);
          } },
        { "editTempoFrom re-based",
          [] (VlmProcessor& p) {
              p.editTempoFrom (6, clipOf ({ 1.5f, 4.0f }), 120.0, { 0.1f, 6.0f }, true);
          } },
    };

    processor->setParam (6, vlm::Field::bpm, 120.0f);
    for (const auto& c : cases)
    {
        forgetChanges();
        // Three of the cases pass the range { 0.1, 6 }, so a range applied before the failed
        // allocation would be caught by comparing with this one.
        const auto range = processor->getTempoRange (6);
        {
            const FailAllocationsOf fail (sizeof (vlm::TempoStore));
            EXPECT_NO_THROW (c.set (*processor)) << c.what;
            EXPECT_EQ (failures, 1) << c.what;
        }
        EXPECT_FALSE (processor->store().hasTempoStore (6)) << c.what;
        EXPECT_FALSE (processor->hasTempoCurve (6)) << c.what;
        EXPECT_EQ (processor->getTempoRange (6), range) << c.what;
        // The re-based cases would make this 180, that is 120 times 1.5, if the tempo moved before
        // the store was allocated.
        EXPECT_EQ (processor->rawValue (6, vlm::Field::bpm), 120.0f) << c.what;
        EXPECT_FALSE (processor->isStateChanged()) << c.what;
        EXPECT_FALSE (processor->canUndo()) << c.what;
    }

    // With memory the re-based curve moves the Tempo as before.
    processor->setTempoFrom (6, clipOf ({ 1.5f, 4.0f }), 120.0, { 0.1f, 6.0f }, true);
    EXPECT_TRUE (processor->store().hasTempoStore (6));
    EXPECT_EQ (processor->rawValue (6, vlm::Field::bpm), 180.0f);
}
