/*
 * Runs one writer and one reader against the same processor and counts what the reader gets. The
 * write functions derive each field from a sequence number or a revision, and readOnce recomputes
 * the same relations from what it reads, so both sides must change together. Parameters and
 * trigger notes are judged only if the slot's write count was steady and unchanged around the
 * read; drawings, fans and tempo maps have no such way out and must be whole on every read. The
 * counts gather in Results, which the test body checks after joining the reader.
 */
#include "SlotFixture.h"

#include "engine/TempoMap.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// The message thread publishes drawings, fans, tempo maps, trigger-note sets and bracketed
// parameter writes as fast as it can while a reader thread snapshots the same slots the way the
// render thread does. Every record carries one sequence number in all of its fields, so a torn
// record shows up as fields that disagree.

namespace
{
using vlm::DrawnClip;
using vlm::Field;

constexpr int kDrawnSlot = 3, kFanSlot = 4, kParamSlot = 5, kNotesSlot = 6, kTempoSlot = 7;
// Revisions are compared modulo this cycle. The largest tag, 99999, becomes the value 99.999,
// which lies inside the 0 to 127 range that stored values are held to and so comes back unaltered.
constexpr int32_t kCycle = 100000;
constexpr auto kRunTime = std::chrono::milliseconds (1500);

// A C++ remainder takes the sign of the dividend, so the second step lifts negatives into 0 to
// 99999: -1 becomes 99999.
int32_t wrapped (int32_t a) { return ((a % kCycle) + kCycle) % kCycle; }

/** A drawing whose every point, and whose length, carry the revision it will be published under. */
DrawnClip drawingFor (int32_t revision)
{
    const auto tag = wrapped (revision);
    // Gives 2 to 201 points: the lower bound keeps n - 1 above zero, the upper one fits the 256
    // points a drawing holds. Tag 5 makes 7 points of value 0.005.
    const auto n = (size_t) (2 + tag % 200);
    DrawnClip clip;
    for (size_t i = 0; i < n; ++i)
    {
        vlm::DrawnPoint p;
        p.x = (float) i / (float) (n - 1);
        p.value = (float) tag * 0.001f;
        clip.add (p);
    }
    return clip;
}

/** The revision a drawing carries, or -1 when its fields disagree. */
int32_t tagOf (const DrawnClip& clip)
{
    // Rounding removes the float error of tag * 0.001f. A count of 0 fails the first comparison
    // below, so size() - 1 is not evaluated for an empty clip.
    const auto tag = (int32_t) std::lround ((double) clip.points[0].value * 1000.0);
    if (clip.count != (uint64_t) (2 + tag % 200) || clip.points[0].x != 0.0f || clip.points[clip.size() - 1].x != 1.0f)
        return -1;
    for (size_t i = 0; i < clip.size(); ++i)
    {
        if (clip.points[i].value != clip.points[0].value || (i > 0 && clip.points[i].x < clip.points[i - 1].x))
            return -1;
    }
    return tag;
}

vlm::Fan fanFor (int32_t sequence)
{
    // Sequence 200 gives t = 200, a count of 1 + 73 = 74, and 74 targets with number 72 and second
    // 200.
    const auto t = sequence % 16384;
    vlm::Fan fan;
    fan.count = 1 + t % 127;
    for (int i = 0; i < fan.count; ++i)
        fan.targets[(size_t) i] = { t % 128, t };
    return fan;
}

bool isWholeFan (const vlm::Fan& fan)
{
    // The first target serves as the reference for the rest. Checking the count before the loop
    // also bounds the loop to 127 entries.
    const auto t = fan.targets[0].second;
    if (fan.count != 1 + t % 127)
        return false;
    for (int i = 0; i < fan.count; ++i)
        if (fan.targets[(size_t) i].number != t % 128 || fan.targets[(size_t) i].second != t)
            return false;
    return true;
}

constexpr int kTempoShapes = 8;

DrawnClip tempoCurve (int k)
{
    DrawnClip curve;
    curve.add ({ 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f });
    // For k from 0 to 7 the middle value climbs from 0.5 to 2.6 while the end value falls from 2.0
    // to 0.6, so the eight curves all differ.
    curve.add ({ 0.4f, 0.5f + 0.3f * (float) k, 3, 0.0f, 0.0f, 1.0f });
    curve.add ({ 1.0f, 2.0f - 0.2f * (float) k, 0, 0.0f, 0.0f, 1.0f });
    return curve;
}

bool sameMap (const fwk::dsp::ClipTimeMap& a, const fwk::dsp::ClipTimeMap& b)
{
    if (a.count != b.count)
        return false;
    for (size_t i = 0; i < a.count; ++i)
    {
        const auto& x = a.knots[i];
        const auto& y = b.knots[i];
        // Compared exactly, since a tolerance could let a mixture of two similar maps pass.
        if (x.x != y.x || x.rateStart != y.rateStart || x.rateMid != y.rateMid || x.rateEnd != y.rateEnd || x.elapsed != y.elapsed)
            return false;
    }
    return true;
}

struct Tally
{
    // Postponed reads overlapped a write and are not judged either way.
    std::atomic<int> accepted { 0 }, postponed { 0 }, torn { 0 };
};

struct Results
{
    Tally params, notes, drawings, fans, tempo;
    // revisionAhead counts drawings older than the revision read just before them; wentBack counts
    // drawings older than the one from the previous pass.
    std::atomic<int> revisionAhead { 0 }, wentBack { 0 };
};

class SlotStoreStress : public vlm::test::SlotFixture
{
protected:
    void writeParams (int32_t sequence)
    {
        const auto n = (float) (sequence % 128);
        // Locals are destroyed in reverse order, so the bracket closes before the state lock is
        // released. Sequence 200 writes 72, 72, 55, 7200 and 9.
        const std::lock_guard<std::recursive_mutex> state (processor->getStateLock());
        const vlm::SlotWriters::Bracket bracket (processor->writers(), kParamSlot);
        processor->setParam (kParamSlot, Field::cc, n);
        processor->setParam (kParamSlot, Field::start, n);
        processor->setParam (kParamSlot, Field::end, 127.0f - n);
        processor->setParam (kParamSlot, Field::nrpn, n * 100.0f);
        processor->setParam (kParamSlot, Field::ch, 1.0f + (float) (sequence % 128 % 16));
    }

    void writeNotes (int32_t sequence)
    {
        const auto low = 20 + sequence % 80;
        vlm::NoteSet set;
        set.add (low);
        set.add (low + 12);
        processor->setTriggerNotes (kNotesSlot, set);
    }

    void writeStores (int32_t sequence)
    {
        // The drawing has to carry its revision before it is published, so the next number is
        // predicted. That works because no other slot publishes drawings in this test: all slots
        // draw from one counter.
        const auto revision = processor->getDrawnRevision (kDrawnSlot) + 1;
        processor->setDrawn (kDrawnSlot, drawingFor (revision));
        ASSERT_EQ (processor->getDrawnRevision (kDrawnSlot), revision);

        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        processor->putFanLocked (kFanSlot, fanFor (sequence));
        processor->publishFanLocked (kFanSlot);
        processor->putTempoLocked (kTempoSlot, tempoCurve (sequence % kTempoShapes));
        processor->publishTempoLocked (kTempoSlot);
    }

    /** One pass of the reader, as the render thread snapshots slots. */
    void readOnce (Results& r, int32_t& lastTag)
    {
        auto& writers = processor->writers();
        auto& store = processor->store();
        // Taken before any value and compared again afterwards. The generation moves with a
        // bracket on any slot, so the parameter check also postpones when another slot was written
        // meanwhile; the trigger-note check looks at its own slot only.
        const auto generation = writers.generation();
        const bool structureSteady = writers.busy() == 0;

        // Several fields of one slot, written inside the bracket.
        {
            // The count must be read before the first value and checked after the last, or a write
            // between the two could go unnoticed.
            const auto before = writers.slotWriteCount (kParamSlot);
            const auto cc = processor->rawValue (kParamSlot, Field::cc);
            const auto start = processor->rawValue (kParamSlot, Field::start);
            const auto end = processor->rawValue (kParamSlot, Field::end);
            const auto nrpn = processor->rawValue (kParamSlot, Field::nrpn);
            const auto ch = processor->rawValue (kParamSlot, Field::ch);
            if (! structureSteady || ! vlm::SlotWriters::isSteady (before) || ! writers.unchangedSince (kParamSlot, before)
                || writers.generation() != generation)
                ++r.params.postponed;
            else if (start == cc && end == 127.0f - cc && nrpn == cc * 100.0f && ch == 1.0f + std::fmod (cc, 16.0f))
                ++r.params.accepted;
            else
                ++r.params.torn;
        }

        // The Trigger Note and the render thread's copy of the set.
        {
            const auto before = writers.slotWriteCount (kNotesSlot);
            const auto note = processor->rawValue (kNotesSlot, Field::note);
            const auto set = store.audioNotesOf (kNotesSlot);
            if (! vlm::SlotWriters::isSteady (before) || ! writers.unchangedSince (kNotesSlot, before))
                ++r.notes.postponed;
            else if (set.size() == 2 && (float) set.lowest() == note && set.contains (set.lowest() + 12))
                ++r.notes.accepted;
            else
                ++r.notes.torn;
        }

        // Drawings: always complete, never older than the revision read first. No voice reads
        // the records left behind, which go back to the writer as the render thread's blocks
        // give them back.
        store.returnUnread ([] (const fwk::dsp::ClipPlayer::Node*) { return false; });

        {
            // The revision comes first: a publication between the two reads can then only make the
            // drawing newer than expected, not older.
            const auto revision = processor->getDrawnRevision (kDrawnSlot);
            const auto tag = tagOf (store.readDrawnForAudio (kDrawnSlot));
            if (tag < 0)
                ++r.drawings.torn;
            else
            {
                ++r.drawings.accepted;
                // The wrapped difference is small for a newer drawing and close to the cycle for
                // an older one. With revision 100002, tag 3 gives 1 and passes, while tag 1 gives
                // 99999 and is counted.
                if (wrapped (tag - revision) >= kCycle / 2)
                    ++r.revisionAhead;
                if (wrapped (tag - lastTag) >= kCycle / 2)
                    ++r.wentBack;
                lastTag = tag;
            }
        }

        ++(isWholeFan (store.readFanForAudio (kFanSlot)) ? r.fans.accepted : r.fans.torn);

        // Maps carry no sequence number, so a whole one is recognised by matching one of the eight
        // built in advance.
        const auto& map = store.readTempoMapForAudio (kTempoSlot);
        bool known = false;
        for (const auto& expected : expectedMaps)
            known = known || sameMap (map, expected);
        ++(known ? r.tempo.accepted : r.tempo.torn);
    }

    // Filled before the reader thread starts and only read after that, so it needs no lock.
    std::array<fwk::dsp::ClipTimeMap, kTempoShapes> expectedMaps {};
};
} // namespace

TEST_F (SlotStoreStress, TheReaderNeverAcceptsATornRecord)
{
    // These assertions stand before the thread is created, because leaving the test body with a
    // joinable std::thread would terminate the program.
    for (int k = 0; k < kTempoShapes; ++k)
        ASSERT_TRUE (vlm::buildTempoMap (tempoCurve (k), expectedMaps[(size_t) k]));

    // Every slot holds a complete record before the reader starts.
    writeParams (0);
    writeNotes (0);
    writeStores (0);

    Results results;
    std::atomic<bool> stop { false };
    std::thread reader ([&]
    {
        int32_t lastTag = 0;
        bool last = false;
        do
        {
            // The flag is loaded before the pass, so one full pass runs after the writer has
            // stopped. Nothing can postpone that pass, which gives parameters and notes an
            // accepted read even if all earlier ones overlapped a write.
            last = stop.load();
            readOnce (results, lastTag);
        } while (! last);
    });

    const auto until = std::chrono::steady_clock::now() + kRunTime;
    int32_t sequence = 1;
    while (std::chrono::steady_clock::now() < until)
    {
        writeParams (sequence);
        writeNotes (sequence);
        writeStores (sequence);
        ++sequence;
        std::this_thread::yield();
    }
    stop.store (true);
    reader.join();

    for (const auto* tally : { &results.params, &results.notes, &results.drawings, &results.fans, &results.tempo })
    {
        EXPECT_EQ (tally->torn.load(), 0);
        EXPECT_GT (tally->accepted.load(), 0);
    }
    EXPECT_EQ (results.revisionAhead.load(), 0);
    EXPECT_EQ (results.wentBack.load(), 0);
    EXPECT_GT (sequence, 1);
    // Each bracket that was opened must have been closed again.
    EXPECT_EQ (processor->writers().busy(), 0);
}
