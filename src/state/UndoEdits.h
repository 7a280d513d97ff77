#pragma once

#include "model/DrawnClip.h"
#include "model/Fields.h"
#include "model/SlotTypes.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/** The records an undo step is made of.

    Everything here is a plain value type: no locks, no framework strings. Texts are UTF-8 byte
    strings so that the history's size estimate counts bytes and stays independent of how the
    framework stores text; they are converted from and to juce::String where edits are recorded
    and applied. Records are meant to be moved, not shared.
*/
namespace vlm::undo
{

/** The most points a curve list inside an undo record holds (a whole drawn clip). */
inline constexpr std::size_t kMaxPoints = DrawnClip::kMaxPoints;

/** The most targets a fan list inside an undo record holds. */
inline constexpr std::size_t kMaxFanTargets = (std::size_t) Fan::kMaxTargets;

//==============================================================================
/** The editor's selection, kept with a step so undo and redo can hand it back. The processor
    stores what the editor gives and never interprets it.
*/
struct View
{
    int32_t focused = 0;               ///< the focused slot's index
    std::bitset<kMaxSlots> chosen {};  ///< bit i set when slot i is chosen in the editor

    bool operator== (const View&) const = default;
};

/** One whole slot in compact form, held by edits that insert or remove slots. */
struct Slot
{
    std::array<float, kNumFields> values {}; ///< normalised 0..1, in vlm::Field order
    std::string name;                        ///< UTF-8
    std::string mark;                        ///< UTF-8
    std::vector<DrawnPoint> drawing;         ///< at most kMaxPoints
    std::vector<DrawnPoint> tempo;           ///< at most kMaxPoints
    TempoRange range {};
    std::vector<FanTarget> fan;              ///< at most kMaxFanTargets
    NoteSet notes {};

    bool operator== (const Slot&) const = default;
};

//==============================================================================
// The twelve edit kinds. `before` is the side as it was before the change, `after` the side the
// change produced. Slot indexes are 0-based.

/** A drawn clip (lane 0) or tempo curve (lane 1) replaced, with the slot's BPM when a tempo-curve
    change rewrote it too (both BPM values 0 when it did not). */
struct CurveEdit
{
    static constexpr uint8_t kDrawingLane = 0;
    static constexpr uint8_t kTempoLane = 1;

    int32_t slot = 0;
    uint8_t lane = kDrawingLane;
    std::vector<DrawnPoint> before;
    std::vector<DrawnPoint> after;
    float bpmBefore = 0.0f;
    float bpmAfter = 0.0f;

    bool operator== (const CurveEdit&) const = default;
};

/** One slot parameter changed (normalised 0..1 values). */
struct ValueEdit
{
    int32_t slot = 0;
    Field field = Field::on;
    float before = 0.0f;
    float after = 0.0f;

    bool operator== (const ValueEdit&) const = default;
};

/** A slot's fan replaced. */
struct FanEdit
{
    int32_t slot = 0;
    std::vector<FanTarget> before;
    std::vector<FanTarget> after;

    bool operator== (const FanEdit&) const = default;
};

/** Slots inserted as a block. `tokens` is empty when recorded and filled by the first undo. */
struct InsertEdit
{
    int32_t position = 0;        ///< index of the first inserted slot
    std::vector<Slot> slots;     ///< the inserted slots, in order
    std::vector<uint32_t> tokens;

    bool operator== (const InsertEdit&) const = default;
};

/** Slots removed. When no slot survived, slot 1 was reset and switched off instead of removed;
    `resetSlot` then holds slot 1 as it stood when the removal was last undone (or nothing). */
struct RemoveEdit
{
    std::vector<int32_t> indices;  ///< the removed slots' former indexes, ascending
    std::vector<Slot> slots;       ///< the removed slots, in the order of `indices`
    bool allRemoved = false;
    std::vector<Slot> resetSlot;   ///< empty or one entry
    std::vector<uint32_t> tokens;  ///< the removed slots' tokens, in the order of `indices`

    bool operator== (const RemoveEdit&) const = default;
};

/** A slot mark changed (UTF-8). */
struct MarkEdit
{
    int32_t slot = 0;
    std::string before;
    std::string after;

    bool operator== (const MarkEdit&) const = default;
};

/** A slot's tempo range changed. */
struct RangeEdit
{
    int32_t slot = 0;
    TempoRange before {};
    TempoRange after {};

    bool operator== (const RangeEdit&) const = default;
};

/** A slot name changed (UTF-8). */
struct NameEdit
{
    int32_t slot = 0;
    std::string before;
    std::string after;

    bool operator== (const NameEdit&) const = default;
};

/** One of the copy-wide parameters changed (normalised 0..1 values). */
struct GlobalEdit
{
    static constexpr int32_t kOutput = 0; ///< the "output" parameter
    static constexpr int32_t kThru = 1;   ///< the "thru" parameter

    int32_t which = kOutput;
    float before = 0.0f;
    float after = 0.0f;

    bool operator== (const GlobalEdit&) const = default;
};

/** Slots moved as a block: `after` holds the new indexes of the slots listed in `before`. */
struct MoveEdit
{
    std::vector<int32_t> before;
    std::vector<int32_t> after;

    bool operator== (const MoveEdit&) const = default;
};

/** The copy's output port changed (name UTF-8; id 0 with an empty name). */
struct PortEdit
{
    std::string nameBefore;
    std::string nameAfter;
    int32_t idBefore = 0;
    int32_t idAfter = 0;

    bool operator== (const PortEdit&) const = default;
};

/** A slot's trigger-note set changed. */
struct NotesEdit
{
    int32_t slot = 0;
    NoteSet before {};
    NoteSet after {};

    bool operator== (const NotesEdit&) const = default;
};

//==============================================================================
/** One recorded change. The alternative's index is the edit kind; the order is fixed, since
    applying a step tells slot-local and structural kinds apart by it.
*/
using Edit = std::variant<CurveEdit, ValueEdit, FanEdit, InsertEdit, RemoveEdit, MarkEdit, RangeEdit,
                          NameEdit, GlobalEdit, MoveEdit, PortEdit, NotesEdit>;

/** The edit kinds by index. */
enum class Kind : std::size_t
{
    curve = 0,
    value = 1,
    fan = 2,
    insert = 3,
    remove = 4,
    mark = 5,
    range = 6,
    name = 7,
    global = 8,
    move = 9,
    port = 10,
    notes = 11
};

inline constexpr std::size_t kNumKinds = std::variant_size_v<Edit>;
static_assert (kNumKinds == 12);

inline Kind kindOf (const Edit& edit) noexcept { return static_cast<Kind> (edit.index()); }

/** Value, fan and notes edits: they touch one slot's data in place, so a run of them can share
    one open write bracket per slot. */
inline bool isSlotLocal (const Edit& edit) noexcept
{
    const auto kind = kindOf (edit);
    return kind == Kind::value || kind == Kind::fan || kind == Kind::notes;
}

/** Insert, remove and move edits: they change the slot list, so the editor rebuilds it. */
inline bool isStructural (const Edit& edit) noexcept
{
    const auto kind = kindOf (edit);
    return kind == Kind::insert || kind == Kind::remove || kind == Kind::move;
}

//==============================================================================
// List forms of the fixed-size slot records, as undo records hold them.

/** The first min (count, 256) points of a clip. */
std::vector<DrawnPoint> pointsOf (const DrawnClip& clip);

/** A clip holding the first 256 of the given points, with its count set. */
DrawnClip clipFrom (const std::vector<DrawnPoint>& points) noexcept;

/** The first min (count, 127) targets of a fan; none when its count is 0 or less. */
std::vector<FanTarget> targetsOf (const Fan& fan);

/** A fan holding the first 127 of the given targets, with its count set. */
Fan fanFrom (const std::vector<FanTarget>& targets) noexcept;

/** True when the clip's points in use are exactly the listed points (same number; x, value,
    shape, bend, from and to equal as floats, so a NaN never agrees). Only the first 256 listed
    points take part, as a clip cannot hold more. */
bool samePoints (const DrawnClip& clip, const std::vector<DrawnPoint>& points) noexcept;

} // namespace vlm::undo
