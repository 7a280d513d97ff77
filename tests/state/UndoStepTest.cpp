/*
 * Pins down the memory charge of undo steps and the helpers that read or rewrite their contents. A
 * step costs 136 bytes plus its name, and each edit adds 112 plus the size of the lists and texts
 * it holds; the table of sample edits feeds both the single-edit test and the sum over a mixed
 * step. The other tests fix the order of the edit variant, the walk over marks, and the conversion
 * between fixed-capacity clips or fans and the lists that edits store.
 */
#include "state/UndoStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using namespace vlm;
using namespace vlm::undo;

namespace
{
// Points differ only in x, which rises by 1/300; the other fields keep their defaults. The charge
// depends on how many there are, not on their values.
std::vector<DrawnPoint> points (std::size_t n)
{
    std::vector<DrawnPoint> list (n);
    for (std::size_t i = 0; i < n; ++i)
        list[i].x = (float) i / 300.0f;
    return list;
}

// Builds a slot from the parts that add to its charge: two texts, two point lists and the fan
// targets, whose contents don't matter here.
Slot slotWith (std::string name, std::string mark, std::size_t drawn, std::size_t tempo, std::size_t targets)
{
    Slot slot;
    slot.name = std::move (name);
    slot.mark = std::move (mark);
    slot.drawing = points (drawn);
    slot.tempo = points (tempo);
    slot.fan.resize (targets);
    return slot;
}

// "Café" and "Kick ½" spelled as UTF-8 bytes: sizes count bytes, not characters.
const std::string kCafe = "Caf\xc3\xa9";       // 5 bytes
const std::string kKickHalf = "Kick \xc2\xbd"; // 7 bytes

// One row of the charge table; the expected bytes are written as sums so that a failing row shows
// which part is off.
struct EditCharge
{
    const char* what;
    Edit edit;
    uint64_t bytes; // the edit's share of its step, 112 included
};

std::vector<EditCharge> editCharges()
{
    // Points cost 24 bytes, fan targets 8, and list entries such as slot indexes and tokens 4. In
    // the worked removal, two indexes and two tokens make 16 and each slot 208 + 4 + 240 = 452, so
    // 112 + 16 + 904 = 1032. Single numbers, port ids and note sets add nothing beyond the flat
    // 112.
    return {
        { "curve 3 + 5 points", CurveEdit { 2, 0, points (3), points (5), 0.0f, 0.0f }, 112 + 24 * 8 },
        { "tempo curve with linked BPM", CurveEdit { 0, 1, points (2), points (0), 120.0f, 90.0f }, 112 + 24 * 2 },
        { "value", ValueEdit { 3, Field::bpm, 0.2f, 0.4f }, 112 },
        { "fan 2 + 3 targets", FanEdit { 1, std::vector<FanTarget> (2), std::vector<FanTarget> (3) }, 112 + 8 * 5 },
        { "insert, no tokens", InsertEdit { 4, { slotWith ("Lead", "Swell", 3, 2, 1) }, {} },
          112 + (208 + 4 + 5 + 24 * 5 + 8) },
        { "insert, two slots and tokens",
          InsertEdit { 0, { slotWith ("", "", 0, 0, 0), slotWith ("A", "", 1, 0, 0) }, { 7, 9 } },
          112 + 4 * 2 + 208 + (208 + 1 + 24) },
        { "remove, worked case",
          RemoveEdit {
              { 1, 4 }, { slotWith ("Bass", "", 10, 0, 0), slotWith ("Kick", "", 10, 0, 0) }, false, {}, { 11, 12 } },
          1032 },
        { "remove every slot, with reset slot",
          RemoveEdit { { 0 }, { slotWith ("", "", 0, 0, 0) }, true, { slotWith ("Slot 1", "", 0, 0, 0) }, { 5 } },
          112 + 4 * 2 + 208 + 214 },
        { "remove, fan and tempo points count", RemoveEdit { { 2 }, { slotWith ("", kCafe, 0, 4, 3) }, false, {}, {} },
          112 + 4 + (208 + 5 + 24 * 4 + 8 * 3) },
        { "mark, UTF-8 bytes", MarkEdit { 0, kCafe, "Fade" }, 112 + 5 + 4 },
        { "range", RangeEdit { 0, { 0.5f, 2.0f }, { 0.625f, 1.25f } }, 112 },
        { "name, UTF-8 bytes", NameEdit { 9, "", kKickHalf }, 112 + 7 },
        { "global", GlobalEdit { 1, 0.0f, 1.0f }, 112 },
        { "move", MoveEdit { { 1, 3 }, { 3, 4 } }, 112 + 4 * 4 },
        { "port, ids add nothing", PortEdit { "", "IAC Bus 1", 0, 123456 }, 112 + 9 },
        { "notes", NotesEdit { 0, {}, NoteSet { { 5, 6 } } }, 112 },
    };
}
} // namespace

// 136 for the step, 12 for its name, 112 for the edit and 8 points of 24 bytes: 136 + 12 + 112 +
// 192 = 452.
TEST (UndoStep, WorkedExampleDrawingEdit)
{
    Step step { "Drawing Edit", {} };
    step.edits.push_back (CurveEdit { 0, 0, points (3), points (5), 0.0f, 0.0f });
    EXPECT_EQ (step.bytes(), 452u);
}

TEST (UndoStep, EmptyStepCountsNameOnly)
{
    EXPECT_EQ (Step {}.bytes(), 136u);
    EXPECT_EQ ((Step { kKickHalf, {} }.bytes()), 136u + 7u);
}

TEST (UndoStep, EachEditKindCharge)
{
    for (const auto& c : editCharges())
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (editBytes (c.edit), c.bytes);

        std::vector<Edit> edits;
        // Copies the edit, since the table row is const; the name "Step" accounts for the extra 4
        // bytes below.
        edits.push_back (c.edit);
        const Step step { "Step", std::move (edits) };
        EXPECT_EQ (step.bytes(), 136u + 4u + c.bytes);
    }
}

TEST (UndoStep, ChargesAddUpOverEdits)
{
    std::vector<Edit> edits;
    // The 11 is the length of "Mixed edits", so a new step name needs a new figure here.
    uint64_t expected = 136 + 11;

    for (const auto& c : editCharges())
    {
        edits.push_back (c.edit);
        expected += c.bytes;
    }

    const Step step { "Mixed edits", std::move (edits) };
    EXPECT_EQ (step.bytes(), expected);
}

TEST (UndoStep, SlotCharge)
{
    EXPECT_EQ (slotBytes (Slot {}), 208u);
    EXPECT_EQ (slotBytes (slotWith ("Lead", kCafe, 7, 2, 5)), 208u + 4u + 5u + 24u * 9u + 8u * 5u);
}

TEST (UndoStep, EditKindIndexes)
{
    // Kind values are compared with variant indexes further down, so reordering the alternatives
    // would silently change what a kind means; these lines stop the build instead.
    static_assert (std::is_same_v<std::variant_alternative_t<0, Edit>, CurveEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<1, Edit>, ValueEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<2, Edit>, FanEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<3, Edit>, InsertEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<4, Edit>, RemoveEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<5, Edit>, MarkEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<6, Edit>, RangeEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<7, Edit>, NameEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<8, Edit>, GlobalEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<9, Edit>, MoveEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<10, Edit>, PortEdit>);
    static_assert (std::is_same_v<std::variant_alternative_t<11, Edit>, NotesEdit>);

    struct Case
    {
        Edit edit;
        std::size_t index;
        Kind kind;
        bool slotLocal, structural;
    };

    // Value, fan and notes edits are slot-local; insert, remove and move are structural. No kind
    // is both, and the remaining six are neither.
    const std::vector<Case> cases {
        { CurveEdit {}, 0, Kind::curve, false, false },   { ValueEdit {}, 1, Kind::value, true, false },
        { FanEdit {}, 2, Kind::fan, true, false },        { InsertEdit {}, 3, Kind::insert, false, true },
        { RemoveEdit {}, 4, Kind::remove, false, true },  { MarkEdit {}, 5, Kind::mark, false, false },
        { RangeEdit {}, 6, Kind::range, false, false },   { NameEdit {}, 7, Kind::name, false, false },
        { GlobalEdit {}, 8, Kind::global, false, false }, { MoveEdit {}, 9, Kind::move, false, true },
        { PortEdit {}, 10, Kind::port, false, false },    { NotesEdit {}, 11, Kind::notes, true, false },
    };

    // Forces a row here for a newly added kind before the test can pass again.
    ASSERT_EQ (cases.size(), kNumKinds);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (c.edit.index(), c.index);
        EXPECT_EQ (kindOf (c.edit), c.kind);
        EXPECT_EQ ((std::size_t) c.kind, c.index);
        EXPECT_EQ (isSlotLocal (c.edit), c.slotLocal);
        EXPECT_EQ (isStructural (c.edit), c.structural);
    }
}

// The marks are lettered in the order they must be visited: before then after, an insert's slots
// from first to last, and a removal's slots ahead of its reset slot.
TEST (UndoStep, ForEachMarkVisitsEveryMarkInOrder)
{
    Step step;
    step.edits.push_back (MarkEdit { 0, "a", "b" });
    step.edits.push_back (NameEdit { 0, "name1", "name2" });
    step.edits.push_back (InsertEdit { 0, { slotWith ("n", "c", 0, 0, 0), slotWith ("n", "d", 0, 0, 0) }, {} });
    step.edits.push_back (PortEdit { "p", "q", 1, 2 });
    step.edits.push_back (
        RemoveEdit { { 0 }, { slotWith ("n", "e", 0, 0, 0) }, true, { slotWith ("n", "f", 0, 0, 0) }, {} });
    step.edits.push_back (MarkEdit { 1, "g", "h" });

    std::string seen;
    step.forEachMark (
        [&] (std::string& mark)
        {
            // Notes the text before changing it, so the collected string holds the original
            // letters while the checks below look for the added "!".
            seen += mark;
            mark += "!";
        });
    EXPECT_EQ (seen, "abcdefgh");

    // The visitor's changes land in the step; names and port names are not marks.
    EXPECT_EQ (std::get<MarkEdit> (step.edits[0]).after, "b!");
    EXPECT_EQ (std::get<NameEdit> (step.edits[1]).before, "name1");
    EXPECT_EQ (std::get<InsertEdit> (step.edits[2]).slots[1].mark, "d!");
    EXPECT_EQ (std::get<PortEdit> (step.edits[3]).nameAfter, "q");
    EXPECT_EQ (std::get<RemoveEdit> (step.edits[4]).resetSlot[0].mark, "f!");
}

TEST (UndoStep, ListFormsOfClipsAndFans)
{
    DrawnClip clip;
    for (int i = 0; i < 3; ++i)
        clip.add (DrawnPoint { (float) i * 0.5f, (float) i * 10.0f, (uint8_t) i, 0.1f, 0.0f, 1.0f });

    const auto list = pointsOf (clip);
    ASSERT_EQ (list.size(), 3u);
    EXPECT_EQ (list[2].value, 20.0f);
    // Turning the list back into a clip must lose nothing, or a drawing restored from an edit
    // would differ from the one it replaced.
    EXPECT_EQ (clipFrom (list), clip);
    EXPECT_TRUE (samePoints (clip, list));

    // A corrupt count never reads past the clip; a list never fills more than a clip holds.
    clip.count = 300;
    EXPECT_EQ (pointsOf (clip).size(), 256u);
    EXPECT_EQ (clipFrom (points (300)).count, 256u);

    Fan fan;
    fan.count = 2;
    fan.targets[0] = { 7, 100 };
    fan.targets[1] = { 8, 200 };
    const auto targets = targetsOf (fan);
    ASSERT_EQ (targets.size(), 2u);
    EXPECT_EQ (targets[1], (FanTarget { 8, 200 }));
    EXPECT_EQ (fanFrom (targets), fan);

    // A negative count has to give an empty list, not wrap round to a huge size; at the other end
    // a fan stops at 127 targets.
    fan.count = -4;
    EXPECT_TRUE (targetsOf (fan).empty());
    fan.count = 500;
    EXPECT_EQ (targetsOf (fan).size(), 127u);
    EXPECT_EQ (fanFrom (std::vector<FanTarget> (130)).count, 127);
}

TEST (UndoStep, SamePointsNeedsEqualCountsAndValues)
{
    const auto list = points (4);
    const auto clip = clipFrom (list);

    EXPECT_TRUE (samePoints (clip, list));
    EXPECT_FALSE (samePoints (clip, points (3)));
    EXPECT_FALSE (samePoints (clip, points (5)));

    struct Change
    {
        const char* what;
        void (*apply) (DrawnPoint&);
    };
    // Each row changes one field to something other than its default, so a comparison that left
    // out that field would fail under its name. The x row shows that a difference of 0.001 already
    // counts.
    const Change changes[] {
        { "x", [] (DrawnPoint& p) { p.x += 0.001f; } },     { "value", [] (DrawnPoint& p) { p.value = 64.0f; } },
        { "shape", [] (DrawnPoint& p) { p.shape = 3; } },   { "bend", [] (DrawnPoint& p) { p.bend = 0.5f; } },
        { "from", [] (DrawnPoint& p) { p.from = 0.25f; } }, { "to", [] (DrawnPoint& p) { p.to = 0.75f; } },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        auto other = list;
        // Changes an inner point of the four, which a comparison of just the first and last points
        // would miss.
        change.apply (other[2]);
        EXPECT_FALSE (samePoints (clip, other));
    }

    // A NaN never agrees, not even with itself.
    auto withNan = list;
    // Both sides come from the same list, so this fails only because the fields are compared as
    // floats; comparing raw bytes could call the two equal.
    withNan[1].value = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (samePoints (clipFrom (withNan), withNan));
}
